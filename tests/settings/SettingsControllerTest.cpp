/*
 * Checks the rest of SettingsController against fake storage, HTTP, push and host objects: the
 * choice of language, the profile refresh, password changes, the saving of notification categories
 * and the signed support data. The controller is made on first use and hooks itself into the
 * toolkit and the core language service until it is reset, so several tests depend on when it is
 * first touched. Calls to the server stay open until a test answers them and advances the loop.
 * Popups stay open until the test closes them, which is when callbacks tied to them run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/util/CurrentLanguage.h"
#include "ftue/LocalRetentionController.h"
#include "server/CachedServerCallManager.h"
#include "platform/DeviceProfile.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "settings/SettingsController.h"
#include "app/config/SupportSettings.h"
#include "core/util/Digest.h"
#include "core/value/Json.h"
#include "server/ProfileService.h"
#include "support/ServerFixture.h"
#include "support/SessionFixture.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

using Calls = std::vector<std::string>;

// The controller over the session's fakes: player "42" is signed in, no player record yet.
class SettingsControllerTest : public test::SessionFixture {
protected:
    // The first call in a test creates the controller and with it the hooks it installs.
    static SettingsController& settings() { return SettingsController::instance(); }

    // Makes the signed-in player's record.
    std::shared_ptr<User> makePlayer() {
        // Kept out of the fixture's constructor because some tests need the state before there is
        // a record.
        proxy().updateUser(Value::object({{"id", ME}, {"login", "sam"}}));
        return proxy().currentUser();
    }
    // Goes backwards to find the newest request, and compares the end of the URL because the path
    // follows the server's address. The result points into the stored connection, so it is good
    // only as long as http.sent keeps that connection; it is null when nothing matches.
    const HttpRequest* lastTo(const std::string& path) const {
        for (auto it = http.sent.rbegin(); it != http.sent.rend(); ++it)
            if (endsWith((*it)->request.url, path)) return &(*it)->request;
        return nullptr;
    }
    Calls hostCalls() const { return host.calls; }
};

TEST_F(SettingsControllerTest, TheControllerInstallsItselfForTheToolkitWhileItLives) {
    SettingsController& controller = settings();
    EXPECT_EQ(UIUtils::settingsController(), &controller);
    SettingsController::resetInstance();
    EXPECT_EQ(UIUtils::settingsController(), nullptr);
}

// Without a configured SDK, so that each device profile's locale is read afresh.
class SettingsControllerDeviceTest : public test::ServerFixture {};

// A device locale is cut down to its language, so "pt-BR" gives "pt" and "sv_SE" gives "sv" with
// the underscore form. Chinese keeps its region and loses its script: "zh-Hans-CN" becomes
// "zh-CN", while "zh-TW" stays as it is.
TEST_F(SettingsControllerDeviceTest, TheLanguageIsTheStoredOneElseTheDevicesLanguage) {
    const struct {
        const char* deviceLocale;
        const char* language;
    } cases[] = {{"de-DE", "de"}, {"pt-BR", "pt"}, {"zh-TW", "zh-TW"}, {"zh-Hans-CN", "zh-CN"}, {"sv_SE", "sv"}};
    for (const auto& c : cases) {
        DeviceProfile profile = DeviceProfile::named("iphone");
        profile.locale = c.deviceLocale;
        DeviceProfileScope device(profile);
        EXPECT_EQ(SettingsController::language(), c.language) << c.deviceLocale;
    }
    // Stored only after the loop, since a stored language wins over the device's and would hide
    // every case above.
    fakes.storage->storeText(SettingsController::LOCALE_LANGUAGE_KEY, "fr");
    EXPECT_EQ(SettingsController::language(), "fr");
    EXPECT_EQ(SettingsController::instance().getLanguage(), "fr");
}

// The fixture's player has no record here, and that alone keeps the choice from being posted. With
// a record the same choice is sent, as a later test shows.
TEST_F(SettingsControllerTest, ASignedOutChoiceIsStoredAndAnnouncedButNotPosted) {
    Calls announced;
    settings().updatedLanguage().add([&](const std::string& language) { announced.push_back(language); });
    SettingsController::language("it");
    // Spells the storage key out instead of using the constant, so a changed constant fails here.
    // A new key would no longer find the choices already stored on devices.
    EXPECT_EQ(fakes.storage->loadText("LocaleLanguage"), "it");
    EXPECT_EQ(announced, Calls{"it"});
    EXPECT_EQ(SettingsController::language(), "it");
    EXPECT_EQ(requestsTo("api/v3/me/settings/update"), 0);
}

// Core's language hook follows the controller while it lives.
TEST_F(SettingsControllerTest, TheLanguageHookOfCoreFollowsTheControllerWhileItLives) {
    EXPECT_EQ(CurrentLanguage::get(), "en");
    settings();
    // Written straight to storage, past the controller: the hook looks the language up when asked
    // and does not keep the value it had when it was installed.
    fakes.storage->storeText(SettingsController::LOCALE_LANGUAGE_KEY, "de");
    EXPECT_EQ(CurrentLanguage::get(), "de");
    Calls heard;
    // Declared after the vector that the listener fills, so it is destroyed first and the
    // listener's lifetime ends while the vector still exists.
    Lifetime owner;
    CurrentLanguage::changed().add([&](const std::string& language) { heard.push_back(language); }, owner);
    SettingsController::language("nl");
    EXPECT_EQ(heard, Calls{"nl"});
    EXPECT_EQ(CurrentLanguage::get(), "nl");
    SettingsController::resetInstance();
    // "nl" is still in storage at this point, yet the answer is "en" again: without the
    // controller, core does not look at the stored choice.
    EXPECT_EQ(CurrentLanguage::get(), "en");
}

TEST_F(SettingsControllerTest, ASignedInChoiceSetsThePlayersLanguageAndPostsIt) {
    const auto player = makePlayer();
    ASSERT_TRUE(player);
    settings().setLanguage("ko");
    EXPECT_EQ(player->selectedLanguage(), "ko");
    ASSERT_EQ(requestsTo("api/v3/me/settings/update"), 1);
    const HttpRequest* request = lastTo("api/v3/me/settings/update");
    EXPECT_EQ(test::FakeHttpTransport::field(*request, "userId"), ME);
    EXPECT_EQ(test::FakeHttpTransport::field(*request, "selectedLanguage"), "ko");
}

TEST_F(SettingsControllerTest, TheOpponentAnswerIsShownUnlessThePlayerTurnedItOff) {
    EXPECT_TRUE(settings().getShouldShowOpponentAnswer()) << "no player record";
    const auto player = makePlayer();
    EXPECT_TRUE(settings().getShouldShowOpponentAnswer());
    player->getLocalSettings().opponentAnswerShown = false;
    EXPECT_FALSE(settings().getShouldShowOpponentAnswer());
}

// Two calls run side by side, and the future and the loading screen follow different rules. The
// future fails with the first failure, while the screen is taken away once, after the second call
// has ended too.
TEST_F(SettingsControllerTest, TheRefreshKeepsTheLoadingScreenUntilBothCallsHaveEnded) {
    const auto result = settings().refreshMeAndReminders();
    EXPECT_EQ(host.calls, Calls{"loadingScreen"});
    // The reminders fail first: the joined future fails, the loading screen waits for the profile.
    ASSERT_TRUE(respond("api/v3/account/email/pending", Value::object({{"error", "SERVER_ERROR"}})));
    loop().advance(0);
    EXPECT_TRUE(result->isFailure());
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "removeLoadingScreen"), 0);
    // Answers whatever is still open, so the test does not depend on the path of the profile call.
    for (auto& connection : http.sent)
        if (connection->isOpen()) connection->respond(Json::stringify(Value::object({{"userId", ME}})));
    loop().advance(0);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "removeLoadingScreen"), 1);
}

TEST_F(SettingsControllerTest, APasswordChangeSendsTheHashAndConfirmsBeforeOnSuccess) {
    int succeeded = 0;
    settings().updatePassword("secret pass", [&] { ++succeeded; });
    EXPECT_EQ(host.calls, Calls{"loadingScreen"});
    const HttpRequest* request = lastTo("api/v3/account/password/update");
    ASSERT_TRUE(request);
    // The field is optional: its presence is asserted first, because the size check below
    // dereferences it.
    const auto hash = test::FakeHttpTransport::field(*request, "newPasswordHash");
    ASSERT_TRUE(hash);
    // 64 characters is the length of a 256-bit digest in hex: 32 bytes at two digits each.
    EXPECT_EQ(hash->size(), 64u);
    // Goes through all fields and not just the hash, so the plain password cannot slip out under
    // another name.
    for (const auto& [name, value] : request->fields) EXPECT_EQ(value.find("secret pass"), std::string::npos) << name;
    ASSERT_TRUE(respond("api/v3/account/password/update", Value::object()));
    loop().advance(0);
    EXPECT_EQ(host.calls, (Calls{"loadingScreen", "removeLoadingScreen",
                                 "oneButtonPopup:PWD_UPDATED_POPUP_TITLE/PWD_UPDATED_POPUP_BODY/OK_BTN"}));
    // The answer alone is not enough: the callback waits until the player has closed the
    // confirmation.
    EXPECT_EQ(succeeded, 0);
    host.closePopup();
    EXPECT_EQ(succeeded, 1);
}

TEST_F(SettingsControllerTest, APasswordChangeFailureShowsItsErrorPopup) {
    const struct {
        const char* error;
        const char* popup;
    } cases[] = {
        {"REQUIRE_VERIFIED_EMAIL",
         "errorPopup:VERIFY_EMAIL_TO_CHANGE_PWD_ERROR_POPUP_TITLE/VERIFY_EMAIL_TO_CHANGE_PWD_ERROR_POPUP_BODY"},
        {"SOMETHING_ELSE", "errorPopup:UPDATE_ERROR_POPUP_TITLE/TRY_AGAIN_LATER_ERROR_POPUP_BODY"},
        {"NOT_CONNECTED_ERROR", "noInternetPopup"},
    };
    for (const auto& c : cases) {
        host.calls.clear();
        int succeeded = 0;
        settings().updatePassword("pw", [&] { ++succeeded; });
        ASSERT_TRUE(respond("api/v3/account/password/update", Value::object({{"error", c.error}}))) << c.error;
        loop().advance(0);
        EXPECT_EQ(host.calls, (Calls{"loadingScreen", "removeLoadingScreen", c.popup})) << c.error;
        // On success the callback hangs on closing the popup, so the error popup is closed as well
        // before the count is taken to be final.
        host.closePopup();
        EXPECT_EQ(succeeded, 0);
    }
}

TEST_F(SettingsControllerTest, SavingDisabledCategoriesWantsPushPatchesTheCachedReplyAndCancelsPartyReminders) {
    const auto player = makePlayer();
    storeRefresh(Value::object({{"user", Value::object({{"id", ME}, {"disabledNotifCategories", Value::list()}})}}));
    CachedServerCallManager::instance().updateClientCache([](Value&) {});
    // Put in place before the save, because the reminder ids to cancel are read from this stored
    // record.
    fakes.storage->storeObject("Party.LOCAL_STORED_DATA",
                               Value::object({{"seenParties", Value::object({{"p1", true}})},
                                              {"partyNotificationIds", Value::list({"LocalRetentionController.NOTIF_ID_PARTY_BEGINNING:p1"})}}));
    const auto cachedCategories = [] {
        return Json::stringify(CachedServerCallManager::instance().refreshCache().cacheData().get("user").get("disabledNotifCategories"));
    };

    // Switching "party" off: push is wanted, the reply follows, every party reminder goes.
    int saved = 0;
    settings().setShouldSaveAdvanceSettingsOnServer(Value::object({{"disabledNotifCategories", Value::list({"party"})}}),
                                                   [&] { ++saved; });
    const HttpRequest* request = lastTo("api/v3/me/settings/update");
    ASSERT_TRUE(request);
    EXPECT_EQ(test::FakeHttpTransport::field(*request, "shouldPush"), "true");
    EXPECT_EQ(cachedCategories(), R"(["party"])");
    // The stored id of party "p1" comes first, followed by the four daily party reminders 0 to 3,
    // which are cancelled although the record does not list them.
    EXPECT_EQ(fakes.push->cancelledNotifications,
              (Calls{"LocalRetentionController.NOTIF_ID_PARTY_BEGINNING:p1", "LocalRetentionController.NOTIF_ID_DAILY_PARTY:0",
                     "LocalRetentionController.NOTIF_ID_DAILY_PARTY:1", "LocalRetentionController.NOTIF_ID_DAILY_PARTY:2",
                     "LocalRetentionController.NOTIF_ID_DAILY_PARTY:3"}));
    EXPECT_TRUE(LocalRetentionController::instance().partyNotificationIds().empty());
    EXPECT_TRUE(fakes.storage->loadObject("Party.LOCAL_STORED_DATA").get("seenParties").has("p1")) << "the party record stays";
    EXPECT_FALSE(player->getLocalSettings().isPartyCategoryEnabled());
    EXPECT_EQ(saved, 0) << "until the answer";
    ASSERT_TRUE(respond("api/v3/me/settings/update", Value::object()));
    loop().advance(0);
    EXPECT_EQ(saved, 1);

    // Switching it back on cancels nothing; the same list again posts nothing and calls back at once.
    fakes.push->cancelledNotifications.clear();
    // Goes from ["party"] to ["chat"] and passes no callback, which is optional. This save is left
    // unanswered on purpose for the next step.
    settings().setShouldSaveAdvanceSettingsOnServer(Value::object({{"disabledNotifCategories", Value::list({"chat"})}}));
    EXPECT_EQ(cachedCategories(), R"(["chat"])");
    EXPECT_TRUE(fakes.push->cancelledNotifications.empty());
    const int posts = requestsTo("api/v3/me/settings/update");
    // The save before has had no answer yet, but the local list is already ["chat"]. The
    // comparison uses that local list, so nothing differs, no request is made and the count goes
    // from 1 to 2 at once.
    settings().setShouldSaveAdvanceSettingsOnServer(Value::object({{"disabledNotifCategories", Value::list({"chat"})}}),
                                                   [&] { ++saved; });
    EXPECT_EQ(requestsTo("api/v3/me/settings/update"), posts);
    EXPECT_EQ(saved, 2);
}

// The bytes of standard Base64 text ("=" padded); empty on any other character.
std::string base64Decode(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int bits = 0, buffer = 0;
    // Each character adds six bits and a byte is taken off the top as soon as eight are there. For
    // "TWE=" the values 19 and 22 give twelve bits, of which eight make "M" and four stay; 4
    // brings them to ten, eight make "a", and the last two zero bits are dropped at the "=".
    for (char c : text) {
        if (c == '=') break;
        const auto at = alphabet.find(c);
        if (at == std::string::npos) return {};
        buffer = (buffer << 6) | static_cast<int>(at);
        bits += 6;
        // One test per character is enough: 0, 2 or 4 bits can be left over, so adding six never
        // makes two whole bytes.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

TEST_F(SettingsControllerTest, TheSupportDataIsTheContextTextSignedWithTheSupportKey) {
    // The spending of 3 is what makes isbuyer true further down.
    makePlayer()->updateWithObject(Value::object({{"cashSpent", 3}}), false);
    ProfileService::instance().processProfileData(Value::object({{"userId", ME}, {"authToken", "token-42"}, {"username", "sam"}}), true);
    const std::string signedData = SettingsController::generateHashForZendesk();
    // Checked before decoding, as base64Decode turns a foreign character into an empty text and
    // the parse error would then hide the cause.
    EXPECT_EQ(signedData.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    const Either outer = Json::parse(base64Decode(signedData));
    ASSERT_TRUE(outer.isRight()) << signedData;
    // The context is a JSON text inside the outer JSON, not a nested object. The receiver can
    // check the signature over exactly these characters; writing an object out again could change
    // key order or spacing and give another digest.
    const std::string data = outer.getRight().get("data").toText();
    const std::string sig = outer.getRight().get("sig").toText();
    EXPECT_EQ(sig, Digest::hmacSha256Hex(SupportSettings::SUPPORT_KEY, data)) << "the signature covers the text as sent";
    EXPECT_EQ(sig.size(), 64u);
    const Either context = Json::parse(data);
    ASSERT_TRUE(context.isRight());
    const Value& c = context.getRight();
    EXPECT_EQ(c.get("qxusrn").toText(), "sam");
    EXPECT_EQ(c.get("qxid").toText(), ME);
    EXPECT_EQ(c.get("qxos").toText(), "iOS") << "the phone of the tests";
    EXPECT_EQ(c.get("qxver").toText(), "2.13.05.705");
    // The type is tested along with the value, so a 1 or the text "true" would not pass for a
    // boolean.
    EXPECT_TRUE(c.get("isbuyer").isBool() && c.get("isbuyer").toBool());
    EXPECT_TRUE(c.get("isvip").isBool() && !c.get("isvip").toBool());
    EXPECT_EQ(c.get("lang").toText(), SettingsController::language());
}

TEST_F(SettingsControllerDeviceTest, WithoutProfileOrPlayerTheSupportDataCarriesNulls) {
    const Value context = SettingsController::supportContext();
    for (const char* key : {"qxusrn", "qxid", "isbuyer"}) {
        // Both checks are needed: the key has to be present and hold null, which differs from
        // being left out.
        EXPECT_TRUE(context.has(key)) << key;
        EXPECT_TRUE(context.get(key).isNull()) << key;
    }
}

}  // namespace
}  // namespace qx

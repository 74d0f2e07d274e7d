/*
 * Sends Facebook requests and builds the texts and links with which a player shares a profile, a
 * song or the app. The controller made last is the current one: its constructor puts it in a local
 * slot and installs it as the share interface. Services are looked up at the time of a call, so a
 * request without a Facebook service does nothing. Message texts come from the translations with
 * names in braces, which replaceFirst fills in.
 */
#include "opponents/ShareController.h"

#include <array>
#include <memory>
#include <string_view>

#include "app/GameServiceFactories.h"
#include "app/config/GameConfig.h"
#include "app/config/GameConstants.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/KoreanParticle.h"
#include "core/util/TextUtil.h"
#include "core/util/Translations.h"
#include "pvp/PvPController.h"
#include "quiz/Song.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// A static inside the function is ready at first use, whatever the order in which files are
// initialised. The reference lets the constructor and destructor write to the slot.
ShareController*& shareControllerCurrent() {
    static ShareController* controller = nullptr;
    return controller;
}

// The constant exists for its initialiser, which registers the factory at program start. The
// controller installs itself when the factory makes it.
const bool shareControllerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("shareController", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<ShareController>();
    return made;
});

// The spaces are part of each separator, so "Sandy" is not split at its "and". The match is
// case-sensitive.
constexpr std::array<std::string_view, 5> ARTIST_SEPARATORS = {" & ", " and ", " feat ", " ft. ", " feat. "};

NativeServiceRegistryPtr registry() { return NativeServiceRegistry::instance(); }

// The result is null without a registry or a Facebook service, so callers test it before use.
IQXFacebook* facebook() {
    auto r = registry();
    return r ? r->facebook().get() : nullptr;
}

std::string requestAction(const char* key) {
    const Value& action = GameConstants::facebookRequestsParams.get(key);
    return action.isNull() ? std::string() : action.toText();
}

// Without a session or user the login is empty, and the placeholder in a message is simply
// removed.
std::string userLogin() {
    if (!SessionProxy::exists()) return {};
    auto user = SessionProxy::instance().getUser();
    return user ? user->getLogin() : std::string();
}

std::string encodeComponent(std::string_view text) { return TextUtil::percentEncode(text, ShareController::URI_COMPONENT_SAFE); }

}  // namespace

ShareController::ShareController() {
    shareControllerCurrent() = this;
    IShareController::install(this);
}

ShareController::~ShareController() {
    // Each slot is cleared only if it still points here: when a second controller is made before
    // the first is destroyed, the second one stays installed.
    if (IShareController::installed() == this) IShareController::install(nullptr);
    if (shareControllerCurrent() == this) shareControllerCurrent() = nullptr;
}

ShareController* ShareController::instance() { return shareControllerCurrent(); }

// --- Facebook requests and the wall

void ShareController::sendChallengeRequest(const std::string& friendUid, bool isInvite, IFacebook::ResultCallback callback) {
    const std::string message = Translations::getText("FACEBOOK_INVITE_MESSAGE");
    IQXFacebook* fb = facebook();
    PvPController* pvp = PvPController::instance();
    // An invite carries no action or object type. A challenge carries both, and goes out only if
    // the recipient is known as a Facebook friend.
    if (isInvite) {
        if (fb) fb->sendFrictionlessRequest(message, std::nullopt, std::nullopt, {friendUid}, std::move(callback));
    } else if (pvp && pvp->isProfileAFacebookFriend(friendUid)) {
        if (fb)
            fb->sendFrictionlessRequest(message, requestAction("challengeAction"),
                                        std::string(GameConfig::FB_REQUESTS_OGTYPEID_CHALLENGE), {friendUid},
                                        std::move(callback));
    } else if (callback) {
        // Nothing is sent to anyone else; the callback gets a null value at once, before this
        // method returns, so the caller still has an answer.
        callback(Value());
    }
}

void ShareController::sendNudgeRequest(const std::string& friendUid, IFacebook::ResultCallback callback) {
    if (IQXFacebook* fb = facebook())
        fb->sendFrictionlessRequest(Translations::getText("FACEBOOK_INVITE_MESSAGE"), requestAction("nudgeAction"),
                                    std::string(GameConfig::FB_REQUESTS_OGTYPEID_NUDGE), {friendUid}, std::move(callback));
}

void ShareController::sendRequestsToFriends(const std::vector<std::string>& ids, IFacebook::ResultCallback callback) {
    if (IQXFacebook* fb = facebook()) fb->inviteFriends(Translations::getText("FACEBOOK_INVITE_MESSAGE"), ids, std::move(callback));
}

void ShareController::shareToWall() {
    if (IQXFacebook* fb = facebook())
        fb->post(Translations::getText("SHARE_TO_WALL_TITLE"), GameConfig::IMAGE_STORAGE_URL() + SHARE_TO_WALL_IMAGE_PATH,
                 std::string(GameConfig::FACEBOOK_APP_PAGE_URL), " ", Translations::getText("SHARE_TO_WALL_DESCRIPTION"));
}

// --- Texts

std::string ShareController::replaceFirst(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
    // Each name is replaced once, at its first place: "{username}: {link}" with username "Ann"
    // becomes "Ann: {link}", and the next pair fills the link. A name missing from the text is
    // skipped.
    for (const auto& [name, value] : values) {
        const std::string placeholder = "{" + name + "}";
        if (const std::size_t at = text.find(placeholder); at != std::string::npos) {
            text.replace(at, placeholder.size(), value);
            // A Korean particle after the name takes the form the name calls for.
            KoreanParticle::resolveAfter(text, at + value.size());
        }
    }
    return text;
}

std::string ShareController::profileLink() {
    // Stays empty without a user, and the link then ends in "profile/".
    std::string userId;
    if (SessionProxy::exists())
        if (auto user = SessionProxy::instance().getUser()) userId = user->getUserId();
    return GameConstants::SHARE_LINK_ROOT_PATH + "profile/" + userId;
}

std::string ShareController::downloadLink() { return GameConstants::SHARE_LINK_ROOT_PATH + "play"; }

std::string ShareController::getShareInfoTwitterMessage() {
    return replaceFirst(Translations::getText("TWITTER_MESSAGE"), {{"username", userLogin()}, {"link", profileLink()}});
}

std::string ShareController::getShareInfoTextMessage() {
    return replaceFirst(Translations::getText("TEXT_MESSAGE"), {{"username", userLogin()}, {"link", profileLink()}});
}

void ShareController::sendShareInfoEmail(const std::string& email) {
    const std::string subject = Translations::getText("INVITE_FRIEND_EMAIL_SUBJECT");
    // Turns a backslash followed by n into a real line break. This comes before the names are
    // filled in, so it can't alter a user's login.
    std::string body = TextUtil::replaceAll(Translations::getText("INVITE_FRIEND_EMAIL_BODY"), "\\n", "\n");
    body = replaceFirst(std::move(body), {{"username", userLogin()}, {"defaultLink", profileLink()}});
    // An at sign stays readable; anything that could end the address is encoded.
    const std::string recipient = email.empty() || email == NO_EMAIL ? std::string(NO_EMAIL)
                                                                     : TextUtil::percentEncode(email, "-_.!~*'()@");
    // Subject and body are encoded, because a bare "&" in a translated text would start a new
    // field of the link.
    const std::string link = "mailto:" + recipient + "?subject=" + encodeComponent(subject) + "&body=" + encodeComponent(body);
    if (auto r = registry(); r && r->deviceCapabilities()) r->deviceCapabilities()->openURL(link);
}

// Cuts the artist at each separator and joins the pieces as handles without spaces: "Red Fox & Owl
// feat. Elk" gives "@RedFox, @Owl, @Elk".
std::string ShareController::getArtistHandles(const std::string& artist) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (true) {
        std::size_t at = std::string::npos;
        std::size_t length = 0;
        // The separator found earliest in the rest of the text wins, not the first in the array,
        // so the pieces keep their order.
        for (std::string_view separator : ARTIST_SEPARATORS)
            if (const std::size_t found = artist.find(separator, from); found < at) {
                at = found;
                length = separator.size();
            }
        // With no separator left, the rest is the last piece; it must be stored before the loop
        // ends.
        pieces.push_back(artist.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + length;
    }
    std::string handles;
    for (const std::string& piece : pieces) {
        if (!handles.empty()) handles += ", ";
        handles += "@" + TextUtil::replaceAll(piece, " ", "");
    }
    return handles;
}

std::string ShareController::getShareSongTwitterMessage(const Song& song) {
    return replaceFirst(Translations::getText("TWITTER_VIDEO_TEXT"), {{"track", song.getTitle()},
                                                                      {"artist", getArtistHandles(song.getArtist())},
                                                                      {"videoURL", song.getYoutubePopUpUrl()}});
}

void ShareController::showInviteFriendPopUp() {
    // The popup belongs to the concrete ScreenManager, so with another manager or none nothing is
    // shown.
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->showInviteFriendPopUp();
}

}  // namespace qx

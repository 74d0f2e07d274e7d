/*
 * Checks what leaves the app when a player invites, challenges or shares: Facebook requests and
 * posts, mail links, message texts and the native share sheet. The share controller's calls end in
 * a fake Facebook bridge or in the device's list of opened links, where the tests read the exact
 * content. The share sheet tests build on the same fixture, since their texts come from the same
 * table, and add a fake sheet and the tracked promo events. Dialogs and sheets wait until a test
 * answers them, so a share is pending between its call and the choice or close.
 */
#include "opponents/ShareController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "app/config/GameConstants.h"
#include "opponents/FacebookMobile.h"
#include "opponents/NativeShareManager.h"
#include "platform/DeviceProfile.h"
#include "pvp/PvPControllerFixture.h"
#include "quiz/Song.h"
#include "support/FakeFacebookBridge.h"
#include "support/FakeShareSheetBridge.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;
using Action = IFacebookBridge::ActionType;

// The web site's root.
std::string site() { return GameConstants::SHARE_LINK_ROOT_PATH; }

// The share controller over the Facebook service on a scripted SDK, for player 42 ("sam"), with
// the real challenge controller; the device records the links it is asked to open.
class ShareControllerTest : public test::PvPControllerFixture {
protected:
    ShareControllerTest() {
        registry->setFacebook(std::make_shared<FacebookMobile>(bridge, "https://graph.example/"));
        proxy().getUser()->updateWithObject(Value::object({{"id", ME}, {"login", "sam"}}), false);
        // The table covers the awkward cases: a placeholder used twice in one text, and "\\n",
        // which is a backslash and an n instead of a real line break and has to be converted for
        // the mail.
        texts.table = {
            {"FACEBOOK_INVITE_MESSAGE", "Come and play!"},
            {"TWITTER_MESSAGE", "Beat {username} at {link} - yes, {username}!"},
            {"TEXT_MESSAGE", "{username}: {link}"},
            {"INVITE_FRIEND_EMAIL_SUBJECT", "Play with me?"},
            {"INVITE_FRIEND_EMAIL_BODY", "Hi!\\nI am {username}.\\nFind me at {defaultLink} & play."},
            {"TWITTER_VIDEO_TEXT", "{track} by {artist} {videoURL}"},
            {"SHARE_TO_WALL_TITLE", "Wall title"},
            {"SHARE_TO_WALL_DESCRIPTION", "Wall text"},
        };
    }

    // The links the device was asked to open.
    Strings opened() const {
        Strings out;
        // Other device actions are skipped; the 8 is the length of "openURL " with its space.
        for (const std::string& action : fakes.deviceCapabilities->actions)
            if (action.rfind("openURL ", 0) == 0) out.push_back(action.substr(8));
        return out;
    }
    // Replaces the whole friends list, so afterwards this is the player's one friend.
    void befriend(const std::string& facebookId) {
        proxy().setFriendsArray(Value::list({Value(std::make_shared<FacebookFriend>(facebookId))}));
    }

    std::shared_ptr<test::FakeFacebookBridge> bridge = std::make_shared<test::FakeFacebookBridge>();
    // Members are built before the constructor's body runs, so the controller exists before the
    // Facebook service is registered and has to look the service up when it sends.
    ShareController controller;
};

TEST_F(ShareControllerTest, ChallengeAndNudgeRequestsCarryTheirActionTypeAndObject) {
    befriend("fb-7");
    int answered = 0;
    controller.sendChallengeRequest("fb-7", false, [&](const Value&) { ++answered; });
    controller.sendNudgeRequest("fb-8");
    // fb-9 is no friend. With true the request still goes out, as an invitation without action
    // type or object, whereas false would send nothing to such a player.
    controller.sendChallengeRequest("fb-9", true);
    ASSERT_EQ(bridge->gameRequests.size(), 3u);
    const auto& challenge = bridge->gameRequests[0].content;
    EXPECT_EQ(challenge.message, "Come and play!");
    EXPECT_EQ(challenge.recipients, Strings{"fb-7"});
    EXPECT_EQ(challenge.actionType, Action::Send);
    EXPECT_EQ(challenge.objectId, std::string(GameConfig::FB_REQUESTS_OGTYPEID_CHALLENGE));
    const auto& nudge = bridge->gameRequests[1].content;
    EXPECT_EQ(nudge.actionType, Action::AskFor);
    EXPECT_EQ(nudge.objectId, std::string(GameConfig::FB_REQUESTS_OGTYPEID_NUDGE));
    const auto& invite = bridge->gameRequests[2].content;
    EXPECT_EQ(invite.actionType, Action::None);
    EXPECT_FALSE(invite.objectId);
    EXPECT_EQ(invite.recipients, Strings{"fb-9"});
    // The dialog's result reaches the caller unchanged.
    bridge->gameRequests[0].callback(Value::object({{"request", "r-1"}}));
    EXPECT_EQ(answered, 1);
}

TEST_F(ShareControllerTest, TheClientConfigurationReplacesBothActionTypes) {
    befriend("fb-7");
    // The values arrive in lower case and swap the defaults: the challenge goes from Send to
    // AskFor and the nudge from AskFor to Send.
    GameConstants::update(Value::object({{"facebookRequestsParams", Value::object({{"challengeAction", "askfor"},
                                                                                   {"nudgeAction", "send"}})}}));
    controller.sendChallengeRequest("fb-7", false);
    controller.sendNudgeRequest("fb-7");
    ASSERT_EQ(bridge->gameRequests.size(), 2u);
    EXPECT_EQ(bridge->gameRequests[0].content.actionType, Action::AskFor);
    EXPECT_EQ(bridge->gameRequests[1].content.actionType, Action::Send);
}

TEST_F(ShareControllerTest, AChallengeToSomebodyWhoIsNoFriendSendsNothingAndAnswersAtOnce) {
    befriend("fb-7");
    std::vector<Value> answers;
    controller.sendChallengeRequest("fb-99", false, [&](const Value& v) { answers.push_back(v); });
    EXPECT_TRUE(bridge->gameRequests.empty());
    // Exactly one answer, a null value, and it is there as soon as the call returns; a caller
    // waiting for its dialog would otherwise never go on.
    EXPECT_EQ(answers, std::vector<Value>{Value()});
    controller.sendChallengeRequest("fb-99", false);  // no callback: nothing at all
    EXPECT_TRUE(bridge->gameRequests.empty());
}

TEST_F(ShareControllerTest, RequestsWithoutRecipientsShowNoDialogAndNeverAnswer) {
    int answered = 0;
    controller.sendRequestsToFriends({}, [&](const Value&) { ++answered; });
    controller.sendRequestsToFriends({"fb-1", "fb-2"}, [&](const Value&) { ++answered; });
    // Two calls make one request, because the empty list stops before the bridge. Its callback is
    // never called, so a caller must not wait for an answer after passing no recipients.
    ASSERT_EQ(bridge->gameRequests.size(), 1u);
    EXPECT_EQ(bridge->gameRequests[0].content.recipients, (Strings{"fb-1", "fb-2"}));
    EXPECT_EQ(bridge->gameRequests[0].content.actionType, Action::None);
    EXPECT_EQ(answered, 0);
}

TEST_F(ShareControllerTest, TheWallPostSharesTheAppPageWithTheWallPicture) {
    controller.shareToWall();
    ASSERT_EQ(bridge->shareLinks.size(), 1u);
    const auto& post = bridge->shareLinks[0].content;
    EXPECT_EQ(post.title, "Wall title");
    EXPECT_EQ(post.description, "Wall text");
    EXPECT_EQ(post.link, std::string(GameConfig::FACEBOOK_APP_PAGE_URL));
    EXPECT_EQ(post.imageUrl, GameConfig::IMAGE_STORAGE_URL() + "images/facebook/128x128_fb.png");
    // A wall post is addressed to nobody in particular, unlike the requests, which carry
    // recipients.
    EXPECT_TRUE(post.peopleIds.empty());
}

TEST_F(ShareControllerTest, InvitationTextsReplaceTheFirstOccurrenceOfEachPlaceholder) {
    // The second {username} stays in the text as it is: replacement stops after the first match of
    // each placeholder. The link is the site's root followed by "profile/" and the player's id.
    EXPECT_EQ(controller.getShareInfoTwitterMessage(), "Beat sam at " + site() + "profile/42 - yes, {username}!");
    EXPECT_EQ(controller.getShareInfoTextMessage(), "sam: " + site() + "profile/42");
}

// The player's name decides the Korean particle after it: "sam" 샘 takes 이야, "mia" 미아 takes 야.
TEST(ShareControllerTexts, AKoreanParticleAfterTheNameTakesTheNamesForm) {
    // The template holds both forms in one as "(이)야". The brackets go in either case, and the 이
    // between them stays only for a name that ends in a consonant sound.
    EXPECT_EQ(ShareController::replaceFirst("내 이름은 {username}(이)야", {{"username", "sam"}}), "내 이름은 sam이야");
    EXPECT_EQ(ShareController::replaceFirst("내 이름은 {username}(이)야", {{"username", "mia"}}), "내 이름은 mia야");
}

TEST_F(ShareControllerTest, TheMailHasLineBreaksAndEveryPartEncodedSoATypedAddressStaysOneRecipient) {
    const std::string subject = "Play%20with%20me%3F";
    // The site's host holds only letters, digits, "." and "-": its ":" and "/" are all to encode.
    std::string link;
    for (char c : site() + "profile/42") link += c == ':' ? std::string("%3A") : c == '/' ? std::string("%2F") : std::string(1, c);
    // The stored "\\n" becomes %0A, a space %20 and the text's own "&" %26. Left plain, that "&"
    // would end the body field of the link early.
    const std::string body = "Hi!%0AI%20am%20sam.%0AFind%20me%20at%20" + link + "%20%26%20play.";
    struct Case {
        std::string typed;
        std::string recipient;
    };
    // A missing or empty address becomes %20, so the mail opens with no one filled in. In a typed
    // address "@" and "." stay, while "?", "&", "=", "#" and "," are encoded; otherwise "?cc="
    // would start a new field and the comma a second recipient.
    const std::vector<Case> cases = {
        {IShareController::NO_EMAIL, "%20"},
        {"", "%20"},
        {"ann@x.io", "ann@x.io"},
        {"a@b.c?cc=x@y.z", "a@b.c%3Fcc%3Dx@y.z"},
        {"a@b.c&body=spam#x,y@z.w", "a@b.c%26body%3Dspam%23x%2Cy@z.w"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case, because the comparison expects exactly one opened link.
        fakes.deviceCapabilities->actions.clear();
        controller.sendShareInfoEmail(c.typed);
        EXPECT_EQ(opened(), Strings{"mailto:" + c.recipient + "?subject=" + subject + "&body=" + body});
    }
    fakes.deviceCapabilities->actions.clear();
    controller.sendShareInfoEmail();
    EXPECT_EQ(opened(), Strings{"mailto:%20?subject=" + subject + "&body=" + body}) << "no recipient by default";
}

TEST_F(ShareControllerTest, ArtistsBecomeHandlesAtTheExactSeparators) {
    // A separator needs its spaces and its exact case, so "AC&DC" and "Simon And Garfunkel" each
    // stay one artist. Spaces inside a name are then removed. A comma doesn't separate: "Earth,
    // Wind & Fire" splits once, at " & ", and gives "@Earth,Wind" and "@Fire".
    const std::pair<const char*, const char*> cases[] = {
        {"Red Lake & Blue Sky", "@RedLake, @BlueSky"},
        {"Ann feat. Bo Diddley", "@Ann, @BoDiddley"},
        {"Ann feat Bo", "@Ann, @Bo"},
        {"Ann ft. Bo and Cy", "@Ann, @Bo, @Cy"},
        {"Simon And Garfunkel", "@SimonAndGarfunkel"},
        {"AC&DC", "@AC&DC"},
        {"Earth, Wind & Fire", "@Earth,Wind, @Fire"},
        {"Solo", "@Solo"},
    };
    for (auto [artist, handles] : cases) EXPECT_EQ(ShareController::getArtistHandles(artist), handles) << artist;
    Song song(Value::object({{"artist", "Red Lake & Blue Sky"}, {"title", "Tide"}}));
    // The handles are put in for the artist, while the title stays as it is.
    EXPECT_EQ(controller.getShareSongTwitterMessage(song), "Tide by @RedLake, @BlueSky " + song.getYoutubePopUpUrl());
}

TEST_F(ShareControllerTest, TheGameReachesTheControllerThroughItsInterface) {
    // Building the controller is enough to install it; the fixture does nothing else for that.
    EXPECT_EQ(ShareController::instance(), &controller);
    EXPECT_EQ(IShareController::installed(), &controller);
    popups.popup("InviteFriendPopUp");
    controller.showInviteFriendPopUp();
    EXPECT_TRUE(recordedPopup());
}

// The native share sheet on a device that has one.
class NativeShareManagerTest : public ShareControllerTest {
protected:
    // "promoDisplay:name:type", "promoAction:name:interaction:ref" in order.
    Strings promos() {
        Strings out;
        // Events are held back and sent in batches, so the clock has to pass the batch delay
        // before the server has them.
        loop().advance(TrackingService::DEFAULT_BATCH_DELAY);
        for (const auto& call : trackingServer->calls) {
            // One call can carry several records. Earlier calls are read again each time, so the
            // result covers the whole test so far and not just what is new.
            const Value records = call.events();
            for (std::size_t i = 0; i < records.size(); ++i) {
                const Value& r = records[i];
                const std::string event = r["eventName"].text();
                if (event == "promoDisplay") out.push_back("promoDisplay:" + r["promoName"].text() + ":" + r["promoType"].text());
                if (event == "promoAction")
                    out.push_back("promoAction:" + r["promoName"].text() + ":" + r["promoInteraction"].text() + ":" +
                                  r["promoRef"].text());
            }
        }
        return out;
    }

    // Declared before the share manager, whose initializer uses it.
    std::shared_ptr<test::FakeShareSheetBridge> sheet = std::make_shared<test::FakeShareSheetBridge>();
    NativeShareManager shares{sheet};
};

TEST_F(NativeShareManagerTest, EachShareShowsItsItemsAndTracksTheChoiceOrTheClose) {
    DeviceProfileScope android("android");
    // The last text, "Tweet it", doesn't appear among the items expected below: here a share shows
    // one text for every target, and the separate tweet is used on iOS.
    ScreenshotData screenshot{std::make_shared<BitmapData>(4, 4), "My score", std::string("[]"), "Tweet it"};
    Song song(Value::object({{"artist", "Ann feat. Bo"}, {"title", "Tide"}}));
    shares.shareUsername();
    // The activity's name is passed on to tracking unchanged, whatever platform it looks like.
    sheet->choose("com.apple.UIKit.activity.Message");
    shares.shareScreenshot(screenshot, "nativeShareQuizResult");
    sheet->cancel();
    shares.shareSong(song);
    sheet->choose("mail");
    EXPECT_EQ(sheet->shown, (std::vector<Strings>{{"sam: " + site() + "profile/42", site() + "play"},
                                                  {"My score", "<picture>"},
                                                  {"Tide by @Ann, @Bo " + song.getYoutubePopUpUrl(), song.getYoutubePopUpUrl()}}));
    // Each share gives a display first, then a click with the chosen activity or a close whose
    // reference is empty. The name given to shareScreenshot becomes the promo's name, while the
    // other two shares have fixed ones.
    EXPECT_EQ(promos(), (Strings{"promoDisplay:nativeShareUsername:overlay",
                                 "promoAction:nativeShareUsername:click:com.apple.UIKit.activity.Message",
                                 "promoDisplay:nativeShareQuizResult:overlay", "promoAction:nativeShareQuizResult:close:",
                                 "promoDisplay:nativeShareSong:overlay", "promoAction:nativeShareSong:click:mail"}));
    EXPECT_EQ(sheet->listeners(), 0u) << "each share's listeners went at its first event";
    EXPECT_EQ(shares.pendingShares(), 0u);
}

TEST_F(NativeShareManagerTest, OnIosTheTextsGoByActivity) {
    DeviceProfileScope ios("iphone");
    ASSERT_TRUE(DeviceProfile::current().isIOS());
    ScreenshotData screenshot{std::make_shared<BitmapData>(4, 4), "My score", std::nullopt, "Tweet it"};
    Song song(Value::object({{"artist", "Ann"}, {"title", "Tide"}}));
    // Three shares are opened without answering, to see how they wait together on one sheet.
    shares.shareUsername();
    shares.shareScreenshot(screenshot, "masteryReward");
    shares.shareSong(song);
    // Each text carries the number of the activity it is meant for, and an activity without a text
    // of its own gets an empty one, as "3:" shows. The tweet goes to number 2 for the name and the
    // screenshot, but the song leaves that one empty.
    EXPECT_EQ(sheet->shown,
              (std::vector<Strings>{{"1:sam: " + site() + "profile/42", "2:Beat sam at " + site() + "profile/42 - yes, {username}!", "3:",
                                     "4:", "5:Wall title Wall text"},
                                    {"1:My score", "2:Tweet it", "<picture>"},
                                    {"1:Tide by @Ann " + song.getYoutubePopUpUrl(), "2:", "3:", "4:", "5:Tide by Ann",
                                     "link:" + song.getYoutubePopUpUrl()}}));
    EXPECT_EQ(shares.pendingShares(), 3u) << "waiting for the player";
    // The shares all listen to the same sheet, so a single close reaches the three of them and
    // brings the count from 3 to 0.
    sheet->cancel();
    EXPECT_EQ(shares.pendingShares(), 0u) << "one close ends every waiting share";
}

TEST_F(NativeShareManagerTest, AnyTextCompletesWithTheActivityOrFailsWhenClosed) {
    DeviceProfileScope android("android");
    FuturePtr shared = shares.shareText("hello", "custom", std::string("https://x/y"));
    EXPECT_EQ(promos(), Strings{"promoDisplay:custom:overlay"}) << "shown before the sheet opens";
    sheet->choose("copy");
    ASSERT_TRUE(shared->isSuccess());
    // Success arrives on the right side of the result and holds the name of the chosen activity.
    EXPECT_EQ(shared->result()->getRight(), Value("copy"));
    // The link is optional; without it the sheet gets the text alone, with no empty second item.
    FuturePtr closed = shares.shareText("hello", "custom");
    sheet->cancel();
    EXPECT_TRUE(closed->isFailure());
    EXPECT_EQ(sheet->shown, (std::vector<Strings>{{"hello", "https://x/y"}, {"hello"}}));
}

TEST_F(NativeShareManagerTest, WithoutASheetNothingOpensAndTheTextShareFails) {
    sheet->supported = false;
    Song song(Value::object({{"artist", "Ann"}, {"title", "Tide"}}));
    shares.shareUsername();
    shares.shareScreenshot({}, "newLeaguePopUp");
    shares.shareSong(song);
    // The future has already failed when the call returns, so a caller isn't left waiting for a
    // sheet that never opens. The other shares return without a sign.
    EXPECT_TRUE(shares.shareText("hello", "custom")->isFailure());
    EXPECT_TRUE(sheet->shown.empty());
    EXPECT_EQ(sheet->listeners(), 0u);
    // A display is tracked only for a sheet that can open, so the counts aren't raised by devices
    // without one.
    EXPECT_TRUE(promos().empty());
}

}  // namespace
}  // namespace qx

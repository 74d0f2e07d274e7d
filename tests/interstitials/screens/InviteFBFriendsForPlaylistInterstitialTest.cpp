/*
 * Drives the interstitial that rewards inviting Facebook friends, from the flags fetch, through
 * the friend selector, to the claim request. The list of invited names, held under one user flag,
 * is the state everything turns on: its length picks the tier, with goals of 5, 15 and 30 names. A
 * test queues a server reply, opens the screen, feeds selections back through invite(), and reads
 * the outcome from the screen's texts and slots, the user's flag and the requests the server
 * recorded. Replies must be queued before the step that triggers their request: the flags reply
 * before the screen opens, the claim reply before the invite that completes a tier.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "interstitials/screens/InviteFBFriendsForPlaylistInterstitial.h"
#include "interstitials/screens/PlaylistScreensFixture.h"
#include "opponents/SelectMultipleFacebookFriendsScreen.h"
#include "platform/display/Bitmap.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx::test {
namespace {

using Strings = std::vector<std::string>;
constexpr const char* FLAGS_GET = "api/v3/me/flags/get";
constexpr const char* CLAIM = "api/v3/playlist/fbinvite";
// The same name serves twice: as the user flag that stores the invited names and as the field that
// carries them in the claim request.
constexpr const char* FLAG = "InvitedFacebookFriendsNameForPlaylist";

// Friend i is "F<i> Doe", with a picture address of its own.
FacebookFriendPtr friendNumber(int i) {
    // Each call makes a new object, so friend 4 in an invited list and friend 4 in the full list
    // are different pointers with equal ids and names. The tests therefore do not rely on pointer
    // identity.
    auto f = std::make_shared<FacebookFriend>("fb" + std::to_string(i));
    f->setNames("F" + std::to_string(i), "Doe");
    f->setPictureURL("https://pics.test/fb" + std::to_string(i) + ".png");
    return f;
}
// Both ends are included, so friends(4, 7) gives four friends; a start above the end gives an
// empty list.
std::vector<FacebookFriendPtr> friends(int from, int to) {
    std::vector<FacebookFriendPtr> out;
    for (int i = from; i <= to; ++i) out.push_back(friendNumber(i));
    return out;
}
Value listOf(const std::vector<FacebookFriendPtr>& list) {
    Value::List items;
    for (const auto& f : list) items.emplace_back(std::static_pointer_cast<Object>(f));
    return Value::list(std::move(items));
}
// Must build names exactly as friendNumber() does, first and last name joined by one space, or the
// flag would not match the friends. namesOf(1, 0) is an empty list, which makes a flag that is
// present but holds nobody.
Value namesOf(int from, int to) {
    Value::List names;
    for (int i = from; i <= to; ++i) names.emplace_back("F" + std::to_string(i) + " Doe");
    return Value::list(std::move(names));
}

class InviteFBFriendsForPlaylistInterstitialTest : public PlaylistScreensFixture {
protected:
    // With echoed values a text reads as its key plus its parameters, such as
    // "INVITE_MORE_FRIENDS{count=5}", so the assertions can check the numbers passed in.
    InviteFBFriendsForPlaylistInterstitialTest() { translations.echoValues = true; }

    // The screen after the flags fetch whose reply carries names 1..n (none: no flag).
    std::shared_ptr<InviteFBFriendsForPlaylistInterstitial> show(int flagged) {
        // A negative count leaves the flag out of the reply altogether, while 0 sends it with an
        // empty list; the tier test covers both.
        const Value flags = flagged < 0 ? Value::object() : Value::object({{FLAG, namesOf(1, flagged)}});
        leave();
        // Queued before the screen opens, because opening it starts the fetch.
        server.respond(FLAGS_GET, Response::ok(Json::stringify(Value::object({{"data", flags}}))));
        manager->showInterstitial(
            Value::object({{"id", "inviteFBFriendsforPlaylist"}, {"displayClass", "InviteFBFriendsForPlaylistInterstitial"}}));
        // The cast gives null when a screen of another class is current, so callers assert the
        // result before using it.
        auto screen = std::dynamic_pointer_cast<InviteFBFriendsForPlaylistInterstitial>(manager->getCurrentScreen());
        settle();
        return screen;
    }
    // Taps invite; the selector reports the friends invited among all those it was given.
    void invite(const std::shared_ptr<InviteFBFriendsForPlaylistInterstitial>& screen,
                const std::vector<FacebookFriendPtr>& invited, const std::vector<FacebookFriendPtr>& all) {
        tap(screen->inviteButton());
        auto selector = std::dynamic_pointer_cast<SelectMultipleFacebookFriendsScreen>(manager->getCurrentScreen());
        // A fatal assertion needs a function returning void, and its failure leaves this helper,
        // not the test that called it.
        ASSERT_TRUE(selector) << "the selector opens over the interstitial";
        // Dispatching the selector's signal stands in for picking friends by hand. The second list
        // matters as much as the first: stored names that are not in it are dropped from the
        // count.
        selector->onSelectionDone().dispatch(listOf(invited), listOf(all));
        runFrames(2);
        ASSERT_EQ(manager->getCurrentScreen(), screen) << "back on the interstitial";
    }
    std::string flag() const { return user->hasFlag(FLAG) ? Json::stringify(user->getFlagValue(FLAG)) : "<none>"; }
    // Which of the view's slots show their placeholder ("o") or a friend ("x").
    static std::string slots(const std::shared_ptr<InviteFBFriendsForPlaylistInterstitial>& screen, int n) {
        std::string out;
        for (int i = 1; i <= n; ++i) {
            // Slots are numbered from 1. One without a placeholder child reads as "x", the same as
            // one whose placeholder is hidden, so n should not exceed the slots of the tier's
            // view.
            auto placeholder = screen->tierView()->getDescendant("slot" + std::to_string(i) + ".placeholder");
            out += placeholder && placeholder->visible() ? "o" : "x";
        }
        return out;
    }
    std::vector<double> transactionAmounts() {
        loop().flush();
        std::vector<double> out;
        // Takes the amount of the first "ins" entry of each record; further entries are not looked
        // at.
        for (const Value& r : records("economicTransaction")) out.push_back(r["ins"][0]["amount"].toNumber());
        return out;
    }
};

// The goal is a running total, while the view name and the lower text give the size of the tier
// alone: 5 to 15 is a tier of 10, 15 to 30 a tier of 15. The top text counts what is left, so 5
// names towards 15 leave 10, and 14 leave one, which switches to the key without a count. The
// cases sit on both sides of the boundary at 5 and at 15.
TEST_F(InviteFBFriendsForPlaylistInterstitialTest, TheFlagChoosesTheTierAndItsTexts) {
    struct Case {
        int flagged;  // -1: no flag
        int goal;
        const char* view;
        double y;
        const char* top;
        const char* lower;
    };
    for (const Case& c : {Case{-1, 5, "FBfriends5", 152, "INVITE_MORE_FRIENDS{count=5}", "INVITE_MORE_FRIENDS_FOR_PLAYLIST{count=5}"},
                          Case{0, 5, "FBfriends5", 152, "INVITE_MORE_FRIENDS{count=5}", "INVITE_MORE_FRIENDS_FOR_PLAYLIST{count=5}"},
                          Case{4, 5, "FBfriends5", 152, "INVITE_MORE_FRIEND", "INVITE_MORE_FRIENDS_FOR_PLAYLIST{count=5}"},
                          Case{5, 15, "FBfriends10", 112, "INVITE_MORE_FRIENDS{count=10}", "INVITE_MORE_FRIENDS_FOR_PLAYLIST{count=10}"},
                          Case{14, 15, "FBfriends10", 112, "INVITE_MORE_FRIEND", "INVITE_MORE_FRIENDS_FOR_PLAYLIST{count=10}"},
                          Case{15, 30, "FBfriends15", 126, "INVITE_MORE_FRIENDS{count=15}", "INVITE_MORE_FRIENDS_FOR_PLAYLIST{count=15}"}}) {
        SCOPED_TRACE(c.flagged);
        // The same user serves all the cases, so its flags are emptied to let each reply alone
        // decide the tier.
        user->setFlags(Value::object());
        auto screen = show(c.flagged);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(screen->content()) << "built after the flags fetch";
        EXPECT_FALSE(screen->loadingWheel());
        EXPECT_EQ(screen->goal(), c.goal);
        EXPECT_EQ(screen->tierView()->linkageName(), c.view);
        EXPECT_EQ(screen->tierView()->y(), c.y);
        // The bounds are taken in the content's coordinates, where x = 0 is the centre line. A
        // view 200 wide would need its left edge at -100 to pass.
        const auto box = screen->tierView()->getBounds(screen->content().get());
        EXPECT_NEAR(box.x + box.width / 2, 0, 0.5) << "centred on the content";
        EXPECT_EQ(screen->topText()->text(), c.top);
        EXPECT_EQ(textAt(screen->content(), "lowerDescription"), c.lower);
        EXPECT_EQ(textAt(screen->content(), "middleCaption"), "GET_A_FREE_PLAYLIST");
        EXPECT_TRUE(screen->inviteButton()->visible());
        EXPECT_FALSE(screen->playlistButton()->visible());
        // The counter shows the running total. At 15 of 30 the number left would read the same;
        // the progress bar test, with 20 and 30, tells them apart.
        if (c.goal == 30) {
            EXPECT_EQ(textAt(screen->tierView(), "progressCount.textfield"), "15");
        }
    }
}

// A reply that is not JSON must not leave the screen stuck on its wheel. It falls back on the six
// names set directly on the user: 6 is past 5, so the goal is 15 and 15 - 6 = 9 remain.
TEST_F(InviteFBFriendsForPlaylistInterstitialTest, AFailedFlagsFetchBuildsFromTheFlagsThePlayerHolds) {
    user->setFlags(Value::object({{FLAG, namesOf(1, 6)}}));
    server.respond(FLAGS_GET, Response::ok("not json"));
    manager->showInterstitial(
        Value::object({{"id", "inviteFBFriendsforPlaylist"}, {"displayClass", "InviteFBFriendsForPlaylistInterstitial"}}));
    auto screen = std::dynamic_pointer_cast<InviteFBFriendsForPlaylistInterstitial>(manager->getCurrentScreen());
    ASSERT_TRUE(screen);
    // Checked before settle(), while the reply is still pending; this is the only point where the
    // wheel is seen without any content.
    EXPECT_TRUE(screen->loadingWheel()) << "waiting for the flags";
    EXPECT_FALSE(screen->content());
    settle();
    ASSERT_TRUE(screen->content());
    EXPECT_EQ(screen->goal(), 15);
    EXPECT_EQ(screen->topText()->text(), "INVITE_MORE_FRIENDS{count=9}");
}

// Three names leave 5 - 3 = 2 to go; four more make seven and overshoot the goal. The slots and
// the text stop at five, yet the claim carries all seven names.
TEST_F(InviteFBFriendsForPlaylistInterstitialTest, ThreeThenFourInvitedCompleteTheFirstTierAndTheClaimSendsAllSeven) {
    auto screen = show(-1);
    ASSERT_TRUE(screen && screen->content());
    invite(screen, friends(1, 3), friends(1, 9));
    EXPECT_EQ(flag(), Json::stringify(namesOf(1, 3))) << "saved below the goal";
    EXPECT_EQ(screen->topText()->text(), "INVITE_MORE_FRIENDS{count=2}");
    EXPECT_EQ(slots(screen, 5), "xxxoo");
    // Below the goal the names are only saved in the flag; no claim goes out.
    EXPECT_TRUE(server.requestsTo(CLAIM).empty());

    server.respond(CLAIM, Response::ok(R"({"freePlaylists":2})"));
    invite(screen, friends(4, 7), friends(1, 9));
    EXPECT_EQ(slots(screen, 5), "xxxxx") << "the first five";
    EXPECT_EQ(screen->topText()->text(), "ALL_FRIENDS_INVITED{count=5}");
    EXPECT_FALSE(screen->inviteButton()->visible());
    EXPECT_TRUE(screen->playlistButton()->visible());
    // Looked at between invite() and settle(), when the tier is complete but the claim has no
    // answer yet: the button is already shown, but disabled.
    EXPECT_TRUE(ButtonHelper::getDisabled(screen->playlistButton().get())) << "until the reply";
    // The flag still has the three names of the first round, so the complete list is found only in
    // the claim request.
    EXPECT_EQ(flag(), Json::stringify(namesOf(1, 3))) << "not saved when the tier completes";

    settle();
    const auto claims = server.requestsTo(CLAIM);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].field("userId"), "42");
    EXPECT_EQ(claims[0].field(FLAG), Json::stringify(namesOf(1, 7)));
    EXPECT_FALSE(ButtonHelper::getDisabled(screen->playlistButton().get()));
    EXPECT_EQ(user->getNumberOfFreePlaylistsAvailable(), 2);
    // The amount is the size of the tier, 5, and not the seven friends invited.
    EXPECT_EQ(transactionAmounts(), (std::vector<double>{5}));

    tap(screen->playlistButton());
    EXPECT_EQ(flowCloses(), 1);
    EXPECT_EQ(count(shop.calls, "ShopController.openPlaylistShop:interstitial"), 1);
}

// The flag starts with F1 to F3, but F2 is missing from the selector's full list. Dropping F2 and
// adding F4 gives 3 - 1 + 1 = 3 names, so the count left stays at 2. Kept names come first in the
// saved list, with new ones after them.
TEST_F(InviteFBFriendsForPlaylistInterstitialTest, AFriendNoLongerAmongTheFriendsDropsOutOfTheCountAndTheFlag) {
    auto screen = show(3);
    ASSERT_TRUE(screen && screen->content());
    EXPECT_EQ(screen->topText()->text(), "INVITE_MORE_FRIENDS{count=2}");
    std::vector<FacebookFriendPtr> all{friendNumber(1), friendNumber(3), friendNumber(4)};
    invite(screen, {friendNumber(4)}, all);
    EXPECT_EQ(flag(), R"(["F1 Doe","F3 Doe","F4 Doe"])");
    EXPECT_EQ(screen->topText()->text(), "INVITE_MORE_FRIENDS{count=2}");

    invite(screen, {}, all);
    EXPECT_EQ(flag(), R"(["F1 Doe","F3 Doe","F4 Doe"])") << "nobody new: the same list saved again";
}

TEST_F(InviteFBFriendsForPlaylistInterstitialTest, TheLastTierFillsItsBarAndMovesItsCounter) {
    auto screen = show(15);
    ASSERT_TRUE(screen && screen->content());
    ASSERT_EQ(screen->goal(), 30);
    auto bar = screen->tierView()->getDescendantAs<DisplayObjectContainer>("inviteFriendsProgress");
    ASSERT_TRUE(bar);
    // The background's width is the full track, against which the mask is measured.
    const double track = bar->getChildByName("barBG")->width();

    invite(screen, friends(16, 20), friends(1, 40));
    const auto mask = bar->getChildByName("barMask");
    // The fill is the total over the goal, 20 / 30, and not the progress within the tier, which
    // would be 5 / 15. A track of 300 would show a mask of 200.
    EXPECT_NEAR(mask->width(), track * 20 / 30, 0.01);
    EXPECT_EQ(textAt(screen->tierView(), "progressCount.textfield"), "20");
    // The counter is a sibling of the bar while the mask lies inside it, so the mask's width has
    // to be multiplied by the bar's scale before the two positions can be compared.
    EXPECT_NEAR(screen->tierView()->getChildByName("progressCount")->x(),
                bar->x() + mask->width() * bar->scaleX() - 2.2 * bar->scaleX(), 0.01);
    EXPECT_EQ(screen->topText()->text(), "INVITE_MORE_FRIENDS{count=10}");

    server.respond(CLAIM, Response::ok(R"({"freePlaylists":1})"));
    invite(screen, friends(21, 30), friends(1, 40));
    EXPECT_NEAR(mask->width(), track, 0.01) << "full";
    EXPECT_EQ(textAt(screen->tierView(), "progressCount.textfield"), "30");
    settle();
    // Again the tier's size, 30 - 15, and not the goal of 30.
    EXPECT_EQ(transactionAmounts(), (std::vector<double>{15}));
}

// Each case starts from four names and invites a fifth, so each one completes the first tier and
// sends a claim. Whatever comes back, the player must be able to leave through the playlist
// button. A body that is not JSON logs two errors, an empty one only the second of them, and valid
// JSON without a known key logs its own.
TEST_F(InviteFBFriendsForPlaylistInterstitialTest, EveryClaimReplyEnablesTheButtonAndBadOnesAreClientErrors) {
    struct Case {
        LoopbackHttpServer::Response reply;
        Strings errors;
        int freePlaylists;
    };
    for (const Case& c : {Case{Response::ok(R"({"freePlaylists":3})"), {}, 3},
                          Case{Response::ok(R"({"error":"INVALID_STATE"})"), {"Error :: INVALID_STATE"}, 0},
                          Case{Response::ok("not json"), {"Error :: Wrong data sent", "Purchase Error :: no body"}, 0},
                          Case{Response::ok(""), {"Purchase Error :: no body"}, 0},
                          Case{Response::ok(R"({"other":1})"), {"Error :: wrong data"}, 0}}) {
        SCOPED_TRACE(c.reply.body);
        // Reset for each case, or the 3 granted by the first would still be there when the bad
        // replies expect 0.
        user->setNumberOfFreePlaylistsAvailable(0);
        auto screen = show(4);
        ASSERT_TRUE(screen && screen->content());
        server.respond(CLAIM, c.reply);
        // Client errors pile up over the loop, so only those added after this mark are compared.
        const auto before = clientErrors().size();
        invite(screen, {friendNumber(5)}, friends(1, 5));
        settle();
        // The screen's own errors ("title :: text"); the request layer logs what it got too.
        Strings own;
        const Strings all = clientErrors();
        for (auto it = all.begin() + static_cast<std::ptrdiff_t>(before); it != all.end(); ++it)
            if (it->find(" :: ") != std::string::npos) own.push_back(*it);
        EXPECT_EQ(own, c.errors);
        EXPECT_FALSE(ButtonHelper::getDisabled(screen->playlistButton().get()));
        EXPECT_EQ(user->getNumberOfFreePlaylistsAvailable(), c.freePlaylists);
    }
}

// The first and last name are joined by a space with no escaping of their own; the backslashes in
// the expected text come from the JSON form. Friend 2 stays ahead of the odd name, as in the
// input.
TEST(InviteFriendNames, FullNamesAreKeptAsWrittenInOrder) {
    auto odd = std::make_shared<FacebookFriend>("x");
    odd->setNames("Zoë \"Z\"", "<b>O'Neil</b>");
    EXPECT_EQ(Json::stringify(InviteFBFriendsForPlaylistInterstitial::convertFbListToNameList({friendNumber(2), odd})),
              R"(["F2 Doe","Zoë \"Z\" <b>O'Neil</b>"])");
}

}  // namespace
}  // namespace qx::test

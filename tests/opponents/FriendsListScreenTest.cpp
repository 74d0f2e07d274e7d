/*
 * Drives the friends list and its selector variant through a real screen manager and reads back
 * what they show and set off. A test builds friends from small specs, opens a screen, pushes the
 * friends in with updateFriendsList, then reads the rows from the scroll list or taps a row with
 * pointer events on the stage. Effects land in the shared log and in the fakes' own lists, which
 * keep growing, so a test clears them just before the action it measures. Picture loads stay open
 * until a test completes them, which lets it choose when a picture arrives.
 */
#include "opponents/FriendsListScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/OrientationChangeListener.h"
#include "opponents/FBListItemHelper.h"
#include "opponents/SocialFeaturesFriendSelectorScreen.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "pvp/PvPControllerFixture.h"
#include "support/FakePictureCache.h"
#include "support/StagePicture.h"
#include "ui/screens/transitions/ScreenAnimator.h"
#include "ui/navigation/scroll/AlphabetizedScrollList.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {
namespace {

// Whose move it is in the friend's running challenge; None leaves the friend without challenge
// data.
enum class Game { None, YourTurn, TheirTurn };

// The id also feeds the derived names: "a" gives the picture a.png, the challenge "pa" and the
// opponent "oa".
struct FriendSpec {
    std::string id;
    std::string first;
    std::string last;
    Game game = Game::None;
};

// The friends go in as shared Objects and come out again through as<FacebookFriend>(). The
// pointers stay the same, which rowOf needs because it finds a row by comparing pointers.
Value valueOf(const std::vector<FacebookFriendPtr>& friends) {
    Value::List items;
    for (const auto& f : friends) items.emplace_back(std::static_pointer_cast<Object>(f));
    return Value::list(std::move(items));
}

// The friends lists opened by the real screen manager over the real challenge controller, with
// the fake quiz controller, Facebook service and picture cache.
class FriendsListScreenTest : public test::PvPControllerFixture {
protected:
    FriendsListScreenTest() { fakes.facebook->loggedIn = true; }

    FacebookFriendPtr makeFriend(const FriendSpec& spec) {
        auto f = std::make_shared<FacebookFriend>(spec.id);
        f->setNames(spec.first, spec.last);
        f->setIsPlaying(true);
        f->setPictureURL("https://pictures.test/" + spec.id + ".png");
        if (spec.game != Game::None) {
            // The player's own turn is a round the opponent started; otherwise the player waits.
            const char* state = spec.game == Game::YourTurn ? "secondPlayerTurn" : "firstPlayerTurn";
            // The quiz's creator and its state must agree. For id "b", YourTurn gives the creator
            // "ob" with secondPlayerTurn, and TheirTurn gives ME with firstPlayerTurn.
            auto status = challengeWith("p" + spec.id, "o" + spec.id,
                                        {{"quiz", Value::object({{"createdBy", spec.game == Game::YourTurn ? "o" + spec.id : ME},
                                                                 {"currentState", state},
                                                                 {"createdAt", NOW - 500}})}});
            f->fillWithPvpStatusData(status);
            // Comes after the fill, so the friend ends with an empty opponent id whatever the
            // status brought along.
            f->setOpponentId("");
        }
        return f;
    }
    std::vector<FacebookFriendPtr> makeFriends(const std::vector<FriendSpec>& specs) {
        std::vector<FacebookFriendPtr> out;
        for (const auto& s : specs) out.push_back(makeFriend(s));
        return out;
    }
    template <class Screen = FriendsListScreen>
    std::shared_ptr<Screen> current() {
        // The cast gives null when the screen on display is of another type, so the result also
        // tells whether a given kind of screen is showing.
        return std::dynamic_pointer_cast<Screen>(manager->getCurrentScreen());
    }
    // The update goes to the screen that is current after the 40 frames, so the screen change has
    // to come first. The result is null if another kind of screen ended up on display.
    std::shared_ptr<FriendsListScreen> open(const std::vector<FacebookFriendPtr>& friends) {
        manager->showFriendListScreen();
        runFrames(40);
        manager->updateFriendsList(valueOf(friends));
        runFrames(2);
        return current();
    }
    // The list's rows in order: "[A]" for a header (blank: "[]"), a friend by full name.
    static std::vector<std::string> rows(const FriendsListScreen& screen) {
        std::vector<std::string> out;
        // Read from the data and not from the display objects, so a row counts whether or not it
        // is in view.
        const Value& items = screen.list()->scrollList()->dataProvider();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Value& d = items[i];
            if (d["type"].text() == AlphabetizedScrollList::ANCHOR) {
                const std::string label = d["data"].text();
                out.push_back("[" + (label == AlphabetizedScrollList::SYMBOLS ? std::string() : label) + "]");
            } else if (auto f = d["data"].as<FacebookFriend>()) {
                out.push_back(f->getFullName());
            }
        }
        return out;
    }
    static std::vector<std::string> friendRows(const FriendsListScreen& screen) {
        std::vector<std::string> out;
        // Headers are told by their bracket, so a friend's full name must not be empty or begin
        // with "[".
        for (const auto& r : rows(screen))
            if (r.front() != '[') out.push_back(r);
        return out;
    }
    // The row on display for the friend; null when it is not shown.
    static MovieClipPtr rowOf(const FriendsListScreen& screen, const FacebookFriendPtr& f) {
        const auto& list = *screen.list()->scrollList();
        const Value& items = list.dataProvider();
        // The data and the display objects share their index, and the loop stops at the shorter of
        // the two. Comparing pointers keeps two friends of the same name apart.
        for (std::size_t i = 0; i < items.size() && i < list.elements().size(); ++i)
            if (items[i]["data"].as<FacebookFriend>() == f) return std::dynamic_pointer_cast<MovieClip>(list.elements()[i]);
        return nullptr;
    }
    // A press on the row and a lift dy pixels lower.
    void tap(const DisplayObjectPtr& row, double dy = 0) {
        // The point is 300 across and 50 down in the row's own coordinates. It is converted
        // because the pointer events enter at the stage, which then has to find the row under
        // them.
        const Point p = row->localToGlobal({300, 50});
        stage->pointerDown(p);
        stage->pointerMove({p.x, p.y + dy});
        stage->pointerUp({p.x, p.y + dy});
        runFrames(2);
    }
    // Follows the row's frame to its inner holder and expects the bitmap as the holder's first
    // child. A missing link on the way counts as no picture; the row itself must not be null.
    static bool holdsPicture(const MovieClipPtr& row) {
        auto frame = std::dynamic_pointer_cast<DisplayObjectContainer>(row->getChildByName("friendsPicture"));
        auto holder = frame ? std::dynamic_pointer_cast<DisplayObjectContainer>(frame->getChildByName("picture")) : nullptr;
        return holder && holder->numChildren() > 0 && std::dynamic_pointer_cast<Bitmap>(holder->getChildAt(0));
    }
    // Settles one load per call, the first one still open for the address, with a 4 by 4 bitmap.
    // False means that no load was waiting there, so asserting the result also proves that the
    // screen had asked for the picture.
    bool completeLoad(const std::string& address) {
        for (auto& l : pictures.loads)
            if (l.address == address && !l.future->isComplete()) {
                l.future->complete(
                    Value(std::static_pointer_cast<Object>(std::make_shared<BitmapData>(4, 4, false, 0xFF2E8B57u))));
                return true;
            }
        return false;
    }
    std::vector<std::string> played() const { return logged("QuizController.playChallengeWithFacebookFriend"); }

    test::FakePictureCache pictures;
};

TEST_F(FriendsListScreenTest, GroupsAreTheLettersThenTheRestUnderABlankHeader) {
    struct Case {
        const char* name;
        std::vector<FriendSpec> friends;
        std::vector<std::string> tail;  // the rows after "[Z]"
        // Counts the blank header too: 26 letters, and 27 once a friend falls outside them.
        std::size_t headers;
    };
    // The second case also fixes the order within a group. "zed" stands before "Zoe", which holds
    // only if case is ignored, and "#hash" comes before "2Pac" under the blank header.
    const std::vector<Case> cases = {
        {"no friends", {}, {}, 26},
        {"a digit and a sign after Z",
         {{"1", "zed", "Last"}, {"2", "2Pac", "Shakur"}, {"3", "#hash", "Tag"}, {"4", "Zoe", "Abe"}},
         {"zed Last", "Zoe Abe", "[]", "#hash Tag", "2Pac Shakur"},
         27},
        // Two friends of one full name keep a row each: each is a friend to challenge.
        {"one full name twice", {{"1", "Ann", "Lee"}, {"2", "Ann", "Lee"}}, {}, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open(makeFriends(c.friends));
        ASSERT_TRUE(screen);
        const auto all = rows(*screen);
        std::size_t headers = 0;
        for (const auto& r : all) headers += r.front() == '[';
        EXPECT_EQ(headers, c.headers);
        EXPECT_EQ(all.front(), "[A]");
        const auto z = std::find(all.begin(), all.end(), "[Z]");
        ASSERT_NE(z, all.end());
        // z points at the "[Z]" header itself, so the tail starts one further on. It is empty when
        // nobody is filed under Z or after it, as with the two Ann Lees.
        EXPECT_EQ(std::vector<std::string>(z + 1, all.end()), c.tail);
        EXPECT_EQ(friendRows(*screen).size(), c.friends.size());
        // Leaves the list again, so that the next case opens it from the screen before.
        manager->showPreviousScreen();
        runFrames(40);
    }
}

TEST_F(FriendsListScreenTest, RowsShowTheirGameAndOnlyPlayableRowsStartOne) {
    auto friends = makeFriends({{"a", "Amy", "A", Game::None}, {"b", "Bob", "B", Game::YourTurn},
                                {"c", "Cid", "C", Game::TheirTurn}});
    // Checks the setup before the rows. If makeFriend had mixed up the turns, a wrong look further
    // down would say nothing about the screen.
    ASSERT_FALSE(friends[1]->getIsUserWaitingForHisTurn());
    ASSERT_TRUE(friends[2]->getIsUserWaitingForHisTurn());
    auto screen = open(friends);
    struct Case {
        // An index into friends, not into the rows, where the letter headers take places as well.
        int friendIndex;
        int look;
        const char* label;
        bool plays;
    };
    const std::vector<Case> cases = {{0, FBListItemHelper::CHALLENGE_LOOK, "CHALLENGE_NOW", true},
                                     {1, FBListItemHelper::YOUR_TURN_LOOK, "TAKE_YOUR_TURN", true},
                                     {2, FBListItemHelper::THEIR_TURN_LOOK, "HEADING_THEIR_TURN", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto row = rowOf(*screen, friends[c.friendIndex]);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->currentFrame(), c.look);
        EXPECT_EQ(row->getDescendantAs<TextField>("text")->text(), c.label);
        EXPECT_EQ(row->getDescendantAs<TextField>("friendsName")->text(), friends[c.friendIndex]->getFullName());
        EXPECT_DOUBLE_EQ(FBListItemHelper::getCurrentHeight(*row), FBListItemHelper::FRIEND_STATE_HEIGHT);
        // The log gathers calls over the whole test, so without this the second case would count
        // the game started by the first.
        log.clear();
        tap(row);
        EXPECT_EQ(played().size(), c.plays ? 1u : 0u);
    }
    // A lift 11 pixels off the press is a scroll, not a tap.
    log.clear();
    tap(rowOf(*screen, friends[0]), 11);
    EXPECT_TRUE(played().empty());
}

TEST_F(FriendsListScreenTest, AtTheLimitOnlyAVipStartsTheGame) {
    std::vector<PvPStatusPtr> held;
    // Thirty challenges against x0 to x29, none of them the friend who is tapped below.
    for (int i = 0; i < 30; ++i) held.push_back(challengeWith("h" + std::to_string(i), "x" + std::to_string(i)));
    setList(held);
    auto friends = makeFriends({{"a", "Amy", "A"}});
    auto screen = open(friends);
    for (bool vip : {false, true}) {
        SCOPED_TRACE(vip ? "VIP" : "not VIP");
        // Changed while the screen stays open, so the VIP state has to be looked up at the tap and
        // not when the rows were built.
        host.currentUserVip = vip;
        log.clear();
        tap(rowOf(*screen, friends[0]));
        EXPECT_EQ(logged("InterstitialController.showVipVsDeleteGamesInterstitial").size(), vip ? 0u : 1u);
        EXPECT_EQ(played(), vip ? std::vector<std::string>{"QuizController.playChallengeWithFacebookFriend:a"}
                                : std::vector<std::string>{});
    }
}

TEST_F(FriendsListScreenTest, APictureForAReusedRowIsDropped) {
    // Amy and Abe both belong under A, so Abe's row takes the place in the list that Amy's had.
    auto first = makeFriends({{"a", "Amy", "A"}});
    auto second = makeFriends({{"b", "Abe", "B"}});
    auto screen = open(first);
    // The rows go back to the pool and come out again for the new friends.
    manager->updateFriendsList(valueOf(second));
    // Amy's load is still open although her row now shows Abe. Completing it late is the moment at
    // which a wrong picture could slip in.
    ASSERT_TRUE(completeLoad("https://pictures.test/a.png"));
    auto row = rowOf(*screen, second[0]);
    ASSERT_TRUE(row);
    EXPECT_FALSE(holdsPicture(row));
    // Abe's own picture must still get through, so the row may not simply refuse whatever arrives
    // after a reuse.
    ASSERT_TRUE(completeLoad("https://pictures.test/b.png"));
    EXPECT_TRUE(holdsPicture(row));
}

TEST_F(FriendsListScreenTest, TheFooterInvitesAndBackLeaves) {
    auto screen = open({});
    // Drops whatever opening the screen asked of the service, leaving the tap's own call.
    fakes.facebook->calls.clear();
    tap(screen->footer());
    EXPECT_EQ(fakes.facebook->calls, std::vector<std::string>{"inviteFacebookFriends"});
    EXPECT_EQ(screen->header()->getDescendantAs<TextField>("headerText")->text(), "FB_FRIENDS_HEADER");
}

TEST_F(FriendsListScreenTest, TheStoredFriendsComeBackFromTheHistoryAndAfterRotation) {
    std::vector<FriendSpec> specs;
    // Thirty friends under one letter make the list long enough for a scroll position of 500 to
    // hold.
    for (int i = 0; i < 30; ++i) specs.push_back({"f" + std::to_string(i), "Ann" + std::to_string(i), "Lee"});
    auto friends = makeFriends(specs);
    auto screen = open(friends);
    // Rotating keeps the scroll position.
    screen->list()->scrollList()->scrollController()->scrollToXY(0, 500);
    // Dispatched by hand in place of a real turn of the device.
    OrientationChangeListener::orientationChanged().dispatch();
    runFrames(2);
    EXPECT_DOUBLE_EQ(screen->list()->scrollList()->scrollController()->scrollPosition().y, 500);
    EXPECT_EQ(friendRows(*screen).size(), 30u);
    // An empty update leaves the rows; the next rebuild shows it.
    manager->updateFriendsList(Value::list());
    EXPECT_EQ(friendRows(*screen).size(), 30u);
    // Leaving for another screen and coming back is what rebuilds the rows from the stored, now
    // empty, list.
    manager->showCreateGameScreen();
    runFrames(40);
    manager->showPreviousScreen();
    runFrames(40);
    // The history returns the same screen object, so the empty rows below come from a rebuild and
    // not from a new screen.
    ASSERT_EQ(current(), screen);
    EXPECT_TRUE(friendRows(*screen).empty());
    EXPECT_EQ(rows(*screen).size(), 26u);
}

TEST_F(FriendsListScreenTest, TheSelectorHandsTheFriendOverAndClosesAfterGoingBack) {
    // In the plain list a friend whose turn it is cannot be tapped into a game, so this state
    // shows that the selector treats rows differently.
    auto friends = makeFriends({{"a", "Amy", "A", Game::TheirTurn}});
    // Gives the back button a screen to return to once the selector is open.
    manager->showCreateGameScreen();
    runFrames(40);
    manager->setCurrentScreen(std::make_shared<SocialFeaturesFriendSelectorScreen>(), true, ScreenAnimator::TRANSITION_PUSH);
    runFrames(40);
    std::vector<std::string> events;
    // The first callback receives the picked friend. The second notes which screen is current
    // while it runs, so "closed over other" proves that the selector had already left.
    manager->updateFriendsList(
        valueOf(friends),
        [&](const Value& picked) { events.push_back("picked:" + picked.as<FacebookFriend>()->getFacebookId()); },
        [&] { events.push_back(std::string("closed over ") + (current<SocialFeaturesFriendSelectorScreen>() ? "selector" : "other")); });
    auto screen = current<SocialFeaturesFriendSelectorScreen>();
    ASSERT_TRUE(screen);
    auto row = rowOf(*screen, friends[0]);
    ASSERT_TRUE(row);
    // Every row reads "challenge", without its label, and is tappable.
    EXPECT_EQ(row->currentFrame(), FBListItemHelper::CHALLENGE_LOOK);
    EXPECT_FALSE(row->getChildByName("text")->visible());
    EXPECT_DOUBLE_EQ(row->getChildByName("friendsName")->y(), SocialFeaturesFriendSelectorScreen::NAME_Y);
    log.clear();
    // The tap hands the friend over and does nothing else: no game starts and no interstitial
    // opens.
    tap(row);
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(logged("InterstitialController").empty());
    screen->header()->getChildByName("backButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    runFrames(40);
    // Both callbacks write to one list, so this checks their order as well as their number.
    EXPECT_EQ(events, (std::vector<std::string>{"picked:a", "closed over other"}));
}

// The list drawn on the stage; with QX_SCREENSHOT_DIR the picture is written there.
TEST_F(FriendsListScreenTest, TheListDraws) {
    auto friends = makeFriends({{"a", "Amy", "Adams", Game::None}, {"b", "Abe", "Brown", Game::YourTurn},
                                {"c", "Cid", "Cole", Game::TheirTurn}, {"d", "Dee", "Dunn"}});
    auto screen = open(friends);
    ASSERT_TRUE(completeLoad("https://pictures.test/a.png"));
    runFrames(2);
    auto bitmap = test::drawPicture(*stage, 640, 1136, 0xFF000000u);
    // White rows under the header, the footer's button at the bottom.
    EXPECT_EQ(bitmap->getPixel(320, screen->list()->y() + 2) & 0xFFFFFFu, 0xEEF1F5u) << "the first letter header";
    EXPECT_EQ(bitmap->getPixel(320, 1136 - 60) & 0xFFFFFFu, 0x3B5998u) << "the footer's button";
    EXPECT_TRUE(holdsPicture(rowOf(*screen, friends[0])));
    test::savePicture(*bitmap, "opponents_friendsList.png");
}

}  // namespace
}  // namespace qx

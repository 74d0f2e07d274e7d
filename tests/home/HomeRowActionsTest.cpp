/*
 * Plays taps, slides, resting fingers and deletions on the rows of home's game list, then reads
 * what happened from the records the fixture's fakes keep: the log, host calls, profiles, sounds,
 * requests and tracking. Those records pile up, so a test clears the ones it compares before its
 * gesture or between cases. A row rests at x 320 and stands open at 170, with the delete button
 * showing behind it. HomeRowActionsTest holds the shared helpers, its subclasses add the
 * confirmation popup on a phone and on Android, and a separate fixture checks the delete button on
 * a tablet.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/DeleteUserConfirmationPopup.h"
#include "core/native/DeviceUtil.h"
#include "home/HomeRowsFixture.h"
#include "opponents/FriendsHomeList.h"
#include "opponents/PlayingFacebookFriendElement.h"
#include "opponents/SuggestedOpponentService.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "pvp/PvpListElementStates.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

class HomeRowActionsTest : public test::HomeRowsFixture {
protected:
    explicit HomeRowActionsTest(const std::string& device = "iphone") : HomeRowsFixture(device) {}
    // One game of each state of the tap table, by its id.
    static PvPStatusPtr tableGame(const std::string& pvpId) {
        if (pvpId == "pa") return game({.pvpId = "pa", .opponent = "oa", .kind = Kind::NewChallenge});
        if (pvpId == "pp") return game({.pvpId = "pp", .opponent = "op", .kind = Kind::MyTurn});
        // This game and the next differ, apart from their ids, only in the age of the last
        // notification: at 90000 the row offers a nudge, at 600 it is still waiting and a tap on
        // its action zone does nothing.
        if (pvpId == "pn") return game({.pvpId = "pn", .opponent = "on", .kind = Kind::TheirTurn, .notifiedAgo = 90000});
        if (pvpId == "pw") return game({.pvpId = "pw", .opponent = "ow", .kind = Kind::TheirTurn, .notifiedAgo = 600});
        // Any other id ends up here too, so a new state needs its own branch above.
        return game({.pvpId = "pe", .opponent = "oe", .kind = Kind::EndedByOpponent});
    }
    // Shows only that game on the page, laid out.
    void showOnly(const PvPStatusPtr& status) {
        setGames({status});
        // Home is shown only once; later calls swap the games on the same page, so a listener
        // connected to it keeps working.
        if (!home) show();
        frames(2);
    }
    // What a tap did: game starts, nudges, screens, profiles, deletions and the signal.
    Strings outcome() {
        // Entries are grouped by source in this fixed order, not by time, and expected lists must
        // follow it. The order between a signal and a game start is captured separately, in
        // listenToStarts.
        Strings out;
        for (const auto& entry : log)
            if (entry.starts_with("QuizController.play") || entry.starts_with("ChatController.nudge")) out.push_back(entry);
        for (const auto& call : host.calls)
            if (call == "previousOpponentsScreen") out.push_back(call);
        for (const auto& shown : profiles.profilesShown) out.push_back("profile:" + shown->getPvpId());
        for (const auto& signal : started) out.push_back("signal:" + signal);
        // The field is dereferenced, so this suits only deletions that send an opponentId; a game
        // without an opponent is deleted by its pvpId, and its test reads the fields directly.
        for (int i = 0; i < requestsTo("api/v3/pvp/quiz/delete"); ++i) out.push_back("delete:" + *fieldOf("api/v3/pvp/quiz/delete", "opponentId"));
        if (popup()) out.push_back("popup");
        return out;
    }
    // Needs home to exist, so call it after show(). Each signal adds two entries: the id it
    // carries and the last log line at that moment. With the log cleared before the tap, an empty
    // second entry proves that nothing had been started yet.
    void listenToStarts() {
        startConnection = home->startGameFromPvPListScreen.add([this](const std::string& id) {
            started.push_back(id);
            // The signal comes before the game starts.
            started.push_back(log.empty() ? "" : log.back());
        });
    }

    Strings started;
    // Being declared after started, it is destroyed first, while the vector its callback writes to
    // still exists.
    ScopedConnection startConnection;
};

TEST_F(HomeRowActionsTest, TheTapTableInItsOrder) {
    struct Case {
        const char* game;
        double x;
        Strings outcome;
        int clicks;
        Strings tracked;
    };
    // The x values on either side of 150 and -180 pin the edges of the action zone and the picture
    // zone: for "pp", 151 starts the game and 149.9 does nothing, -181 opens the profile and
    // -179.9 does nothing. Between the edges only the ended game reacts, opening the previous
    // opponents without a click sound.
    const std::vector<Case> cases = {
        {"pa", 250, {"QuizController.playChallengeWithUserId:oa", "signal:oa", "signal:"}, 1, {}},
        {"pp", 151, {"QuizController.playChallengeWithUserId:op", "signal:op", "signal:"}, 1, {}},
        {"pp", 149.9, {}, 0, {}},
        {"pp", -179.9, {}, 0, {}},
        {"pp", 0, {}, 0, {}},
        {"pp", -181, {"profile:pp"}, 1, {}},
        {"pn", 250, {"ChatController.nudgeUser:on/pn"}, 1, {"home/click/nudge opponent"}},
        {"pw", 250, {}, 0, {}},
        {"pw", -250, {"profile:pw"}, 1, {}},
        {"pe", 250, {"delete:oe"}, 1, {"home/click/delete opponent"}},
        {"pe", 0, {"previousOpponentsScreen"}, 0, {}},
        {"pe", -250, {"profile:pe"}, 1, {}},
    };
    show();
    listenToStarts();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " at " + std::to_string(c.x));
        showOnly(tableGame(c.game));
        log.clear();
        host.calls.clear();
        sounds.played.clear();
        auto r = row(c.game);
        ASSERT_TRUE(r);
        // The result is dropped and the recorded calls are cleared next, so the comparison after
        // the tap covers this tap's tracking alone.
        pageActions();
        trackingServer->calls.clear();
        tap(at(*r, c.x));
        EXPECT_EQ(outcome(), c.outcome);
        EXPECT_EQ(clicks(), c.clicks);
        EXPECT_EQ(pageActions(), c.tracked);
        // outcome() reads these records from their beginning, so they must be emptied between
        // cases; otherwise the "profile:pp" of one case would show up again in the "pn" case after
        // it.
        http.sent.clear();
        profiles.profilesShown.clear();
        started.clear();
    }
}

TEST_F(HomeRowActionsTest, AGameWithoutOpponentStartsByItsIdAndTheSignalCarriesIt) {
    auto status = game({.pvpId = "p-open", .opponent = "", .kind = Kind::MyTurn});
    // Guards the premise: if the fixture filled in an opponent, the test would no longer reach the
    // fallback to the game's id.
    ASSERT_TRUE(status->getOpponentId().empty());
    setGames({status});
    show();
    listenToStarts();
    auto r = row("p-open");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->state(), PvpListElementStates::PLAY_STATE);
    log.clear();
    tap(at(*r, 250));
    EXPECT_EQ(outcome(), (Strings{"QuizController.playChallengeWithPvpId:p-open", "signal:p-open", "signal:"}));
}

TEST_F(HomeRowActionsTest, ASuggestedFriendTapStartsAChallengeWithThatFriend) {
    fakes.facebook->loggedIn = true;
    auto ann = std::make_shared<FacebookFriend>("fb-ann");
    ann->setNames("Ann", "Lee");
    auto bob = std::make_shared<FacebookFriend>("fb-bob");
    bob->setNames("Bob", "Ray");
    SuggestedOpponentService pool;
    pool.setPoolForTesting({ann, bob}, 0);
    showOnly(game({.pvpId = "pp", .opponent = "op", .kind = Kind::MyTurn}));
    std::shared_ptr<PlayingFacebookFriendElement> second;
    // The element is found by its model rather than its position, and the cast skips elements of
    // other types. Bob is second in the pool, so code that passed on the first friend whatever was
    // tapped would fail.
    for (const auto& element : home->friendsHomeList().elements())
        if (auto e = std::dynamic_pointer_cast<PlayingFacebookFriendElement>(element); e && e->model() == bob) second = e;
    ASSERT_TRUE(second);
    log.clear();
    tap(at(*second, 0));
    EXPECT_EQ(outcome(), (Strings{"QuizController.playChallengeWithSuggestedFacebookFriend"}));
    ASSERT_EQ(quiz.suggestedFriends.size(), 1u);
    EXPECT_EQ(quiz.suggestedFriends.front(), bob);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(HomeRowActionsTest, ANudgeRendersTheRowAgainSoASecondTapFindsItWaiting) {
    // Stands in for the effect of a real nudge: the game's last notification becomes NOW, which is
    // what takes the row from nudging to waiting.
    chat.onNudge = [this](const std::string&, const std::string& pvpId) {
        if (auto r = row(pvpId)) r->pvpStatus()->updateLastNotification(NOW);
    };
    setGames({game({.pvpId = "pn", .opponent = "on", .kind = Kind::TheirTurn, .notifiedAgo = 90000})});
    show();
    auto r = row("pn");
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->shouldNudge());
    log.clear();
    tap(at(*r, 250));
    EXPECT_EQ(r->state(), PvpListElementStates::WAITING_STATE);
    tap(at(*r, 250));
    // Two taps but one nudge in the log, so the second tap met the waiting state.
    EXPECT_EQ(outcome(), (Strings{"ChatController.nudgeUser:on/pn"}));
    EXPECT_EQ(pageActions(), (Strings{"home/click/nudge opponent"}));
}

TEST_F(HomeRowActionsTest, APictureTapSavesTheScrollPositionRestoredOnceAtReturn) {
    setGames(games(20, 20));
    show();
    home->scrollController()->scrollToXY(0, 300);
    frames(5);
    auto cells = home->pvpList()->listDefinitions();
    NewPvpListElementPtr visible;
    // A cell can lack a sprite or have one that is off the stage, and both are skipped. The y
    // compared here is the point on the stage where the tap would land, not the scroll offset that
    // happens to have the same value.
    for (const auto& cell : cells)
        if (cell.elementSprite && cell.elementSprite->stage() && at(*cell.elementSprite, 0).y > 300) {
            visible = cell.elementSprite;
            break;
        }
    ASSERT_TRUE(visible);
    tap(at(*visible, -250));
    EXPECT_EQ(profiles.profilesShown.size(), 1u);
    EXPECT_DOUBLE_EQ(home->savedScrollPosition(), 300);
    // Off and on the stage again: restored once, then forgotten.
    manager->setCurrentScreen(std::make_shared<Sprite>(), true);
    // Gives the screen change time to finish before home is brought back.
    frames(60);
    manager->showPreviousScreen();
    frames(60);
    EXPECT_DOUBLE_EQ(home->scrollController()->scrollPosition().y, 300);
    EXPECT_DOUBLE_EQ(home->savedScrollPosition(), 0);
}

// --- Sliding

TEST_F(HomeRowActionsTest, TheSwipeTable) {
    struct Case {
        const char* name;
        // Offsets from the point of the press, not from the previous step: {-200, 0} then {-100,
        // 0} means the finger came back by 100.
        std::vector<Point> steps;
        double restingX;
        bool deleteMode;
    };
    // The threshold is a slide of 150, which is also how far an open row stands from its rest: 320
    // - 150 = 170. Once passed, it counts even if the finger returns to 100 before the release. In
    // the steep case the row stops following at 320 - 60 = 260 and goes back to 320 on release.
    const std::vector<Case> cases = {
        {"149 left goes back", {{-100, 0}, {-149, 0}}, 320, false},
        {"151 left opens", {{-100, 0}, {-151, 0}}, 170, true},
        {"200 then back to 100 stays open", {{-200, 0}, {-100, 0}}, 170, true},
        {"steeper after 60 closes on release", {{-60, 0}, {-60, 30}}, 320, false},
        {"right never passes the rest", {{40, 0}, {80, 0}}, 320, false},
    };
    // One game per case, so each case slides a row no earlier case has touched; the ids run from
    // pvp-0 and match the case's index.
    setGames(games(int(cases.size()), int(cases.size())));
    show();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        auto r = row("pvp-" + std::to_string(i));
        ASSERT_TRUE(r);
        const Point from = at(*r, 0);
        press(from);
        // The largest x is tracked over all the steps, because an overshoot to the right in the
        // middle of a slide would be gone by the time the row settles.
        double maxX = r->x();
        for (const Point& d : c.steps) {
            move({from.x + d.x, from.y + d.y});
            maxX = std::max(maxX, r->x());
        }
        EXPECT_LE(maxX, 320);
        // Selected by the start of the case's name, so renaming that case would silently drop
        // these two checks.
        if (std::string(c.name).starts_with("steeper")) {
            EXPECT_DOUBLE_EQ(r->x(), 260) << "held where the slide stopped";
            EXPECT_TRUE(home->pvpDownStatus().isLocking()) << "scrolling stays paused";
        }
        release({from.x + c.steps.back().x, from.y + c.steps.back().y});
        frames(30);
        EXPECT_DOUBLE_EQ(r->x(), c.restingX);
        EXPECT_EQ(r->shouldDelete(), c.deleteMode);
        EXPECT_FALSE(home->pvpDownStatus().isLocking());
    }
}

TEST_F(HomeRowActionsTest, ASlightlySteepTouchNeverSlidesAndThePageScrolls) {
    setGames(games(20, 20));
    show();
    auto r = row("pvp-2");
    ASSERT_TRUE(r);
    const Point from = at(*r, 0);
    press(from);
    // Half as far down as across is already too steep for a slide to begin.
    move({from.x + 10, from.y + 5});
    EXPECT_FALSE(home->pvpDownStatus().isDragging());
    for (int dy = 10; dy <= 200; dy += 10) {
        // Each step goes 10 up and 5 to the right. The last one, at dy 200, is 10 + 200 / 2 = 110
        // to the right, the point where the finger is released below.
        move({from.x + 10 + dy / 2.0, from.y - dy});
        loop().advance(16);
    }
    // The finger ended 110 to the side, yet the row has not left its rest.
    EXPECT_DOUBLE_EQ(r->x(), 320);
    EXPECT_GT(home->scrollController()->scrollPosition().y, 0) << "the page scrolled";
    release({from.x + 110, from.y - 200});
}

TEST_F(HomeRowActionsTest, TheTapAfterAnOpeningSlideIsSwallowedAndTheNextTapCloses) {
    setGames(games(3, 3));
    show();
    listenToStarts();
    auto r = row("pvp-1");
    ASSERT_TRUE(r);
    const Point from = at(*r, 0);
    // The release lands on the action zone of the slid row: no game starts.
    press(from);
    move({from.x - 100, from.y});
    // One pixel past the 150 threshold, so the release leaves the row open.
    move({from.x - 151, from.y});
    release({from.x - 151, from.y});
    frames(30);
    EXPECT_DOUBLE_EQ(r->x(), 170);
    EXPECT_TRUE(outcome().empty());
    // A tap on the open row only closes it, without a sound.
    sounds.played.clear();
    // The point is taken from the row where it now stands, at 170. On a closed row this zone would
    // start the game, so the empty outcome shows that closing takes precedence.
    tap(at(*r, 250));
    EXPECT_FALSE(r->shouldDelete());
    frames(30);
    EXPECT_DOUBLE_EQ(r->x(), 320);
    EXPECT_TRUE(outcome().empty());
    EXPECT_EQ(clicks(), 0);
}

TEST_F(HomeRowActionsTest, PressingAnotherRowClosesTheOpenOneAndAnEndedRowCannotSlide) {
    setGames({game({.pvpId = "p1", .opponent = "o1"}), game({.pvpId = "p2", .opponent = "o2"}),
              game({.pvpId = "pe", .opponent = "oe", .kind = Kind::EndedByOpponent})});
    show();
    auto first = row("p1");
    auto second = row("p2");
    auto ended = row("pe");
    ASSERT_TRUE(first && second && ended);
    swipe(first, -200);
    ASSERT_DOUBLE_EQ(first->x(), 170);
    // Only pressed, not yet released: the checks below run with the finger still down, so it is
    // the press that closes the open row.
    press(at(*second, 0));
    frames(30);
    EXPECT_DOUBLE_EQ(first->x(), 320);
    EXPECT_FALSE(first->shouldDelete());
    release(at(*second, 0));
    swipe(ended, -200);
    EXPECT_DOUBLE_EQ(ended->x(), 320);
    EXPECT_FALSE(ended->shouldDelete());
    // The button may still lie under the row pressed earlier, so its place is checked rather than
    // its existence: it must not be the child directly below the ended row.
    EXPECT_FALSE(home->deleteButton()->parent() == ended->parent() &&
                 ended->parent()->getChildIndex(home->deleteButton()) + 1 == ended->parent()->getChildIndex(ended))
        << "an ended row gets no delete button";
}

TEST_F(HomeRowActionsTest, TheDeleteButtonLiesDirectlyBelowThePressedRow) {
    setGames(games(3, 3));
    show();
    auto r = row("pvp-1");
    ASSERT_TRUE(r);
    press(at(*r, 0));
    release(at(*r, 0));
    const auto& button = home->deleteButton();
    ASSERT_TRUE(button);
    ASSERT_EQ(button->parent(), r->parent());
    // One index lower in the same parent means it is drawn just beneath the row, which covers it
    // until it slides aside.
    EXPECT_EQ(r->parent()->getChildIndex(button) + 1, r->parent()->getChildIndex(r));
    EXPECT_DOUBLE_EQ(button->y(), r->y() - PvpList::CELL_HEIGHT / 2 - HomeScreen::DELETE_BUTTON_GAP);
    // Phones keep the one button.
    auto other = row("pvp-2");
    press(at(*other, 0));
    release(at(*other, 0));
    EXPECT_EQ(home->deleteButton(), button);
}

// --- Highlight

TEST_F(HomeRowActionsTest, AFingerRestingAHundredMillisecondsHighlightsUntilReleaseOrScroll) {
    setGames(games(20, 20));
    show();
    auto r = row("pvp-1");
    ASSERT_TRUE(r);
    // The label's colour is what reveals the highlight throughout this test.
    auto label = r->field("actionButtonName");
    const Point p = at(*r, 0);
    // A quick tap shows nothing.
    press(p);
    loop().advance(50);
    release(p);
    // Brings the time since the press to 150 ms, past the 100 ms delay, so the release must have
    // cancelled the timer; checking at 50 ms would prove nothing.
    loop().advance(100);
    EXPECT_EQ(label->textColor(), PvpListElementStates::PLAY_BTN_COLOR);
    // Resting: the pressed colour, the release restores it.
    press(p);
    loop().advance(100);
    EXPECT_EQ(label->textColor(), PvpListElementStates::PLAY_BTN_COLOR_OVER);
    release(p);
    EXPECT_EQ(label->textColor(), PvpListElementStates::PLAY_BTN_COLOR);
    // Resting, then the finger starts scrolling the page.
    press(p);
    loop().advance(100);
    EXPECT_EQ(label->textColor(), PvpListElementStates::PLAY_BTN_COLOR_OVER);
    for (int dy = 10; dy <= 60; dy += 10) {
        move({p.x, p.y - dy});
        loop().advance(16);
    }
    EXPECT_GT(home->scrollController()->scrollPosition().y, 0);
    // The finger is still down here, so it is the scrolling that ended the highlight, not a
    // release.
    EXPECT_EQ(label->textColor(), PvpListElementStates::PLAY_BTN_COLOR);
    release({p.x, p.y - 60});
}

TEST_F(HomeRowActionsTest, AFingerLiftedOffTheRowEndsItsHighlight) {
    struct Case {
        const char* name;
        // Held before the lift, ms.
        TimeMs held;
        // Where the finger lifts, in stage pixels from the press (none: the pointer leaves the
        // window first, and the finger lifts outside it).
        std::optional<Point> lift;
    };
    // The highlight appears after 100 ms. Holding for 150 ms checks that a visible highlight is
    // removed, and holding for 50 ms that a pending one is cancelled.
    const Case cases[] = {
        {"lifted past the screen's edge after the highlight", 150, Point{0, 10000}},
        {"lifted past the screen's edge before the highlight", 50, Point{0, 10000}},
        {"out of the window after the highlight", 150, std::nullopt},
        {"out of the window before the highlight", 50, std::nullopt},
    };
    setGames(games(3, 3));
    show();
    auto r = row("pvp-1");
    ASSERT_TRUE(r);
    auto label = r->field("actionButtonName");
    const Point p = at(*r, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(p);
        loop().advance(c.held);
        if (c.lift) {
            release({p.x + c.lift->x, p.y + c.lift->y});
        } else {
            // The stage hears that the pointer left before the release arrives, at a point outside
            // it.
            stage->pointerLeave();
            release({-10, -10});
        }
        // Longer than the 100 ms delay, so a timer left running by a 50 ms hold would fire now and
        // change the colour.
        loop().advance(200);
        EXPECT_FALSE(home->pvpDownStatus().isPressTimerRunning());
        EXPECT_EQ(label->textColor(), PvpListElementStates::PLAY_BTN_COLOR);
    }
}

// --- Confirmation

class HomeDeleteConfirmationTest : public HomeRowActionsTest {
protected:
    explicit HomeDeleteConfirmationTest(const std::string& device = "iphone") : HomeRowActionsTest(device) {}
    // Opens the row of the game and taps the delete button behind it.
    std::shared_ptr<DeleteUserConfirmationPopup> openAndTapDelete(const std::string& pvpId) {
        auto r = row(pvpId);
        // A fatal assertion cannot be used in a function that returns a value, so a missing row is
        // reported here and null returned; callers must assert the popup before using it.
        EXPECT_TRUE(r);
        if (!r) return nullptr;
        swipe(r, -200);
        EXPECT_DOUBLE_EQ(r->x(), 170);
        // Cleared after the swipe, so that clicks() afterwards counts the tap on the delete button
        // alone.
        sounds.played.clear();
        // The point lies towards the button's right end, in the strip uncovered by the row having
        // moved 150 to the left.
        tap(at(*home->deleteButton(), 565, 65));
        frames(60);
        // Null if no popup opened or if it is of another type.
        return std::dynamic_pointer_cast<DeleteUserConfirmationPopup>(manager->getCurrentPopUp());
    }
    // No, the overlay and (on Android) the back key.
    void everyWayOutKeepsTheRowOpen() {
        show();
        for (const char* way : {"no", "overlay", "back"}) {
            // Elsewhere there is no back key to try, so a phone goes through two ways and Android
            // through three.
            if (std::string(way) == "back" && !DeviceUtil::isAndroid()) continue;
            SCOPED_TRACE(way);
            // Each way gets a game with its own id, so the row left open by the previous way
            // cannot pass for this one.
            setGames({game({.pvpId = std::string("p-") + way, .opponent = std::string("o-") + way})});
            frames(2);
            auto popup = openAndTapDelete(std::string("p-") + way);
            ASSERT_TRUE(popup);
            if (std::string(way) == "no")
                tapButton(popup, "noButton");
            else if (std::string(way) == "overlay")
                tap({5, 5});
            else
                NativeApplicationBackButtonUtil::onKeyDown(std::make_shared<KeyboardEvent>(
                    KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK));
            frames(60);
            EXPECT_FALSE(manager->getCurrentPopUp());
            EXPECT_EQ(listedPvpIds(), (Strings{std::string("p-") + way}));
            EXPECT_EQ(requestsTo("api/v3/pvp/quiz/delete"), 0);
            // Looked up again after the popup has closed, so the checks apply to the row now
            // listed.
            auto r = row(std::string("p-") + way);
            ASSERT_TRUE(r);
            EXPECT_DOUBLE_EQ(r->x(), 170);
            EXPECT_TRUE(r->shouldDelete());
        }
    }
    // Taps the middle of the button as it lies on the stage, so the touch goes through the same
    // path as a finger's. A failed assertion leaves only this helper, and the calling test carries
    // on.
    void tapButton(const std::shared_ptr<DeleteUserConfirmationPopup>& popup, const char* name) {
        auto button = popup->clip()->getChildByName(name);
        ASSERT_TRUE(button);
        const Rectangle b = button->getBounds(stage.get());
        tap({b.x + b.width / 2, b.y + b.height / 2});
    }
};

TEST_F(HomeDeleteConfirmationTest, YesLaysOutThenDeletesBeforeAnyReply) {
    setGames({game({.pvpId = "p1", .opponent = "o1", .name = "Ada Lovelace"}), game({.pvpId = "p2", .opponent = "o2"})});
    show();
    auto popup = openAndTapDelete("p1");
    ASSERT_TRUE(popup);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(popup->clip()->getDescendantAs<TextField>("title")->text(), "Delete this game?");
    EXPECT_NE(popup->clip()->getDescendantAs<TextField>("text")->text().find("Ada Lovelace"), std::string::npos);
    EXPECT_EQ(popup->pvpStatus()->getPvpId(), "p1");
    // Stays at -1 if the update is never announced, which makes the comparison below fail.
    int layoutsAtDeletion = -1;
    const int layoutsBefore = home->layoutCount();
    // Records how many layouts had run when the list changed; one more than before the tap means
    // the layout came ahead of the deletion.
    auto listener = proxy().listen(SessionProxy::onUpdatePvpStatusArray, [&] { layoutsAtDeletion = home->layoutCount(); });
    tapButton(popup, "yesButton");
    frames(60);
    EXPECT_EQ(layoutsAtDeletion, layoutsBefore + 1) << "the layout ran first";
    EXPECT_EQ(listedPvpIds(), (Strings{"p2"}));
    // No reply is given in this test, so the row has left the list on the strength of the request
    // alone.
    EXPECT_EQ(requestsTo("api/v3/pvp/quiz/delete"), 1);
    EXPECT_EQ(fieldOf("api/v3/pvp/quiz/delete", "opponentId"), "o1");
    EXPECT_FALSE(popup->pvpStatus()) << "the popup let go of the game";
    EXPECT_FALSE(row("p1"));
    // The listener captures local variables by reference and must not outlive this test.
    proxy().removeListener(SessionProxy::onUpdatePvpStatusArray, listener);
}

TEST_F(HomeDeleteConfirmationTest, AGameWithoutOpponentIsDeletedByItsId) {
    setGames({game({.pvpId = "p-open", .opponent = ""})});
    show();
    auto popup = openAndTapDelete("p-open");
    ASSERT_TRUE(popup);
    tapButton(popup, "yesButton");
    frames(60);
    EXPECT_EQ(fieldOf("api/v3/pvp/quiz/delete", "pvpId"), "p-open");
    // The field is absent altogether, not sent empty.
    EXPECT_FALSE(fieldOf("api/v3/pvp/quiz/delete", "opponentId"));
}

TEST_F(HomeDeleteConfirmationTest, NoTheOverlayOrBackDeleteNothingAndTheRowStaysOpen) { everyWayOutKeepsTheRowOpen(); }

TEST_F(HomeDeleteConfirmationTest, TheDeleteButtonDoesNothingUnderAClosedRow) {
    setGames({game({.pvpId = "p1", .opponent = "o1"})});
    show();
    auto r = row("p1");
    // Press and release create the button but leave the row closed on top of it.
    press(at(*r, 0));
    release(at(*r, 0));
    ASSERT_TRUE(home->deleteButton());
    sounds.played.clear();
    // Sent straight to the button, because a tap at its position would land on the row covering
    // it.
    home->deleteButton()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true, Point{}, Point{}, false));
    frames(30);
    EXPECT_FALSE(manager->getCurrentPopUp());
    EXPECT_EQ(clicks(), 0);
}

// The same on Android, whose back key is one more way out; its rows are snapshots while the page
// moves.
class HomeAndroidDeleteConfirmationTest : public HomeDeleteConfirmationTest {
protected:
    HomeAndroidDeleteConfirmationTest() : HomeDeleteConfirmationTest("android") {
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    }
    // The back button state is reached through static calls and would otherwise carry over into
    // later tests.
    ~HomeAndroidDeleteConfirmationTest() override { NativeApplicationBackButtonUtil::resetInstance(); }
};

TEST_F(HomeAndroidDeleteConfirmationTest, NoTheOverlayOrBackDeleteNothingAndTheRowStaysOpen) {
    // Without this check, a fixture that was not Android would skip the back key and the test
    // would still pass.
    ASSERT_TRUE(DeviceUtil::isAndroid());
    everyWayOutKeepsTheRowOpen();
}

class HomeTabletRowsTest : public test::HomeRowsFixture {
protected:
    HomeTabletRowsTest() : HomeRowsFixture("ipad") {}
};

TEST_F(HomeTabletRowsTest, TwoPressesLeaveOneDeleteButton) {
    setGames(games(3, 3));
    show();
    auto first = row("pvp-0");
    auto second = row("pvp-1");
    ASSERT_TRUE(first && second);
    tap(at(*first, 0));
    // Holding on to the first button lets the test look at it after the second press has replaced
    // it.
    auto firstButton = home->deleteButton();
    ASSERT_TRUE(firstButton && firstButton->parent());
    tap(at(*second, 0));
    auto secondButton = home->deleteButton();
    ASSERT_TRUE(secondButton && secondButton->parent());
    EXPECT_NE(firstButton, secondButton);
    // A new button was made for the second row, so the first must have been taken off the page or
    // both would show.
    EXPECT_FALSE(firstButton->parent());
}

}  // namespace
}  // namespace qx

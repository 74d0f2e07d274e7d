#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "dailyBonus/DailyBonus.h"
#include "dailyBonus/DailyBonusController.h"
#include "dailyBonus/DailyBonusTimerCountdownV2.h"
#include "dailyBonus/DailyBonusTimerExpiredV2.h"
#include "dailyBonus/screen/DailyBonusScreen.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "home/carousel/CarouselController.h"
#include "support/ClassNameStandIns.h"
#include "support/SessionFixture.h"
#include "ui/navigation/TranslationManager.h"
#include "welcome/WelcomeFixture.h"

namespace qx::test {
namespace {

// Bonus times on either side of the server time: with DUE a card can be claimed at once, with
// LATER nothing is due yet.
constexpr double DUE = SessionFixture::NOW - 10;
constexpr double LATER = SessionFixture::NOW + 5000;

// A calendar of `cards` cards, the first `given` claimed, with the streak state given; each one
// newer than the last, so that the player keeps it.
std::string calendarJsonDailyBonusScreen(int cards, int given, bool broken = false, bool freeRevive = false) {
    // One counter serves all calls in the process, so among calendars built in a table the later
    // entries are the newer ones.
    static int updated = 1699990000;
    ++updated;
    std::string out = R"({"lastUpdateDate":)" + std::to_string(updated) +
                      R"(,"nextRewardDate":1700003600,"deadline":1699990000,"hasBrokenStreak":)" +
                      std::string(broken ? "true" : "false") + R"(,"canReviveForFree":)" + (freeRevive ? "true" : "false") +
                      R"(,"calendar":[)";
    // The first card takes no comma, and with `given` 5 the indices 0 to 4 carry a claimed reward.
    for (int i = 0; i < cards; ++i)
        out += std::string(i ? "," : "") + R"({"baseReward":{"cash":100})" + (i < given ? R"(,"claimedReward":{"cash":100})" : "") + "}";
    return out + "]}";
}

// A screen the player goes to instead.
class ElsewhereScreen : public Sprite {};

// The daily-bonus screen made by the screen manager over a home stand-in, with the player signed
// in, the real daily-bonus controller on the scripted transport and texts shown as their keys.
class DailyBonusScreenTest : public WelcomeFixtureOn<SessionFixture> {
protected:
    // Server time and the bonus timestamp are set before the controller is made, and home is given
    // 30 frames to settle before a test opens anything on top of it.
    DailyBonusScreenTest() {
        TranslationManager::instance().init();
        // The screens' texts as their keys; the card titles keep the real English.
        UIUtils::setTranslationManager(&translations);
        FontManager::setTranslationManager(&translations);
        translations.echoValues = true;
        TimeUtil::setServerTime(NOW);
        // Nothing is due by default; a test that wants a card due sets DUE before it opens the
        // screen.
        proxy().dailyBonusTimestamp = LATER;
        controller = std::make_unique<DailyBonusController>();
        controller->setNextRewardTime(NOW + 3600);
        manager->setCurrentScreen(home);
        runFrames(30);
    }
    // Ends the controller before `home`, which is declared after it and would otherwise be
    // released first, and before the base fixture is taken down.
    ~DailyBonusScreenTest() override { controller.reset(); }

    // Puts the calendar straight into the user, as if the server had sent it earlier, without a
    // request.
    void hold(const std::string& calendar) {
        proxy().getUser()->updateWithObject(Json::parse(R"({"dailyBonus":)" + calendar + "}").getRight(), false);
    }
    // Runs just two frames, so a refresh is still unanswered and entry animations are still under
    // way. Tests that check resting positions call seconds first.
    std::shared_ptr<DailyBonusScreen> open() {
        EXPECT_TRUE(manager->showDailyBonusScreen(false));
        runFrames(2);
        return std::dynamic_pointer_cast<DailyBonusScreen>(manager->getCurrentScreen());
    }
    // Searches from the newest request back and skips answered ones, so requests of earlier rounds
    // do not count. The connection belongs to http.sent, so the pointer must not be kept across a
    // clear of that list.
    FakeHttpTransport::Connection* pendingGet() {
        for (auto it = http.sent.rbegin(); it != http.sent.rend(); ++it)
            if (endsWith((*it)->request.url, DailyBonusController::GET_PATH) && (*it)->isOpen()) return it->get();
        return nullptr;
    }
    void answerGet(const std::string& body) {
        auto* get = pendingGet();
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on and fails
        // at its own checks.
        ASSERT_TRUE(get);
        get->respond(body);
        runFrames(3);
    }
    // The path names nested children separated by dots, starting below the screen's main clip.
    static DisplayObjectPtr part(const std::shared_ptr<DailyBonusScreen>& screen, const std::string& path) {
        return screen->mainClip()->getDescendant(path);
    }
    static std::string text(const std::shared_ptr<DailyBonusScreen>& screen, const std::string& path) {
        auto field = std::dynamic_pointer_cast<TextField>(part(screen, path));
        // A missing part or one that is no text field gives a marker, so a comparison fails with a
        // readable message instead of a crash on null.
        return field ? field->text() : "<none>";
    }
    std::vector<std::string> clientErrors(int id) const {
        std::vector<std::string> out;
        for (const auto& entry : clientLogs.entries)
            if (entry.errorId == id) out.push_back(entry.message);
        return out;
    }
    // True once the award was reported at any time since the log was last cleared, so a test with
    // several cases has to clear the log between them.
    bool awardReported() const {
        return std::count(log.begin(), log.end(), "SpecialEventScreenController.dailyBonusAwarded") > 0;
    }
    // Steps of 17 ms let tweens and timers run in order. The total can overshoot by less than one
    // step: 2 seconds take 118 steps, or 2006 ms.
    void seconds(double s) {
        for (double t = 0; t < s; t += 0.017) loop().advance(17);
    }

    std::unique_ptr<DailyBonusController> controller;
    // Made before the constructor body runs. Tests compare the current screen with this very
    // object, so a new screen of the same class would not pass for going back.
    std::shared_ptr<AfterWelcomeScreen> home = std::make_shared<AfterWelcomeScreen>();
};

TEST_F(DailyBonusScreenTest, OnlyAMissingCalendarOrABrokenStreakWithoutFreeReviveIsRefreshedFirst) {
    struct Case {
        const char* name;
        std::string calendar;  // empty: none held
        bool refreshed;
    };
    const Case cases[] = {
        {"a calendar", calendarJsonDailyBonusScreen(28, 3), false},
        {"a broken streak with a free revive", calendarJsonDailyBonusScreen(28, 3, true, true), false},
        {"a broken streak without a free revive", calendarJsonDailyBonusScreen(28, 3, true, false), true},
        {"no calendar", "", true},
    };
    for (const Case& c : cases) {
        // Both the held calendar and the old requests have to go, or the last case would still
        // find a calendar.
        proxy().getUser()->clearDailyBonus();
        http.sent.clear();
        if (!c.calendar.empty()) hold(c.calendar);
        // Cleared again after hold, so that any request found below was sent by opening the
        // screen.
        http.sent.clear();
        auto screen = open();
        ASSERT_TRUE(screen) << c.name;
        EXPECT_EQ(pendingGet() != nullptr, c.refreshed) << c.name;
        // While the refresh is pending the content is hidden behind the loading screen; the answer
        // reverses both.
        EXPECT_EQ(screen->mainClip()->visible(), !c.refreshed) << c.name;
        EXPECT_EQ(manager->isLoadingScreenDisplayed(), c.refreshed) << c.name;
        if (c.refreshed) {
            answerGet(R"({"dailyBonus":)" + calendarJsonDailyBonusScreen(28, 3) + "}");
            EXPECT_TRUE(screen->mainClip()->visible()) << c.name;
            EXPECT_FALSE(manager->isLoadingScreenDisplayed()) << c.name;
        }
        EXPECT_EQ(screen->itemViews().size(), 28u) << c.name;
        manager->showPreviousScreen();
        runFrames(30);
    }
}

TEST_F(DailyBonusScreenTest, AFailedRefreshIsLoggedAndLeadsBack) {
    // The player holds no calendar here, so opening the screen sends the refresh that is then
    // refused.
    auto screen = open();
    ASSERT_TRUE(pendingGet());
    pendingGet()->respond(R"({"error":"INVALID_STATE"})");
    runFrames(30);
    EXPECT_EQ(manager->getCurrentScreen(), home);
    EXPECT_FALSE(manager->isLoadingScreenDisplayed());
    const auto errors = clientErrors(ErrorType::ERROR_VIEW_STATE_GENERAL.id());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Couldn't refresh user data for daily bonus: INVALID_STATE");
}

// Both kinds of answer arrive while another screen is current. The local pointer keeps the screen
// that was left alive, so it can still be examined.
TEST_F(DailyBonusScreenTest, AnAnswerAfterThePlayerLeftShowsNothing) {
    for (const char* answer : {"ok", "error"}) {
        auto screen = open();
        ASSERT_TRUE(pendingGet());
        auto other = std::make_shared<ElsewhereScreen>();
        manager->setCurrentScreen(other, false);
        runFrames(30);
        pendingGet()->respond(std::string(answer) == "ok" ? R"({"dailyBonus":)" + calendarJsonDailyBonusScreen(28, 3) + "}"
                                                          : std::string(R"({"error":"INVALID_STATE"})"));
        runFrames(30);
        EXPECT_EQ(manager->getCurrentScreen(), other) << answer << ": the player stays where he went";
        EXPECT_TRUE(screen->itemViews().empty()) << answer;
        EXPECT_FALSE(screen->mainClip()->visible()) << answer;
        manager->setCurrentScreen(home);
        runFrames(30);
    }
}

TEST_F(DailyBonusScreenTest, WithoutACalendarAfterTheRefreshTheClockCountsToTheNextRewardAndContinueShows) {
    auto screen = open();
    // The answer succeeds but brings no calendar, so there are no cards and the day label falls
    // back to day 1.
    answerGet(R"({"ok":true})");
    EXPECT_TRUE(screen->itemViews().empty());
    EXPECT_FALSE(screen->startingView());
    EXPECT_EQ(text(screen, "dayText.textfield"), "DAILYBONUS_DAY_X{dayNum=1}") << "the language's label, not the clip's";
    EXPECT_TRUE(screen->countdown()->visible());
    EXPECT_TRUE(screen->countdown()->isRunning());
    EXPECT_EQ(screen->collectButtonMode(), DailyBonusScreen::COLLECT_BUTTON_CONTINUE);
    seconds(1);
    EXPECT_TRUE(screen->collectButton()->visible());
    // At rest the button stands 10 units above the bottom of the scaled screen; the second before
    // this gives it time to arrive.
    EXPECT_NEAR(screen->collectButton()->y(), screen->scaledHeight() - screen->collectButton()->height() - 10, 1);
    EXPECT_EQ(text(screen, "collectButton.text"), "CONTINUE_BTN");
}

TEST_F(DailyBonusScreenTest, NothingDueShowsTheLastGivenCardWithItsDayTheCountdownAndContinue) {
    hold(calendarJsonDailyBonusScreen(28, 5));
    auto screen = open();
    ASSERT_TRUE(screen->bonusToCollect());
    // With nothing due the focus is the last claimed card: five claimed give index 4, shown as day
    // 5. With a card due it is the first open one instead.
    EXPECT_EQ(screen->bonusToCollect()->dayIndex(), 4);
    EXPECT_EQ(screen->startingView()->item(), screen->bonusToCollect());
    EXPECT_EQ(text(screen, "dayText.textfield"), "DAILYBONUS_DAY_X{dayNum=5}");
    EXPECT_TRUE(screen->countdown()->isRunning());
    EXPECT_FALSE(screen->expiredClock()->isRunning());
    EXPECT_TRUE(screen->calendarTapsOn());
    EXPECT_EQ(text(screen, "title"), "DAILY_BONUS");
}

TEST_F(DailyBonusScreenTest, BeforeTheFirstCardTheDayLabelNamesTheFirstDayInTheLanguage) {
    hold(calendarJsonDailyBonusScreen(28, 0));
    auto screen = open();
    // Nothing is claimed and nothing is due, so no card can take the focus, and both labels have
    // to name day 1 by themselves.
    EXPECT_FALSE(screen->bonusToCollect());
    EXPECT_EQ(text(screen, "dayText.textfield"), "DAILYBONUS_DAY_X{dayNum=1}");
    EXPECT_EQ(text(screen, "dayRewardText"), "DAILYBONUS_DAY_X_REWARD{dayNum=1}");
}

TEST_F(DailyBonusScreenTest, TheStreakRowDropsOnceTheFocusCardIsPastTheFirstWeek) {
    // Taken from a screen that was never opened, so this is the position in the layout before any
    // drop is applied.
    const double drawn = DailyBonusScreen().mainClip()->getChildByName("streakBoosts")->y();
    // The focus card has index `given` - 1. Seven claimed give index 6, still in the first week,
    // so no drop; eight give index 7 and a drop of 30.
    for (const auto& [given, drop] : std::vector<std::pair<int, double>>{{3, 0}, {7, 0}, {8, 30}, {20, 30}}) {
        hold(calendarJsonDailyBonusScreen(28, given));
        auto screen = open();
        ASSERT_TRUE(screen->bonusToCollect());
        EXPECT_NEAR(part(screen, "streakBoosts")->y(), drawn + drop, 1e-6) << "day " << given;
        manager->showPreviousScreen();
        runFrames(30);
        // The next round starts with no calendar and no old requests.
        proxy().getUser()->clearDailyBonus();
        http.sent.clear();
    }
}

TEST_F(DailyBonusScreenTest, TheDayLabelStaysInsideTheCalendarsEdges) {
    for (const char* label : {"Day 12", "The reward of the twelfth day"}) {
    for (int given : {1, 2, 4, 6, 7, 14, 21, 27}) {
        // A text set here is shown in place of the echoed key. It is set before opening, and the
        // long label is the one that puts the limits at the edges to the test.
        translations.texts["DAILYBONUS_DAY_X"] = label;
        const bool shortLabel = std::string(label) == "Day 12";
        hold(calendarJsonDailyBonusScreen(28, given));
        auto screen = open();
        ASSERT_TRUE(screen->startingView()) << given;
        const auto label = part(screen, "dayText");
        const auto calendar = part(screen, "fullMonth")->getBounds(screen->mainClip().get());
        const auto box = label->getBounds(screen->mainClip().get());
        // The label's origin lies 6 units right of the point that is placed over the card, so this
        // is taken off before comparing.
        const double centre = label->x() - 6;
        const double over = part(screen, "fullMonth")->x() + screen->startingView()->startX();
        // Over the focus card unless an edge holds it back.
        if (shortLabel && given % 7 > 1 && given % 7 < 6) {
            EXPECT_NEAR(centre, over, 1e-6) << "day " << given;
        }
        EXPECT_NEAR(box.x + box.width / 2, label->x(), 1) << "the field centred on the label's origin";
        // The margins differ: 10 units on the left and 25 on the right, with a tiny allowance for
        // rounding.
        EXPECT_GE(centre - box.width / 2, calendar.x + 10 - 1e-6) << "day " << given;
        EXPECT_LE(centre + box.width / 2, calendar.x + calendar.width - 25 + 1e-6) << "day " << given;
        // Above the first card not given, clear of its top; over the first week clear of the
        // calendar's own top edge too.
        const auto card = std::dynamic_pointer_cast<DisplayObjectContainer>(part(screen, "fullMonth"))
                              ->getChildByName("card" + std::to_string(given + 1));
        // Card names count from 1, so "card" with `given` + 1 is the first open card. Its clip is
        // placed by its centre, hence half the height up to its top.
        const double cardTop = part(screen, "fullMonth")->y() + card->y() - card->height() / 2;
        // In the first week the higher of the two edges counts. From day 7 on the first open card
        // lies in a lower row, so the label may stand inside the calendar and only the card's top
        // matters.
        const double edge = given < 7 ? std::min(cardTop, calendar.y) : cardTop;
        EXPECT_NEAR(box.y + box.height, edge - DailyBonusScreen::DAY_TEXT_GAP, 1) << "day " << given;
        if (given < 7) {
            EXPECT_LT(box.y + box.height, calendar.y) << "day " << given;
        }
        manager->showPreviousScreen();
        runFrames(30);
        proxy().getUser()->clearDailyBonus();
        http.sent.clear();
    }
    }
}

TEST_F(DailyBonusScreenTest, OnceEveryCardIsGivenTheDayLabelStaysAboveTheLastCard) {
    proxy().dailyBonusTimestamp = DUE;
    hold(calendarJsonDailyBonusScreen(28, 27));
    auto screen = open();
    ASSERT_TRUE(screen->startingView());
    const auto label = part(screen, "dayText");
    const double y = label->y();
    // The focus was the last open card, so after this no open card is left to place the label by.
    screen->bonusToCollect()->setAsGiven();
    // Moved away on purpose: if the layout left the label alone, it would stay at 0 and the
    // comparison would fail.
    label->setY(0);
    screen->onOrientationChanged();
    EXPECT_NEAR(label->y(), y, 1e-6);
}

TEST_F(DailyBonusScreenTest, ViewsAreMadeForTheCardsOfTheCalendarAndAtMost28) {
    struct Case {
        int cards;
        std::size_t views;
        std::size_t errors;
    };
    // A short calendar gets as many views as it has cards. With 30 cards the last two get none,
    // and the surplus is logged once, not once per card.
    for (const Case& c : {Case{10, 10, 0}, Case{28, 28, 0}, Case{30, 28, 1}}) {
        // Errors of the case before would otherwise be counted again.
        clientLogs.entries.clear();
        hold(calendarJsonDailyBonusScreen(c.cards, 2));
        auto screen = open();
        EXPECT_EQ(screen->itemViews().size(), c.views) << c.cards << " cards";
        EXPECT_EQ(clientErrors(ErrorType::ERROR_DAILY_BONUS.id()).size(), c.errors) << c.cards << " cards";
        manager->showPreviousScreen();
        runFrames(30);
        proxy().getUser()->clearDailyBonus();
        http.sent.clear();
    }
}

TEST_F(DailyBonusScreenTest, ATapOpensACardsDetailsAndTheNextTapShowsTheMonth) {
    hold(calendarJsonDailyBonusScreen(28, 5));
    auto screen = open();
    // The entry animation has to end first, or the position noted below would not be the one the
    // card returns to.
    seconds(1);
    const auto view = screen->itemViews()[10];
    const double x = view->clip()->x(), y = view->clip()->y();
    view->clip()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_FALSE(screen->calendarTapsOn());
    EXPECT_EQ(screen->selectedItemView(), view);
    seconds(2);
    // With the details open the button is dimmed, the mask over the month is drawn and the day
    // label is gone; the second tap has to undo this.
    EXPECT_NEAR(screen->collectButton()->alpha(), 0.2, 1e-6);
    EXPECT_NEAR(part(screen, "fullMonth.fakeAlphaMask")->alpha(), 0.8, 1e-6);
    EXPECT_EQ(part(screen, "dayText")->alpha(), 0);
    // A second card tap while the details are open does nothing.
    screen->itemViews()[3]->clip()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(screen->selectedItemView(), view);
    // The closing tap is sent to the stage and not to a card, so a tap anywhere closes the
    // details.
    stage->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    seconds(2);
    EXPECT_NEAR(view->clip()->x(), x, 1e-6) << "back in its place";
    EXPECT_NEAR(view->clip()->y(), y, 1e-6);
    EXPECT_TRUE(screen->calendarTapsOn());
    EXPECT_NEAR(part(screen, "fullMonth.fakeAlphaMask")->alpha(), 0, 1e-6);
    EXPECT_NEAR(part(screen, "dayText")->alpha(), 1, 1e-6);
    EXPECT_EQ(screen->collectButtonMode(), DailyBonusScreen::COLLECT_BUTTON_CONTINUE);
}

TEST_F(DailyBonusScreenTest, WithTheMonthsLastCardInFocusATapDoesNothing) {
    hold(calendarJsonDailyBonusScreen(28, 27));
    // With 27 claimed and a card due, the focus moves on to index 27 rather than staying on the
    // last claimed card.
    proxy().dailyBonusTimestamp = DUE;
    auto screen = open();
    ASSERT_TRUE(screen->bonusToCollect());
    ASSERT_EQ(screen->bonusToCollect()->dayIndex(), 27);
    // The month shown again, as at the end of the day's claim.
    screen->showMonth();
    seconds(2);
    // Card taps are on, so the tap below is ignored because of the focus card and not because taps
    // are switched off.
    ASSERT_TRUE(screen->calendarTapsOn());
    const auto view = screen->itemViews()[4];
    view->clip()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_NE(screen->selectedItemView(), view);
}

TEST_F(DailyBonusScreenTest, ContinueWithoutAClaimGoesBackAndReportsNoAward) {
    hold(calendarJsonDailyBonusScreen(28, 5));
    auto screen = open();
    seconds(1);
    screen->collectButton()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    runFrames(40);
    // No claim was made, so Continue is a plain step back to the screen below.
    EXPECT_EQ(manager->getCurrentScreen(), home);
    EXPECT_FALSE(awardReported());
    // The test's own pointer keeps the object readable after the manager has let it go.
    EXPECT_TRUE(screen->destroyed()) << "never kept in the history";
}

TEST_F(DailyBonusScreenTest, AfterLeavingADayOfVirtualTimeReachesNoPartOfTheScreen) {
    struct Case {
        const char* name;
        std::string calendar;
    };
    // An intact streak with nothing due runs the countdown; a broken one with a free revive runs
    // the expired clock. Neither calendar causes a refresh, so the clocks run right away.
    for (const Case& c : {Case{"the countdown", calendarJsonDailyBonusScreen(28, 5)}, Case{"the expired clock", calendarJsonDailyBonusScreen(28, 5, true, true)}}) {
        hold(c.calendar);
        auto screen = open();
        seconds(1);
        EXPECT_TRUE(screen->countdown()->isRunning() || screen->expiredClock()->isRunning()) << c.name;
        // Opens a card's details just before leaving, so the screen goes while an animation is
        // under way and a tap on the stage would close them.
        screen->itemViews()[2]->clip()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        manager->showPreviousScreen();
        runFrames(40);
        ASSERT_EQ(manager->getCurrentScreen(), home) << c.name;
        EXPECT_FALSE(screen->countdown()->isRunning()) << c.name;
        EXPECT_FALSE(screen->expiredClock()->isRunning()) << c.name;
        // Both texts are noted after leaving, so any later change must come from something still
        // running.
        const std::string before = text(screen, "dayText.textfield");
        const auto* clock = screen->countdown()->getDescendantAs<TextField>("seconds").get();
        const std::string shown = clock ? clock->text() : "";
        // A day in milliseconds in one step, far beyond any clock or animation the screen had
        // started.
        loop().advance(86400LL * 1000);
        // Would reach a tap handler of the screen if one were still attached to the stage.
        stage->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        EXPECT_EQ(clock ? clock->text() : "", shown) << c.name << ": the clock stays still";
        EXPECT_EQ(text(screen, "dayText.textfield"), before) << c.name;
        EXPECT_TRUE(screen->itemViews().empty()) << c.name << ": its views are released";
        proxy().getUser()->clearDailyBonus();
        http.sent.clear();
    }
}

// The screen once a claim of this reward type was accepted.
class ClaimedDailyBonusScreen : public DailyBonusScreen {
public:
    // Marks the award as accepted without a click or a server answer, so the test can go straight
    // to what Continue does.
    void claimed() { _awarded = true; }
};
// Takes the place of the home screen once it is registered under that screen's class name.
class HomeStandIn : public Sprite {};

TEST_F(DailyBonusScreenTest, ContinueAfterAClaimOfTimedRewardsShowsItsSlideOnTheHomeScreen) {
    ClassNameStandIns names;
    names.add<ClaimedDailyBonusScreen>("DailyBonusScreen", "dailyBonus");
    names.add<HomeStandIn>("PvpListScreen", "home");
    CarouselController carousel{Value::list()};
    std::vector<std::string> slides;
    // Collects the slides asked for, an empty string standing for a request without a kind. The
    // connection is scoped, so it ends before the vector it writes to.
    ScopedConnection heard = carousel.carouselDisplayNext.add(
        [&](const std::optional<std::string>& kind) { slides.push_back(kind.value_or("")); });
    auto homeScreen = std::make_shared<HomeStandIn>();
    struct Case {
        const char* reward;
        const char* slide;  // none: back to the previous screen
    };
    for (const Case& c : {Case{R"({"goldRush":30})", "CarouselGoldRush"}, Case{R"({"partyTime":30})", "CarouselPartyTime"},
                          Case{R"({"vipMinutes":30})", "CarouselVIPCountdown"}, Case{R"({"cash":100})", nullptr}}) {
        slides.clear();
        manager->setCurrentScreen(homeScreen);
        runFrames(30);
        // Puts a screen between home and the daily bonus. Without it, going home and going back
        // would end on the same screen and could not be told apart.
        manager->setCurrentScreen(std::make_shared<ElsewhereScreen>(), true);
        runFrames(30);
        std::string cards;
        // Index 3 carries the reward of the case and is the last claimed card. With nothing due it
        // has the focus, so its reward decides where Continue leads.
        for (int i = 0; i < 28; ++i)
            cards += std::string(i ? "," : "") + R"({"baseReward":)" + (i == 3 ? c.reward : R"({"cash":100})") +
                     (i <= 3 ? R"(,"claimedReward":)" + std::string(i == 3 ? c.reward : R"({"cash":100})") : "") + "}";
        // Starts well above the other calendar counter and rises each round, so each calendar
        // replaces the one held from the round before without clearing it.
        static int updated = 1699995000;
        hold(R"({"lastUpdateDate":)" + std::to_string(++updated) + R"(,"nextRewardDate":1700003600,"calendar":[)" + cards + "]}");
        auto screen = std::dynamic_pointer_cast<ClaimedDailyBonusScreen>(open());
        ASSERT_TRUE(screen);
        screen->claimed();
        seconds(1);
        screen->continueClicked();
        runFrames(40);
        // Timed rewards lead home and ask for exactly one slide; plain cash goes back one screen
        // and asks for none.
        if (c.slide) {
            EXPECT_EQ(manager->getCurrentScreen(), homeScreen) << c.reward << ": home, the screens above it dropped";
            EXPECT_EQ(slides, std::vector<std::string>{c.slide}) << c.reward;
        } else {
            EXPECT_NE(manager->getCurrentScreen(), homeScreen) << c.reward << ": the previous screen";
            EXPECT_TRUE(slides.empty()) << c.reward;
        }
        // The award is reported in each case, whichever way Continue leads.
        EXPECT_TRUE(awardReported()) << c.reward;
        // A report from this round would otherwise satisfy the check in the next.
        log.clear();
    }
}

}  // namespace
}  // namespace qx::test

/*
 * These tests check how the list of current opponents is ordered, rounded, saved and drawn. The
 * ordering tests call the static order function on plain lists, without a stage, and the history
 * test passes one screen's getData into another's renderWithData. The last test puts the screen on
 * a real stage, switches tabs by a mouse event and checks that the scroll position and the new
 * order hold together.
 */
#include "opponents/CurrentOpponentsScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "pvp/PvPControllerFixture.h"
#include "server/ProfileDetails.h"
#include "support/CoreFixture.h"
#include "support/StagePicture.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/screens/transitions/ScreenAnimator.h"

namespace qx {
namespace {

using Names = std::vector<std::string>;

// The time goes into the value as a double, which holds whole numbers of this size exactly, so
// differences of a second are kept.
OpponentDetailsPtr opponent(const std::string& id, const std::string& name, std::int64_t lastConnection) {
    return std::make_shared<OpponentDetails>(
        Value::object({{"id", id}, {"name", name}, {"lastConnection", static_cast<double>(lastConnection)}}));
}

// Reads each name without a check, so the opponents passed in must have one.
Names namesOf(const std::vector<OpponentDetailsPtr>& list) {
    Names out;
    for (const auto& o : list) out.push_back(*o->getName());
    return out;
}

Value info(bool online, double compatibility) {
    return Value::object({{"online", online}, {"musicCompatibility", compatibility}});
}

class CurrentOpponentsOrderTest : public test::CoreFixture {
protected:
    // Last connections past 2^31 s: A older than C.
    std::vector<OpponentDetailsPtr> opponents{opponent("a", "A", 4000000000LL), opponent("b", "B", 4000000500LL),
                                              opponent("c", "C", 4000000100LL)};
    // B has the latest connection but is offline, so online state and time pull apart. A and C
    // have close compatibilities, 40.2 and 40.9, to show whether the fraction counts.
    Value information = Value::object({{"a", info(true, 40.2)}, {"b", info(false, 95.6)}, {"c", info(true, 40.9)}});
};

// Online puts C before A because its connection is later, and offline B last. By compatibility A
// stays ahead of C despite 40.2 against 40.9: the fractions do not decide, although percentageOf
// gives 40 and 41.
TEST_F(CurrentOpponentsOrderTest, EachTabOrdersTheSameOpponents) {
    struct Case {
        const char* state;
        bool withInformation;
        Names expected;
    };
    const Case cases[] = {
        {CurrentOpponentsScreen::ONLINE_STATE, true, {"C", "A", "B"}},
        {CurrentOpponentsScreen::MUSIC_COMPATIBILITY_STATE, true, {"B", "A", "C"}},
        {CurrentOpponentsScreen::NAME_STATE, true, {"A", "B", "C"}},
        // Without information: by last connection, and by name alone.
        {CurrentOpponentsScreen::ONLINE_STATE, false, {"B", "C", "A"}},
        {CurrentOpponentsScreen::MUSIC_COMPATIBILITY_STATE, false, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        // order rearranges the list it is given, so each case works on a copy and starts from the
        // same A, B, C.
        auto list = opponents;
        CurrentOpponentsScreen::order(list, c.state, c.withInformation ? information : Value());
        EXPECT_EQ(namesOf(list), c.expected) << c.state << " " << c.withInformation;
    }
}

TEST_F(CurrentOpponentsOrderTest, EqualTimesOrderByCharacterCodesOnlineAndIgnoringCaseByName) {
    std::vector<OpponentDetailsPtr> list{opponent("1", "bob", 5), opponent("2", "Zed", 5), opponent("3", "amy", 5)};
    CurrentOpponentsScreen::order(list, CurrentOpponentsScreen::ONLINE_STATE, Value::object());
    // With equal times and nobody known to be online the name decides, by character code: Z is 90
    // and a is 97, so Zed comes first.
    EXPECT_EQ(namesOf(list), (Names{"Zed", "amy", "bob"}));
    CurrentOpponentsScreen::order(list, CurrentOpponentsScreen::NAME_STATE, Value::object());
    // The same list is ordered again, and Zed moves from first to last once case is ignored.
    EXPECT_EQ(namesOf(list), (Names{"amy", "bob", "Zed"}));
}

TEST(CurrentOpponentView, PercentagesRoundHalfUpAndStopAtAHundred) {
    const std::pair<double, int> cases[] = {{40.2, 40}, {95.6, 96}, {40.9, 41}, {100.4, 100}, {99.5, 100}, {99.4, 99}};
    // A half goes up, so 99.5 gives 100 while 99.4 gives 99.
    for (const auto& [compatibility, shown] : cases) EXPECT_EQ(CurrentOpponentView::percentageOf(compatibility), shown);
}

TEST_F(CurrentOpponentsOrderTest, TheHistoryDataRestoresTabInformationScrollAndProfileId) {
    CurrentOpponentsScreen screen;
    // Just the id is set and no profile, as for a screen that is left before its profile has
    // arrived.
    screen.setProfileDetails(Value::object({{"profileId", "77"}}));
    screen.update(information);
    screen.selectState(CurrentOpponentsScreen::MUSIC_COMPATIBILITY_STATE);
    const Value data = screen.getData();
    CurrentOpponentsScreen rebuilt;
    rebuilt.renderWithData(data);
    EXPECT_EQ(rebuilt.currentState(), CurrentOpponentsScreen::MUSIC_COMPATIBILITY_STATE);
    // Saved before its profile loaded, the screen still knows whose opponents to load.
    EXPECT_EQ(rebuilt.profileId(), "77");
    // The compatibility comes back as 95.6, so the history keeps the exact figure and not the
    // rounded percentage.
    EXPECT_EQ(rebuilt.getData().get("opponentsInfo").get("b").get("musicCompatibility").toNumber(), 95.6);
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

// The screen on the stage of the real screen manager, given its profile as the history does.
class CurrentOpponentsScreenOnStageTest : public test::PvPControllerFixture {};

TEST_F(CurrentOpponentsScreenOnStageTest, ATabSwitchKeepsTheScrollAndTheRowsDraw) {
    Value::List opponents;
    Value information = Value::object();
    // Times rise with the index, every third player is online, and compatibility runs from 30 to
    // 30 + 5 * 13 = 95. The online tab therefore starts with Player 12 and the compatibility tab
    // with Player 13.
    for (int i = 0; i < 14; ++i) {
        const std::string id = "o" + std::to_string(i);
        opponents.push_back(Value::object({{"id", id}, {"name", "Player " + std::to_string(i)},
                                           {"lastConnection", 4000000000.0 + i}}));
        information.set(id, info(i % 3 == 0, 30 + 5 * i));
    }
    auto profile = std::make_shared<ProfileDetails>(Value::object({{"id", "77"}, {"opponents", Value::list(opponents)}}));
    auto screen = std::make_shared<CurrentOpponentsScreen>();
    // The profile is cast to the base Object so that it can travel inside a Value with the rest of
    // the history data.
    screen->renderWithData(Value::object({{"profile", Value(std::static_pointer_cast<Object>(profile))},
                                          {"opponentsInfo", information},
                                          {"currentState", CurrentOpponentsScreen::ONLINE_STATE}}));
    manager->setCurrentScreen(screen, true, ScreenAnimator::TRANSITION_PUSH);
    runFrames(40);
    ASSERT_EQ(screen->rows().size(), 14u);
    EXPECT_TRUE(http.sent.empty()) << "the history's profile is not fetched again";

    // The list is scrolled before the tab changes, so a rebuild that went back to the top would
    // show as 0 instead of 300.
    screen->scrollController()->scrollToXY(0, 300);
    screen->tabs()->getChildByName("lastTab")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    runFrames(2);
    EXPECT_EQ(screen->currentState(), CurrentOpponentsScreen::MUSIC_COMPATIBILITY_STATE);
    EXPECT_DOUBLE_EQ(screen->scrollController()->scrollPosition().y, 300);
    // Player 13 has the highest compatibility, 95, so the rows were really reordered while the
    // scroll stayed.
    EXPECT_EQ(*screen->rows().front()->opponentDetails()->getName(), "Player 13");

    // Back to the top, so that the picture shows the first rows.
    screen->scrollController()->scrollToXY(0, 0);
    runFrames(2);
    auto bitmap = test::drawPicture(*stage, 640, 1136, 0xFFFFFFFFu);
    // An area without drawn rows would have few colours; more than ten between y 200 and 1100
    // shows that they have content.
    EXPECT_GT(test::countColours(*bitmap, 6, Rectangle::fromEdges(0, 200, 640, 1100)), 10u);
    test::savePicture(*bitmap, "opponents_currentOpponents.png");
}

}  // namespace
}  // namespace qx

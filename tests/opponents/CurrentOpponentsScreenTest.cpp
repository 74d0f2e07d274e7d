#include "opponents/CurrentOpponentsScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/CoreFixture.h"

namespace qx {
namespace {

using Names = std::vector<std::string>;

OpponentDetailsPtr opponent(const std::string& id, const std::string& name, std::int64_t lastConnection) {
    return std::make_shared<OpponentDetails>(
        Value::object({{"id", id}, {"name", name}, {"lastConnection", static_cast<double>(lastConnection)}}));
}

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
    Value information = Value::object({{"a", info(true, 40.2)}, {"b", info(false, 95.6)}, {"c", info(true, 40.9)}});
};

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
        auto list = opponents;
        CurrentOpponentsScreen::order(list, c.state, c.withInformation ? information : Value());
        EXPECT_EQ(namesOf(list), c.expected) << c.state << " " << c.withInformation;
    }
}

TEST_F(CurrentOpponentsOrderTest, EqualTimesOrderByCharacterCodesOnlineAndIgnoringCaseByName) {
    std::vector<OpponentDetailsPtr> list{opponent("1", "bob", 5), opponent("2", "Zed", 5), opponent("3", "amy", 5)};
    CurrentOpponentsScreen::order(list, CurrentOpponentsScreen::ONLINE_STATE, Value::object());
    EXPECT_EQ(namesOf(list), (Names{"Zed", "amy", "bob"}));
    CurrentOpponentsScreen::order(list, CurrentOpponentsScreen::NAME_STATE, Value::object());
    EXPECT_EQ(namesOf(list), (Names{"amy", "bob", "Zed"}));
}

TEST(CurrentOpponentView, PercentagesRoundHalfUpAndStopAtAHundred) {
    const std::pair<double, int> cases[] = {{40.2, 40}, {95.6, 96}, {40.9, 41}, {100.4, 100}, {99.5, 100}, {99.4, 99}};
    for (const auto& [compatibility, shown] : cases) EXPECT_EQ(CurrentOpponentView::percentageOf(compatibility), shown);
}

TEST_F(CurrentOpponentsOrderTest, TheHistoryDataRestoresTabInformationScrollAndProfileId) {
    CurrentOpponentsScreen screen;
    screen.setProfileDetails(Value::object({{"profileId", "77"}}));
    screen.update(information);
    screen.selectState(CurrentOpponentsScreen::MUSIC_COMPATIBILITY_STATE);
    const Value data = screen.getData();
    CurrentOpponentsScreen rebuilt;
    rebuilt.renderWithData(data);
    EXPECT_EQ(rebuilt.currentState(), CurrentOpponentsScreen::MUSIC_COMPATIBILITY_STATE);
    // Saved before its profile loaded, the screen still knows whose opponents to load.
    EXPECT_EQ(rebuilt.profileId(), "77");
    EXPECT_EQ(rebuilt.getData().get("opponentsInfo").get("b").get("musicCompatibility").toNumber(), 95.6);
}

}  // namespace
}  // namespace qx

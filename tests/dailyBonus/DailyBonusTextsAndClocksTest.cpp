/*
 * Checks the texts of the daily bonus and the two clocks that go with it. Titles and streak notes
 * are compared with the translation table, so the fixture loads that table before a test runs. The
 * clocks are driven by advancing the fake loop and are read back through their named text fields.
 * The countdown reads the server's time at its start and then counts its own ticks, while the
 * expired clock reads it again at each tick; several steps move the server's time to tell the two
 * apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "dailyBonus/DailyBonusItem.h"
#include "dailyBonus/DailyBonusTextUtils.h"
#include "dailyBonus/DailyBonusTimerCountdownV2.h"
#include "dailyBonus/DailyBonusTimerExpiredV2.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Matrix.h"
#include "platform/display/TextField.h"
#include "support/CoreFixture.h"
#include "support/FakeGameHost.h"
#include "support/StagePicture.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {
namespace {

// In seconds; the loop clock takes the same moment in milliseconds.
constexpr double DAILY_BONUS_TEXTS_AND_CLOCKS_NOW = 1700000000;
using Texts = std::vector<std::string>;

class DailyBonusTextsAndClocksTest : public CoreFixture {
protected:
    DailyBonusTextsAndClocksTest() {
        loop().setEpochMs(DAILY_BONUS_TEXTS_AND_CLOCKS_NOW * 1000);
        TimeUtil::setServerTime(DAILY_BONUS_TEXTS_AND_CLOCKS_NOW);
        // Has to come before the first lookup, since both the expected texts and the code under
        // test read this table.
        TranslationManager::instance().init();
    }
    static DailyBonusItemPtr card(const std::string& json) {
        return DailyBonusItem::getFromObject(Json::parse(json).getRight());
    }
    // Expected texts come from the same table as the real ones, so rewording a translation does
    // not break the title checks.
    static std::string text(const std::string& key, const Value& values = {}) {
        return TranslationManager::instance().getText(key, values);
    }
    // A template, because the two clocks are separate classes and only need getChildByName in
    // common.
    template <class Clock>
    static Texts shown(const Clock& clock, std::initializer_list<const char*> names) {
        Texts out;
        for (const char* name : names) {
            // The cast gives null both for an absent child and for one that is not a text field,
            // so either shows up as <missing> in the failed comparison instead of crashing the
            // test.
            auto field = std::dynamic_pointer_cast<TextField>(clock.getChildByName(name));
            out.push_back(field ? field->text() : "<missing>");
        }
        return out;
    }

    FakeGameHost host;
};

TEST_F(DailyBonusTextsAndClocksTest, CardTitlesNameTheRewardOrItsTrade) {
    // The traded flag is passed to the title function on its own; the card's JSON holds no claim.
    // With it the same card names its trade value, 500, and without it the base reward, 250.
    struct Case {
        const char* json;
        bool traded;
        std::string expected;
    };
    const Case cases[] = {
        {R"({"baseReward":{"cash":250},"tradeValue":{"cash":500}})", false, text("PARTY_NUM_COINS", Value::object({{"num", 250}}))},
        {R"({"baseReward":{"cash":250},"tradeValue":{"cash":500}})", true, text("PARTY_NUM_COINS", Value::object({{"num", 500}}))},
        {R"({"baseReward":{"goldRush":30}})", false, text("NB_MINS", Value::object({{"nb", 30}}))},
        {R"({"baseReward":{"vipDays":2}})", false, text("PARTY_NUM_DAYS_VIP", Value::object({{"num", 2}}))},
        {R"({"baseReward":{"masteryBonusTier":3}})", false, text("STREAK_BOOST_3RD")},
        {R"({"baseReward":{"masteryBonusTier":7}})", false, "<Error>"},
        {R"({"baseReward":{"freePlaylist":true}})", false, "playlist"},
        {R"({"baseReward":{"playlist":{"genreId":"g","genreName":"Disco"}}})", false, "Disco"},
        {R"({"baseReward":{"thankYouBadge":1}})", false, "1 thankYouBadge"},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyBonusTextUtils::getTitleTextForItem(*card(c.json), c.traded), c.expected) << c.json;
    // Pins one literal text. The table above compares lookups with lookups, which would also agree
    // if the key gave the wrong words.
    EXPECT_EQ(text("PARTY_NUM_COINS", Value::object({{"num", 250}})), "250 coins");

    EXPECT_EQ(DailyBonusTextUtils::getTitleTextForReward(DailyBonusItemReward("tickets", 4)),
              text("PARTY_NUM_TICKETS", Value::object({{"num", 4}})));
    EXPECT_EQ(DailyBonusTextUtils::getTitleTextForReward(DailyBonusItemReward("masteryBadge", 1)), "1 masteryBadge");
    // A bare reward and a card differ here: the goldRush card above is titled in minutes, while
    // the reward alone falls back to its amount and type.
    EXPECT_EQ(DailyBonusTextUtils::getTitleTextForReward(DailyBonusItemReward("goldRush", 30)), "30 goldRush");
}

TEST_F(DailyBonusTextsAndClocksTest, NumbersArePaddedWithZeros) {
    EXPECT_EQ(DailyBonusTextUtils::padWithZeros(0), "00");
    EXPECT_EQ(DailyBonusTextUtils::padWithZeros(7), "07");
    // The default width is two, and it is a minimum: a longer number keeps all its digits.
    EXPECT_EQ(DailyBonusTextUtils::padWithZeros(123), "123");
    EXPECT_EQ(DailyBonusTextUtils::padWithZeros(5, 3), "005");
}

TEST_F(DailyBonusTextsAndClocksTest, StreakNotesFillTheFieldsATierNeeds) {
    // Each field starts with "old", so a field that was cleared can be told from one that was
    // never touched.
    const auto fields = [] {
        std::vector<std::shared_ptr<TextField>> out;
        for (int i = 0; i < 3; ++i) {
            out.push_back(std::make_shared<TextField>());
            out.back()->setWidth(400);
            out.back()->setHeight(40);
            out.back()->setText("old");
        }
        return out;
    };
    const auto notes = [](const char* key, int n) { return text(key, Value::object({{"numNotes", n}})); };
    auto one = fields();
    DailyBonusTextUtils::setupStreakTextfields(1, one[0], one[1], one[2]);
    // Tier 1 needs one line, and the other two fields are emptied so that no text of an earlier
    // tier stays.
    EXPECT_EQ((Texts{one[0]->text(), one[1]->text(), one[2]->text()}), (Texts{text("STREAK_ONE"), "", ""}));
    auto six = fields();
    DailyBonusTextUtils::setupStreakTextfields(6, six[0], six[1], six[2]);
    // Tier 6 uses all three fields, from the highest boost down, with 3, 2 and 1 notes.
    EXPECT_EQ((Texts{six[0]->text(), six[1]->text(), six[2]->text()}),
              (Texts{notes("STREAK_NOTES_5TH", 3), notes("STREAK_NOTES_4TH", 2), notes("STREAK_NOTES_3RD", 1)}));
    // Missing fields a tier needs, or a tier out of range, leave the texts.
    auto short3 = fields();
    // Tier 3 gets two fields here. The fields it did get must stay untouched as well, so the check
    // for missing fields has to come before the first write.
    DailyBonusTextUtils::setupStreakTextfields(3, short3[0], short3[1]);
    DailyBonusTextUtils::setupStreakTextfields(9, short3[0], short3[1], short3[2]);
    EXPECT_EQ((Texts{short3[0]->text(), short3[1]->text()}), (Texts{"old", "old"}));
    EXPECT_EQ(DailyBonusTextUtils::getStreakTitleKey(1), "STREAK_BOOST_1ST");
    EXPECT_EQ(DailyBonusTextUtils::getStreakTitleKey(0), "<Error>");
}

TEST_F(DailyBonusTextsAndClocksTest, TheCountdownReadsTheServerOnceThenCountsTicks) {
    auto clock = DailyBonusTimerCountdownV2::create();
    // 3725.6 s is 1 h, 2 min and 5.6 s; the fraction is dropped, so the seconds show 05.
    clock->startCountdown(DAILY_BONUS_TEXTS_AND_CLOCKS_NOW + 3725.6);
    EXPECT_EQ(shown(*clock, {"hours", "minutes", "seconds"}), (Texts{"01", "02", "05"}));
    // A server time jump is not seen: the clock counts its own ticks.
    TimeUtil::setServerTime(DAILY_BONUS_TEXTS_AND_CLOCKS_NOW + 600);
    loop().advance(1000);
    // One tick takes 05 to 04. Had the clock read the server again, the jump of 600 s would have
    // brought the minutes down to 52 and the hours to 00.
    EXPECT_EQ(shown(*clock, {"hours", "minutes", "seconds"}), (Texts{"01", "02", "04"}));
    clock->stopCountdown();
    loop().advance(5000);
    EXPECT_EQ(shown(*clock, {"hours", "minutes", "seconds"}), (Texts{"01", "02", "04"}));

    // Takes back the jump, because the next start reads the server's time again.
    TimeUtil::setServerTime(DAILY_BONUS_TEXTS_AND_CLOCKS_NOW);
    clock->startCountdown(DAILY_BONUS_TEXTS_AND_CLOCKS_NOW + 25 * 3600);
    // The hours leave out full days: 25 h shows 01.
    EXPECT_EQ(shown(*clock, {"hours"}), (Texts{"01"}));
    // Started again while still running, with no stop in between. Two ticks then use up the two
    // seconds, and the clock stops by itself at zero.
    clock->startCountdown(DAILY_BONUS_TEXTS_AND_CLOCKS_NOW + 2);
    loop().advance(2000);
    EXPECT_EQ(shown(*clock, {"hours", "minutes", "seconds"}), (Texts{"00", "00", "00"}));
    EXPECT_FALSE(clock->isRunning());
    // With no time left the start writes the zeros and does not leave a timer running.
    clock->startCountdown(DAILY_BONUS_TEXTS_AND_CLOCKS_NOW);
    EXPECT_EQ(shown(*clock, {"hours", "minutes", "seconds"}), (Texts{"00", "00", "00"}));
    EXPECT_FALSE(clock->isRunning());
}

TEST_F(DailyBonusTextsAndClocksTest, TheExpiredClockReadsTheServerEveryTickForADay) {
    auto clock = DailyBonusTimerExpiredV2::create();
    // 2 days, 3 h, 4 min and 5 s, a different figure for each field, so swapped fields would be
    // noticed.
    const double late = 2 * 86400 + 3 * 3600 + 4 * 60 + 5;
    clock->startCount(DAILY_BONUS_TEXTS_AND_CLOCKS_NOW - late);
    EXPECT_EQ(shown(*clock, {"days", "hours", "minutes", "seconds"}), (Texts{"02", "03", "04", "05"}));
    loop().advance(1000);
    EXPECT_EQ(shown(*clock, {"seconds"}), (Texts{"06"}));
    // Each tick reads the server clock afresh.
    TimeUtil::setServerTime(DAILY_BONUS_TEXTS_AND_CLOCKS_NOW + 60);
    loop().advance(1000);
    // The deadline is now late + 61 s ago: 4 min 5 s plus 1 min 1 s gives 05 and 06.
    EXPECT_EQ(shown(*clock, {"minutes", "seconds"}), (Texts{"05", "06"}));
    // Together with the two seconds above this makes 86400 ticks, one day, after which the clock
    // stops itself.
    loop().advance(86398LL * 1000);
    EXPECT_FALSE(clock->isRunning());
    // The figures at the stop are saved rather than spelled out; what matters is that five more
    // seconds leave them as they are.
    const Texts stopped = shown(*clock, {"days", "hours", "minutes", "seconds"});
    loop().advance(5000);
    EXPECT_EQ(shown(*clock, {"days", "hours", "minutes", "seconds"}), stopped);
    // A deadline still ahead shows zeros, not negative figures.
    clock->startCount(TimeUtil::serverTime() + 100);
    EXPECT_EQ(shown(*clock, {"days", "hours", "minutes", "seconds"}), (Texts{"00", "00", "00", "00"}));
}

// Both clocks drawn with figures in them: every figure fits its field and the panel, and the
// picture shows the figures' colour; with QX_SCREENSHOT_DIR set the pictures are written there.
TEST_F(DailyBonusTextsAndClocksTest, TheClocksShowTheirFiguresInsideTheirPanels) {
    auto countdown = DailyBonusTimerCountdownV2::create();
    countdown->startCountdown(DAILY_BONUS_TEXTS_AND_CLOCKS_NOW + 3725);
    auto expired = DailyBonusTimerExpiredV2::create();
    // Twelve days, so that the days field is measured with two real digits and not with a padded
    // zero.
    expired->startCount(DAILY_BONUS_TEXTS_AND_CLOCKS_NOW - (12 * 86400 + 3 * 3600 + 4 * 60 + 5));
    // Plain pointers, valid because the two shared pointers above keep the clocks alive to the end
    // of the test.
    const std::pair<const char*, MovieClip*> clocks[] = {{"countdown", countdown.get()}, {"expired", expired.get()}};
    for (const auto& [name, clock] : clocks) {
        SCOPED_TRACE(name);
        const auto panel = clock->getChildByName("background");
        ASSERT_TRUE(panel);
        // Measured in the clock's own coordinates, like the fields below, so that the two boxes
        // can be compared.
        const auto box = panel->getBounds(clock);
        for (const char* figure : {"days", "hours", "minutes", "seconds"}) {
            auto field = std::dynamic_pointer_cast<TextField>(clock->getChildByName(figure));
            // Lets one loop serve both clocks, as they need not have the same fields.
            if (!field) continue;
            EXPECT_EQ(field->text().size(), 2u) << figure;
            EXPECT_LE(field->textWidth(), field->width()) << figure;
            const auto fieldBox = field->getBounds(clock);
            EXPECT_GE(fieldBox.x, box.x) << figure;
            EXPECT_LE(fieldBox.x + fieldBox.width, box.x + box.width) << figure;
        }
        // Rounded up to whole pixels, plus a margin of 10 on each side.
        const int width = static_cast<int>(std::ceil(box.width)) + 20, height = static_cast<int>(std::ceil(box.height)) + 20;
        auto bitmap = std::make_shared<BitmapData>(width, height, false, 0xFF20A7FC);
        // Moves the panel's top left corner to (10, 10): with box.x at -50 the shift is 60.
        bitmap->draw(*clock, Matrix(1, 0, 0, 1, 10 - box.x, 10 - box.y));
        test::savePicture(*bitmap, std::string("dailyBonus_") + name + ".png");
        test::expectColours(*bitmap, 4, std::string("dailyBonus_") + name, 2);
    }
}

TEST_F(DailyBonusTextsAndClocksTest, AClockTimerEndsWithTheClip) {
    auto clock = DailyBonusTimerCountdownV2::create();
    clock->startCountdown(DAILY_BONUS_TEXTS_AND_CLOCKS_NOW + 100);
    // Without a running timer the rest of the test would pass without proving anything.
    ASSERT_TRUE(clock->isRunning());
    // Drops the test's hold on the clock while its timer is still active, with 100 s to go; the
    // three seconds that follow would reach a timer that outlived it.
    clock.reset();
    loop().advance(3000);  // no tick runs on a destroyed clock
    SUCCEED();
}

}  // namespace
}  // namespace qx::test

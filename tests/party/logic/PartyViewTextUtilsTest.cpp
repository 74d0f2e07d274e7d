/*
 * Checks the texts that party views show for times, durations, ranks and rewards, along with the
 * reward colours and thumbnail frames. Some expectations are looked up by translation key, which
 * checks the choice of key and values; others are literal strings, which also fix the wording. The
 * results depend on shared state: the server time, the loop's timezone offset, the device profile
 * and the language. A test therefore sets these before the call that it checks, and the order of
 * those steps matters.
 */
#include "party/logic/PartyViewTextUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "party/PartyViewFixture.h"
#include "party/logic/PartyResource.h"
#include "party/logic/PartyViewColorUtils.h"
#include "platform/DeviceProfile.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

class PartyViewTextUtilsTest : public test::PartyViewFixture {
protected:
    // Looks the text up in the language that is current at the time of the call, so an expectation
    // for another language has to be built after the switch.
    static std::string text(const std::string& key, const Value& values = {}) {
        return TranslationManager::instance().getText(key, values);
    }
    // Seconds since the epoch of an hour of the local day of NOW, days later.
    double localTime(int daysLater, int hour) {
        // Shifts NOW into local time, cuts it down to a whole day and shifts it back, which gives
        // the moment of local midnight. At -300 minutes the offset is -18000 s, so local midnight
        // is 05:00 UTC and hour 20 is 01:00 UTC of the following day. Each day counts as 86400 s,
        // which fits a fixed offset.
        const double offset = loop().timezoneOffsetMinutes() * 60.0;
        const double midnight = std::floor((NOW + offset) / 86400) * 86400 - offset;
        return midnight + daysLater * 86400.0 + hour * 3600.0;
    }
};

TEST_F(PartyViewTextUtilsTest, SpansGiveTheLargestTwoUnitsWhicheverSideOfNowTheyLie) {
    struct Case {
        double span;
        const char* key;
        Value values;
    };
    // The spans sit just above or below a change of unit. 90001 s is 1 day, 1 hour and 1 second,
    // and the second is dropped. Exactly 3600 s already reads in hours and keeps its 0 minutes,
    // while 59.9 s is cut to 59 and does not round up to a minute.
    const std::vector<Case> cases = {
        {86400 + 3600 + 1, "PARTY_DAYS_AND_HOURS_ABBREV", Value::object({{"days", 1}, {"hours", 1}})},
        {3600 + 60 + 1, "PARTY_HOURS_AND_MINUTES_ABBREV", Value::object({{"hours", 1}, {"minutes", 1}})},
        {61, "PARTY_MINUTES_AND_SECONDS_ABBREV", Value::object({{"numMin", 1}, {"numSec", 1}})},
        {59, "PARTY_SECONDS_ABBREV", Value::object({{"num", 59}})},
        {3600, "PARTY_HOURS_AND_MINUTES_ABBREV", Value::object({{"hours", 1}, {"minutes", 0}})},
        {59.9, "PARTY_SECONDS_ABBREV", Value::object({{"num", 59}})},
        {0, "PARTY_SECONDS_ABBREV", Value::object({{"num", 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span);
        const std::string expected = text(c.key, c.values);
        EXPECT_EQ(PartyViewTextUtils::getTimeDiffString(NOW + c.span), expected);
        // A moment in the past gives the same text as one equally far ahead, so the text alone
        // does not tell which side of now it lies on.
        EXPECT_EQ(PartyViewTextUtils::getTimeDiffString(NOW - c.span), expected);
    }
    EXPECT_EQ(PartyViewTextUtils::getTimeDiffString(NOW - 5), PartyViewTextUtils::getTimeDiffString(NOW + 5));
    // From here on literal texts fix the English wording, which the lookups by key above would not
    // notice changing.
    EXPECT_EQ(PartyViewTextUtils::getTimeDiffString(NOW + 86400 + 3600 + 1), "1d 1h");
    EXPECT_EQ(PartyViewTextUtils::getTimeLeftString(NOW + 61), "1m 1s left");
    EXPECT_EQ(PartyViewTextUtils::getStartTimeString(NOW + 59), "Starts in 59s");
}

TEST_F(PartyViewTextUtilsTest, TheTimeDescriptionFollowsThePartysState) {
    // Four phases follow from these times: coming until 120, running until 3720, waiting for
    // results until 4020, and complete after that.
    auto p = party("p1", Value::object({{"startTime", NOW + 120}, {"endTime", NOW + 3720}, {"completeTime", NOW + 4020}}));
    EXPECT_EQ(PartyViewTextUtils::getTimeDescription(*p), PartyViewTextUtils::getStartTimeString(NOW + 120));
    // 3720 - 720 leaves 3000 s, which is 50 minutes and 0 seconds.
    TimeUtil::setServerTime(NOW + 720);
    EXPECT_EQ(PartyViewTextUtils::getTimeDescription(*p), text("PARTY_TIME_LEFT", Value::object({{"timeAbbrev", "50m 0s"}})));
    // 80 s after the end and 220 s before the complete time: waiting for the results already reads
    // as closed, and the text stays the same once they are due.
    TimeUtil::setServerTime(NOW + 3800);
    EXPECT_EQ(PartyViewTextUtils::getTimeDescription(*p), text("PARTY_CLOSED_TITLE"));
    TimeUtil::setServerTime(NOW + 5000);
    EXPECT_EQ(PartyViewTextUtils::getTimeDescription(*p), text("PARTY_CLOSED_TITLE"));
}

TEST_F(PartyViewTextUtilsTest, AComingPartyReadsTodayTomorrowOrItsWeekdayInLocalTime) {
    loop().setTimezoneOffsetMinutes(-300);  // NOW is 17:13 local time
    struct Case {
        int days;
        int hour;
        const char* expected;
    };
    // The calendar day decides, not the distance from NOW. 9:00 the next morning is less than 16
    // hours away and still reads as tomorrow, and the midnight that began this day is more than 17
    // hours past and still reads as today. Hour 0 is written as 12am.
    for (const Case& c : {Case{0, 20, "Today at 8pm"}, Case{1, 9, "Tomorrow at 9am"}, Case{0, 0, "Today at 12am"}}) {
        SCOPED_TRACE(c.expected);
        auto p = party("p1", Value::object({{"startTime", localTime(c.days, c.hour)}, {"endTime", localTime(c.days, c.hour) + 3600}}));
        EXPECT_EQ(PartyViewTextUtils::getUpcomingText(*p), c.expected);
    }
    // A week later falls on the same weekday: its name, not today.
    auto week = party("p2", Value::object({{"startTime", localTime(7, 20)}, {"endTime", localTime(7, 21)}}));
    EXPECT_EQ(PartyViewTextUtils::getUpcomingText(*week), "Tuesday at 8pm");
    EXPECT_EQ(PartyViewTextUtils::getUpcomingText(*week),
              text("PARTY_UPCOMING_TIME_DAY_NAME", Value::object({{"day", "Tuesday"}, {"time", "8pm"}})));
    // Two hours east of UTC NOW is already Wednesday, and 23:00 that day is today.
    loop().setTimezoneOffsetMinutes(120);
    // 23:00 here is 21:00 UTC on Wednesday, while NOW is 22:13 UTC on Tuesday. Comparing UTC days
    // would make this tomorrow.
    auto late = party("p3", Value::object({{"startTime", localTime(0, 23)}, {"endTime", localTime(0, 23) + 60}}));
    EXPECT_EQ(PartyViewTextUtils::getUpcomingText(*late), "Today at 11pm");

    // The start of week was worked out at this offset. Read at +120 minutes, its 20:00 would be
    // 3:00 of the next day.
    loop().setTimezoneOffsetMinutes(-300);
    useLanguage("de");
    // The weekday is translated, but the hour stays 8pm, because the language changed and the
    // device's region did not.
    EXPECT_EQ(PartyViewTextUtils::getUpcomingText(*week),
              text("PARTY_UPCOMING_TIME_DAY_NAME", Value::object({{"day", "Dienstag"}, {"time", "8pm"}})));
}

// The hour is written by the clock of the device's region, in the language's words.
TEST_F(PartyViewTextUtilsTest, AComingPartysHourFollowsTheDeviceRegionsClock) {
    // The offset has to be set before localTime() is called, as that computes its moments from it.
    loop().setTimezoneOffsetMinutes(-300);
    // The mixed pairs are the telling ones: fr-FR with English gives English words around 20:00,
    // and en-US with French gives French words around 8pm. The region also picks the separator, a
    // dot for id-ID.
    const struct {
        const char* deviceLocale;
        const char* language;
        const char* expected;
    } cases[] = {
        {"fr-FR", "fr", "Aujourd'hui à 20:00"}, {"it-IT", "it", "Oggi alle 20:00"},
        {"id-ID", "id", "Hari ini pukul 20.00"}, {"ru-RU", "ru", "Сегодня в 20:00"},
        {"fr-FR", "en", "Today at 20:00"},      {"en-GB", "en", "Today at 20:00"},
        {"en-US", "fr", "Aujourd'hui à 8pm"},   {"en-US", "en", "Today at 8pm"},
    };
    auto p = party("p1", Value::object({{"startTime", localTime(0, 20)}, {"endTime", localTime(0, 21)}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.deviceLocale) + " " + c.language);
        DeviceProfile profile = DeviceProfile::named("android");
        profile.locale = c.deviceLocale;
        // The scope needs a name to last until the end of this pass; an unnamed temporary would be
        // gone before the text is built.
        const DeviceProfileScope device(profile);
        useLanguage(c.language);
        EXPECT_EQ(PartyViewTextUtils::getUpcomingText(*p), c.expected);
    }
}

TEST_F(PartyViewTextUtilsTest, DurationsInWholeDaysHoursOrMinutes) {
    struct Case {
        double seconds;
        const char* key;
        const char* name;
        int count;
    };
    // A duration is given in one unit only, rounded down: 86399 s is 23 hours and 3599 s is 59
    // minutes. Below a minute it reads 0 minutes, with no switch to seconds. The minutes text
    // takes its number under another name than the days and hours texts.
    for (const Case& c : {Case{86400 * 2, "PARTY_DAYS_ABBREV", "num", 2}, Case{86400 - 1, "PARTY_HOURS_ABBREV", "num", 23},
                          Case{3599, "PARTY_MINUTES_ABBREV", "minutes", 59}, Case{59, "PARTY_MINUTES_ABBREV", "minutes", 0}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(PartyViewTextUtils::getPartyDurationString(c.seconds), text(c.key, Value::object({{c.name, c.count}})));
    }
    EXPECT_EQ(PartyViewTextUtils::getPartyDurationString(3599), "59m");
}

TEST_F(PartyViewTextUtilsTest, AnswerTimesInTheLocalesNumbersAlsoAfterALanguageChange) {
    // The time comes in milliseconds and is shown in seconds with one decimal. The number is
    // formatted before it goes into the text, so it is passed as a string here.
    EXPECT_EQ(PartyViewTextUtils::getAnswerTimeText(1500), text("PARTY_SECONDS_ABBREV", Value::object({{"num", "1.5"}})));
    EXPECT_EQ(PartyViewTextUtils::getAnswerTimeText(1500), "1.5s");
    // The decimal is kept even when it is 0.
    EXPECT_EQ(PartyViewTextUtils::getAnswerTimeText(10000), "10.0s");
    useLanguage("de");
    // The decimal separator follows the new language on the very next call, so a number format
    // kept from before the switch would fail here.
    EXPECT_EQ(PartyViewTextUtils::getAnswerTimeText(1500), text("PARTY_SECONDS_ABBREV", Value::object({{"num", "1,5"}})));
    useLanguage("en");
    // 1.25 lies exactly between two results and goes up to 1.3; rounding halves to even would give
    // 1.2.
    EXPECT_EQ(PartyViewTextUtils::getAnswerTimeText(1250), "1.3s");
}

TEST_F(PartyViewTextUtilsTest, OrdinalsInEnglishAndTheRankTextElsewhere) {
    struct Case {
        int number;
        const char* text;
    };
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3, and so do 111 and 112. The last two
    // digits therefore have to be checked before the last one: 101 is back to "st".
    for (const Case& c : {Case{1, "1st"}, Case{2, "2nd"}, Case{3, "3rd"}, Case{4, "4th"}, Case{11, "11th"}, Case{12, "12th"},
                          Case{13, "13th"}, Case{21, "21st"}, Case{22, "22nd"}, Case{23, "23rd"}, Case{101, "101st"},
                          Case{111, "111th"}, Case{112, "112th"}, Case{1000, "1000th"}}) {
        EXPECT_EQ(PartyViewTextUtils::getTranslatedOrdinal(c.number), c.text);
    }
    // Elsewhere each language's own ranks: French "1er" but "2e" and "21e".
    const struct {
        const char* language;
        const char* first;
        const char* second;
        const char* twentyFirst;
    } languages[] = {
        {"fr", "1er", "2e", "21e"},    {"de", "1.", "2.", "21."},     {"es", "1.º", "2.º", "21.º"},
        {"it", "1°", "2°", "21°"},     {"pt", "1º", "2º", "21º"},     {"nl", "1e", "2e", "21e"},
        {"id", "ke-1", "ke-2", "ke-21"}, {"ru", "1-й", "2-й", "21-й"}, {"zh", "第1名", "第2名", "第21名"},
    };
    for (const auto& l : languages) {
        useLanguage(l.language);
        EXPECT_EQ(PartyViewTextUtils::getTranslatedOrdinal(1), l.first) << l.language;
        EXPECT_EQ(PartyViewTextUtils::getTranslatedOrdinal(2), l.second) << l.language;
        EXPECT_EQ(PartyViewTextUtils::getTranslatedOrdinal(21), l.twentyFirst) << l.language;
    }
}

TEST_F(PartyViewTextUtilsTest, PolishRewardTextsHaveAFormForTwoToFour) {
    settings.setLanguage("pl");
    // 1 has its own form. 2 to 4 share one, and so does 22, which ends in 2. 12 ends in 2 as well
    // but takes the form of 5 and 25, so the last digit alone does not decide.
    const std::pair<PartyResource, const char*> cases[] = {
        {PartyResource("tickets", 1), "1 bilet"},          {PartyResource("tickets", 2), "2 bilety"},
        {PartyResource("tickets", 5), "5 biletów"},        {PartyResource("tickets", 22), "22 bilety"},
        {PartyResource("tickets", 12), "12 biletów"},      {PartyResource("powerUps", 3), "3 wzmocnienia"},
        {PartyResource("powerUps", 25), "25 wzmocnień"},   {PartyResource("badge", 4, "rock"), "4 odznaki"},
        {PartyResource("badge", 5, "rock"), "5 odznak"},   {PartyResource("coins", 2), "2 monety"},
        {PartyResource("coins", 500), "500 monet"},
    };
    for (const auto& [resource, expected] : cases) EXPECT_EQ(PartyViewTextUtils::getResourceText(resource), expected);
    settings.setLanguage("en");
}

TEST_F(PartyViewTextUtilsTest, RewardTextsBySingularAndPlural) {
    struct Case {
        PartyResource resource;
        const char* key;
        int num;
    };
    // Each kind is tried with 1 and with more than 1. The XP bonus is the one kind here that uses
    // the same key for both.
    const std::vector<Case> cases = {
        {PartyResource("coins", 1), "PARTY_NUM_COINS_ONE", 1},     {PartyResource("coins", 2), "PARTY_NUM_COINS", 2},
        {PartyResource("powerUps", 1), "PARTY_NUM_POWERUPS_ONE", 1}, {PartyResource("powerUps", 5), "PARTY_NUM_POWERUPS", 5},
        {PartyResource("tickets", 1), "PARTY_NUM_TICKETS_ONE", 1}, {PartyResource("tickets", 3), "PARTY_NUM_TICKETS", 3},
        {PartyResource("vipDays", 1), "PARTY_NUM_DAYS_VIP_ONE", 1}, {PartyResource("vipDays", 7), "PARTY_NUM_DAYS_VIP", 7},
        {PartyResource("xpBonus", 1), "PARTY_NUM_BONUS_XP", 1},    {PartyResource("xpBonus", 50), "PARTY_NUM_BONUS_XP", 50},
        {PartyResource("badge", 1, "rock"), "PARTY_NUM_BADGES_ONE", 1}, {PartyResource("badge", 3, "rock"), "PARTY_NUM_BADGES", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(PartyViewTextUtils::getResourceText(c.resource), text(c.key, Value::object({{"num", c.num}})));
    }
    EXPECT_EQ(PartyViewTextUtils::getResourceText(PartyResource("coins", 500)), "500 coins");
    // A kind without a text reads as the amount, a blank and the kind.
    EXPECT_EQ(PartyViewTextUtils::getResourceText(PartyResource("none", 3)), "3 none");
}

TEST_F(PartyViewTextUtilsTest, RewardsGoIntoAFieldAsColouredHtmlAndTheThumbnailTakesTheirFrame) {
    auto field = std::make_shared<TextField>();
    field->setWidth(400);
    field->setHeight(60);
    // Called with one reward and no further arguments, the text takes the default colour. text()
    // gives back the visible characters without the HTML, and the colour is read from the first
    // character.
    PartyViewTextUtils::setTranslatedRewardsText(field, PartyResource("coins", 500));
    EXPECT_EQ(field->text(), "500 coins");
    EXPECT_EQ(field->getTextFormat(0, 1).color, 0xFEE93Bu);
    const PartyResource tickets("tickets", 1);
    // A second reward is optional and passed by pointer; it is joined to the first with a plus
    // sign. The false at the end selects the other colour.
    PartyViewTextUtils::setTranslatedRewardsText(field, PartyResource("coins", 500), &tickets, false);
    EXPECT_EQ(field->text(), "500 coins + 1 ticket");
    EXPECT_EQ(field->getTextFormat(0, 1).color, 0xFC6420u);

    auto thumb = ClipLibrary::instance().create("partyRound_RewardIcon");
    // Makes sure that the clip has this frame, so that the label checked below can be reached at
    // all.
    ASSERT_TRUE(thumb->frameOfLabel("tickets"));
    // With a field given, the reward's text is written along with the frame change, and it
    // replaces what the field held.
    PartyViewTextUtils::displayResourceThumbnail(tickets, thumb, field);
    EXPECT_EQ(thumb->currentFrameLabel(), "tickets");
    EXPECT_EQ(field->text(), "1 ticket");
    // A kind the clip has no frame for leaves it where it is.
    PartyViewTextUtils::displayResourceThumbnail(PartyResource("gems", 2), thumb);
    EXPECT_EQ(thumb->currentFrameLabel(), "tickets");
}

TEST(PartyViewColorUtilsTest, RankColoursGoldSilverBronzeThenGreen) {
    // The entries run from rank 1 at index 0; ranks 4 and 5 share the green.
    EXPECT_EQ(PartyViewColorUtils::RANK_COLORS,
              (std::array<std::uint32_t, 5>{0xFECE37, 0xB0ABB1, 0xF68443, 0x23DB93, 0x23DB93}));
    // Ties two constants of different classes together, so that changing one without the other
    // fails here.
    EXPECT_EQ(PartyViewColorUtils::BGCOLOR_BLUE, Party::DEFAULT_COLOR);
}

}  // namespace
}  // namespace qx

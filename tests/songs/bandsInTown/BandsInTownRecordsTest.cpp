/*
 * Builds concert records and search results directly from JSON, with no request or screen, and
 * checks what their getters return for normal, odd and absent data. The common rule is that absent
 * data gives an empty text, an empty record or a null pointer at the end of a list.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/value/Json.h"
#include "platform/Loop.h"
#include "songs/bandsInTown/BandsInTownEventData.h"
#include "songs/bandsInTown/BandsInTownSearchResults.h"

namespace qx::test {
namespace {

// The result is unwrapped without a check, so the text passed in has to be valid JSON.
Value parse(const std::string& text) { return Json::parse(text).value(); }

TEST(BandsInTownRecordsTest, FieldsReadTextsWrappedTextsAndNothing) {
    const BandsInTownEventData concert(parse(
        R"({"id":"7","title":{"$t":"Live"},"ticket_url":null,"description":{"other":1},"venue":{"name":"Hall","latitude":51.5}})"));
    EXPECT_EQ(concert.id(), "7");
    EXPECT_EQ(concert.title(), "Live") << "a text wrapped under $t";
    EXPECT_EQ(concert.ticketURL(), "") << "null";
    EXPECT_EQ(concert.ticketStatus(), "") << "missing";
    EXPECT_EQ(concert.description(), "") << "an object without $t";
    EXPECT_EQ(concert.venue()->name(), "Hall");
    EXPECT_EQ(concert.venue()->city(), "");
    // A number in the JSON comes out as text, 51.5 as "51.5".
    EXPECT_EQ(concert.venue()->latitude(), "51.5");
    // Even a record made from nothing has a venue to call through, so callers need no null check
    // before reading a field.
    EXPECT_EQ(BandsInTownEventData().venue()->country(), "") << "a record of nothing";
}

TEST(BandsInTownRecordsTest, DatesShowTheConcertsLocalTimeInEnglish) {
    // Gives the test a loop of its own; Loop::current() below needs one for the time zone.
    LoopScope scope;
    struct Case {
        const char* datetime;
        int timezoneMinutes;
        const char* shown;
    };
    // The first three cases differ only in the time zone and show the same 8:00 PM, so the time is
    // never shifted, not even when it ends in Z. An hour of 24 is shown as 11:00 PM of the same
    // day. Text around a date is skipped, and text without a date is shown unchanged.
    const Case cases[] = {
        {"2016-07-04T20:00:00", 0, "July 04, 8:00 PM"},
        {"2016-07-04T20:00:00", 120, "July 04, 8:00 PM"},
        {"2016-07-04T20:00:00", -300, "July 04, 8:00 PM"},
        {"2016-07-04T24:00:60", 0, "July 04, 11:00 PM"},
        {"at 2016-01-09T09:05:00Z", 60, "January 09, 9:05 AM"},
        {"soon", 0, "soon"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datetime);
        Loop::current().setTimezoneOffsetMinutes(c.timezoneMinutes);
        const BandsInTownEventData concert(Value::object({{"datetime", c.datetime}, {"on_sale_datetime", c.datetime}}));
        EXPECT_EQ(concert.getDatetime(std::string(BandsInTownAbstractData::DISPLAY_DATE_PATTERN)), c.shown);
        EXPECT_EQ(concert.getOnSaleDateTime(std::string(BandsInTownAbstractData::DISPLAY_DATE_PATTERN)), c.shown);
        EXPECT_EQ(concert.getDatetime(), c.datetime) << "as received without a pattern";
    }
}

TEST(BandsInTownRecordsTest, TheArtistIteratorStartsBeforeTheFirstArtist) {
    const BandsInTownEventData concert(parse(R"({"artists":[{"name":"A"},{"name":"B"}]})"));
    auto artists = concert.artists();
    ASSERT_EQ(artists->count(), 2);
    ASSERT_TRUE(artists->next());
    // Each call to artists() gives a new iterator with its own position. This one starts again at
    // A, while the iterator above has passed A and goes on to B.
    EXPECT_EQ(concert.artists()->next()->name(), "A");
    EXPECT_EQ(artists->next()->name(), "B");
    EXPECT_EQ(artists->next(), nullptr);
    // last and first work even after next has run off the end.
    EXPECT_EQ(artists->last()->name(), "B");
    EXPECT_EQ(artists->first()->name(), "A");
    EXPECT_EQ(artists->getAt(2), nullptr);
    EXPECT_EQ(artists->getAt(-1), nullptr);
    EXPECT_EQ(BandsInTownEventData().artists()->count(), 0);
}

TEST(BandsInTownRecordsTest, SearchResultsHoldOneConcertOrNone) {
    EXPECT_EQ(BandsInTownSearchResults().count(), 0);
    // A null Value means no concert, the same as no argument at all.
    EXPECT_EQ(BandsInTownSearchResults(Value()).getResultAt(0), nullptr);
    const BandsInTownSearchResults one(Value::object({{"id", "1"}}));
    EXPECT_EQ(one.count(), 1);
    ASSERT_NE(one.getResultAt(0), nullptr);
    EXPECT_EQ(one.getResultAt(0)->id(), "1");
    EXPECT_EQ(one.getResultAt(1), nullptr);
}

}  // namespace
}  // namespace qx::test

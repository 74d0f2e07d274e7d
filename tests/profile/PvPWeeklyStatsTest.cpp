/*
 * Checks how one week's JSON becomes scores and two playlist lists, one for each side. The cases
 * cover ordering and filtering of the lists, conversion of loosely typed counts, and weeks with
 * missing or null data. Everything is built from JSON text, so numbers and digit strings take the
 * same path.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "profile/PvPWeeklyStats.h"

namespace qx {
namespace {

// Reduces playlists to name and count pairs, which gtest can compare and print.
std::vector<std::pair<std::string, int>> listed(const std::vector<ChosenPlaylist>& playlists) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& p : playlists) out.emplace_back(p.getName(), p.count);
    return out;
}

PvPWeeklyStats week(const std::string& json) { return PvPWeeklyStats(Json::parse(json).getRight()); }

TEST(PvPWeeklyStatsTest, SidesListTheirChosenPlaylistsMostChosenFirst) {
    const PvPWeeklyStats stats = week(R"({"weekId":7,"userScore":4,"opponentScore":9,"playlistsPlayed":{
        "p1":{"name":"Rock","user":9,"opponent":0},
        "p2":{"name":"Pop","user":"10","opponent":3},
        "p3":{"name":"Jazz","user":2}}})");
    // Pop's "10" is text, yet it must sort above 9; compared as strings, "10" would come after
    // "9".
    EXPECT_EQ(listed(stats.getUserPlaylists()), (std::vector<std::pair<std::string, int>>{{"Pop", 10}, {"Rock", 9}, {"Jazz", 2}}));
    // Rock's count of 0 and Jazz's missing count both keep a playlist off the opponent's list.
    EXPECT_EQ(listed(stats.getOpponentPlaylists()), (std::vector<std::pair<std::string, int>>{{"Pop", 3}}));
    EXPECT_EQ(stats.weekId(), 7);
    EXPECT_EQ(stats.getMinScore(), 4);
    EXPECT_EQ(stats.getMaxScore(), 9);
    // The raw playlists still hold p3, although only one side chose it.
    EXPECT_TRUE(stats.getRawPlaylists().has("p3"));
}

TEST(PvPWeeklyStatsTest, CountsAreWholeNumbersFromNumbersOrDigits) {
    struct Case {
        const char* count;
        int expected;
    };
    // Fractions are cut, not rounded: 12.9 gives 12. Text without digits, null and booleans give
    // 0, and values beyond the int range stop at its limits.
    for (const Case& c : {Case{"12", 12}, Case{"\"12\"", 12}, Case{"12.9", 12}, Case{"\"7.5\"", 7}, Case{"\"abc\"", 0},
                          Case{"null", 0}, Case{"true", 0}, Case{"1e12", 2147483647}, Case{"-1e12", -2147483648}}) {
        EXPECT_EQ(PvPWeeklyStats::countOf(Json::parse(c.count).getRight()), c.expected) << c.count;
    }
    const PvPWeeklyStats text = week(R"({"playlistsPlayed":{"a":{"name":"A","user":"12"}}})");
    const PvPWeeklyStats number = week(R"({"playlistsPlayed":{"a":{"name":"A","user":12}}})");
    EXPECT_EQ(listed(text.getUserPlaylists()), listed(number.getUserPlaylists()));
}

TEST(PvPWeeklyStatsTest, AnEmptyWeekHasZerosAndNoPlaylists) {
    for (const char* json : {R"({})", R"({"playlistsPlayed":{}})", R"({"playlistsPlayed":null,"opponentScore":4,"userScore":4})"}) {
        const PvPWeeklyStats stats = week(json);
        EXPECT_TRUE(stats.getUserPlaylists().empty() && stats.getOpponentPlaylists().empty()) << json;
        // Equal scores satisfy this at 0 and 0 as well as at 4 and 4, so the zero default is
        // checked separately after the loop.
        EXPECT_EQ(stats.getMinScore(), stats.getMaxScore()) << json;
    }
    EXPECT_EQ(week("{}").getUserScore(), 0);
}

}  // namespace
}  // namespace qx

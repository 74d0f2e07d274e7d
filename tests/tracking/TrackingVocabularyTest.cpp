/*
 * Pins the tracking texts and defaults that other code depends on. Compile-time checks keep
 * outside code from building new instances of the value classes from text, and the tests compare
 * constants with their exact wire spelling. The last test covers how a game move is written as
 * JSON and what a page context holds when given a game id alone.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "core/value/Json.h"
#include "tracking/GameMoveTrack.h"
#include "tracking/PageNameTrack.h"
#include "tracking/PageViewTrackingContext.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/PvpSourceTracking.h"
#include "tracking/RewardedVideoActionType.h"
#include "tracking/RewardedVideoType.h"
#include "tracking/TrackingStatus.h"

namespace qx {
namespace {

// The value classes are closed sets: their constants are the only instances.
static_assert(!std::is_constructible_v<TrackingStatus, std::string_view>);
// Checked separately from string_view, because a string_view does not convert to const char* and a
// constructor taking one would go unnoticed. A private constructor also counts as not
// constructible here.
static_assert(!std::is_constructible_v<TrackingStatus, const char*>);
static_assert(!std::is_constructible_v<PromoTypeTracking, std::string_view>);
static_assert(!std::is_constructible_v<PvpSourceTracking, std::string_view>);
static_assert(!std::is_constructible_v<RewardedVideoType, std::string_view>);
static_assert(!std::is_constructible_v<RewardedVideoActionType, std::string_view>);

// Several texts cannot be worked out from the constant's name: POPUP is sent as "overlay" and
// PLAYLIST_PROMOTION as "4thslot". Spelling and letter case must therefore stay as they are when a
// constant is renamed.
TEST(TrackingVocabularyTest, TextsGoOutExactlyAsWritten) {
    EXPECT_EQ(PromoTypeTracking::POPUP.toString(), "overlay");
    EXPECT_EQ(PromoTypeTracking::PLAYLIST_PROMOTION.toString(), "4thslot");
    EXPECT_EQ(PvpSourceTracking::BEST_MATCH.toString(), "bestMatch");
    EXPECT_EQ(RewardedVideoType::POWER_UP_OFFER.toString(), "power_up_offer");
    EXPECT_EQ(RewardedVideoActionType::LOAD_TIMEOUT.toString(), "load_timeout");
    EXPECT_EQ(TrackingStatus::FAILURE_TIMEOUT.toString(), "failure_timeout");
    EXPECT_EQ(TrackingStatus::SUCCESS.valueOf(), "success");
    EXPECT_TRUE(TrackingStatus::SUCCESS == TrackingStatus::SUCCESS);
    EXPECT_FALSE(TrackingStatus::SUCCESS == TrackingStatus::FAILURE_ERROR);

    EXPECT_EQ(PageNameTrack::ITUNES, "iTunes");
    EXPECT_EQ(PageNameTrack::NOT_SIGNED_IN_FB, "not signed in FB");
    EXPECT_EQ(PageNameTrack::TOO_MANY_CHALLENGES_VIP, "too many challenges VIP");
    EXPECT_EQ(PageNameTrack::OPPONENT_PROFILE, "opponentProfileScreen");
    EXPECT_EQ(PageNameTrack::PROMO_CONFIRM_POPUP, "212 promo confirm popup");
    EXPECT_EQ(PageNameTrack::VIP_PROMO, "vip 2.12 promo");
    EXPECT_EQ(PageNameTrack::FTUE_VIP_OFFER_INTERSTITIAL, "ftue vip offer interstitial");
}

TEST(TrackingVocabularyTest, GameMoveRecordAndPageContextDefaults) {
    // The boolean is turned into a word: true is written as "right" and false as "wrong".
    const GameMoveTrack right(0, "s1", "artist", "Queen", true, 1234);
    const GameMoveTrack wrong(4, "s5", "title", "Bohemian Rhapsody", false, 9000);
    EXPECT_EQ(Json::stringify(right.toObject()),
              R"({"index":0,"songId":"s1","songType":"artist","songName":"Queen","result":"right","guessTime":1234})");
    EXPECT_EQ(wrong.result(), "wrong");
    EXPECT_EQ(wrong.index(), 4);

    // Leaving out the other arguments gives empty optionals, but the inbox count becomes -1, which
    // keeps an unset count apart from an inbox with 0 entries.
    const PageViewTrackingContext onlyGame("g1");
    EXPECT_EQ(onlyGame.gameId(), "g1");
    EXPECT_FALSE(onlyGame.tournamentId());
    EXPECT_EQ(onlyGame.inboxCount(), -1);
    EXPECT_FALSE(onlyGame.playlistId());
}

}  // namespace
}  // namespace qx

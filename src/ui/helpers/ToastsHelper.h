#pragma once

#include <cstdint>
#include <memory>

namespace qx {

class MovieClip;

// Whether a playlist-shop banner is due on the playlist choice, and which: try a new playlist
// on Mondays, the new releases on Thursdays, enough coins on other days; each kind at most once
// in six whole days, none until a day after the third challenge quiz.
class ToastsHelper {
public:
    static constexpr const char* TRY_NEW_PLAYLIST_BANNER = "TrySomethingNewBanner";
    static constexpr const char* NEW_RELEASES_BANNER = "NewPlaylistsBanner";
    static constexpr const char* ENOUGH_COINS_BANNER = "EnoughCoinsBanner";
    static constexpr std::int64_t SECONDS_PER_DAY = 86400;
    static constexpr std::int64_t DAYS_AFTER_THIRD_QUIZ = 1;
    static constexpr std::int64_t DAYS_BETWEEN_SHOWINGS = 6;
    static constexpr int ENOUGH_COINS = 400;
    static constexpr int NEW_RELEASE_COVERS = 4;
    static constexpr int MONDAY = 1;
    static constexpr int THURSDAY = 4;

    ToastsHelper() = delete;

    // The banner due now, already translated (and widened on tablets) and named by its class, or
    // null; the showing of a returned banner is recorded.
    static std::shared_ptr<MovieClip> shouldShowToast();
    // The local weekday of an epoch time, 0 for Sunday.
    static int localWeekday(std::int64_t epochSeconds);

private:
    static std::shared_ptr<MovieClip> buildTryNewPlaylistBanner();
    static std::shared_ptr<MovieClip> buildNewReleasesBanner();
    static std::shared_ptr<MovieClip> buildEnoughCoinsBanner();
    static void loadCovers(const std::shared_ptr<MovieClip>& banner);
};

}  // namespace qx

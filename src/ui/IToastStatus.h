#pragma once

#include <cstdint>

namespace qx {

// The status flags the playlist toasts read and set (times in epoch seconds, 0 when unset).
// The player's status service implements it and the game object installs it; until then no
// flag is set and setting does nothing.
class IToastStatus {
public:
    virtual ~IToastStatus() = default;

    // "fifthPvpQuizCompleted": when the player completed their third challenge quiz.
    virtual std::int64_t thirdPvpQuizCompleteTimestamp() = 0;
    // "flagToastTryNewPlaylist", "flagToastNewReleasesAvailable", "flagToastYouHaveEnoughCoins".
    virtual std::int64_t getToastTryNewPlaylist() = 0;
    virtual std::int64_t getToastNewReleasesAvailable() = 0;
    virtual std::int64_t getToastYouhaveEnoughCoins() = 0;
    // Each sets its flag to the current device time, on the device and with the server flags.
    virtual void setToastTryNewPlaylist() = 0;
    virtual void setToastNewReleasesAvailable() = 0;
    virtual void setToastYouhaveEnoughCoins() = 0;

    // The installed one; null before it exists.
    static IToastStatus* installed();
    // Installs it (nullptr removes it).
    static void install(IToastStatus* status);
};

}  // namespace qx

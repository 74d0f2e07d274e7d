#pragma once

#include "platform/InstalledSlot.h"

#include <cstdint>

namespace qx {

// The status flags the playlist toasts read and set (times in epoch seconds, 0 when unset).
// Without one installed, the toasts read and set the player's status flags
// (UserStatusService) themselves; tests install a double.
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
    static IToastStatus* installed() { return InstalledSlot<IToastStatus>::get(); }
    // Installs it (nullptr removes it).
    static void install(IToastStatus* status) { InstalledSlot<IToastStatus>::set(status); }
};

}  // namespace qx

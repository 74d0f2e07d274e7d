#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tracking/ITrackedSong.h"

namespace qx {

// A challenge or practice Question as the tracking facade reads it.
class ITrackedQuestion {
public:
    virtual ~ITrackedQuestion() = default;

    // The right song; null when the question has none.
    virtual std::shared_ptr<const ITrackedSong> getAnswerSong() const = 0;
    // "Artist" or "Song".
    virtual std::string getType() const = 0;
    // The right answer's position and the player's.
    virtual std::int32_t getAnswerPosition() const = 0;
    virtual std::int32_t getUserAnswerPosition() const = 0;
    // The player's answer time in milliseconds, -1 when the player didn't answer.
    virtual std::int32_t getUserAnswerTime() const = 0;
};

}  // namespace qx

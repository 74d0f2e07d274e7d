#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tracking/ITrackedQuiz.h"

namespace qx {

// A challenge's PvPStatus as the tracking facade reads it.
class ITrackedPvPStatus {
public:
    virtual ~ITrackedPvPStatus() = default;

    // The challenge's quiz; null when it has none yet.
    virtual std::shared_ptr<const ITrackedQuiz> getQuiz() const = 0;
    // The server's trackingId.
    virtual std::string getTrackingId() const = 0;
    virtual std::string getOpponentId() const = 0;
    // The server's kind of meeting (meetInfoType).
    virtual std::string getOrigin() const = 0;
    // The server's isNewChallenge.
    virtual bool isFirstChallenge() const = 0;
    // Weekly scores of the player and the opponent.
    virtual std::int32_t getUserScore() const = 0;
    virtual std::int32_t getOpponentScore() const = 0;
    // Total scores of the player and the opponent.
    virtual std::int32_t getGlobalUserScore() const = 0;
    virtual std::int32_t getGlobalOpponentScore() const = 0;
    // Whether the opponent is an influencer bot.
    virtual bool isInfluencerBot() const = 0;
    // Whether the opponent was met at random.
    virtual bool getIsRandomEncounter() const = 0;
};

}  // namespace qx

/*
 * Adapts a challenge status to the tracking interface by passing each read on to the held pointer.
 * Nothing is read at construction, so a caller gets what the status answers at the time of the
 * call. A null status is allowed and gives neutral answers: null, an empty string, false or 0.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pvp/PvPStatus.h"
#include "tracking/ITrackedPvPStatus.h"

namespace qx {

// A challenge as the tracking facade reads it.
class TrackedPvPStatus final : public ITrackedPvPStatus {
public:
    explicit TrackedPvPStatus(PvPStatusPtr status) : _status(std::move(status)) {}

    std::shared_ptr<const ITrackedQuiz> getQuiz() const override { return _status ? _status->getQuiz() : nullptr; }
    std::string getTrackingId() const override { return _status ? _status->getTrackingId() : std::string(); }
    std::string getOpponentId() const override { return _status ? _status->getOpponentId() : std::string(); }
    std::string getOrigin() const override { return _status ? _status->getOrigin() : std::string(); }
    bool isFirstChallenge() const override { return _status && _status->isFirstChallenge(); }
    // A missing status and a real score of 0 read the same here, so a caller cannot tell them
    // apart by score.
    std::int32_t getUserScore() const override { return _status ? _status->getUserScore() : 0; }
    std::int32_t getOpponentScore() const override { return _status ? _status->getOpponentScore() : 0; }
    std::int32_t getGlobalUserScore() const override { return _status ? _status->getGlobalUserScore() : 0; }
    std::int32_t getGlobalOpponentScore() const override { return _status ? _status->getGlobalOpponentScore() : 0; }
    bool isInfluencerBot() const override { return _status && _status->isInfluencerBot(); }
    bool getIsRandomEncounter() const override { return _status && _status->getIsRandomEncounter(); }

private:
    PvPStatusPtr _status;
};

}  // namespace qx

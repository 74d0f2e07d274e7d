#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class WeeklyResetData;
using WeeklyResetDataPtr = std::shared_ptr<WeeklyResetData>;

// The last weekly reset of the player's tournament, as the server reported it; read-only.
class WeeklyResetData : public Object {
public:
    WeeklyResetData(int lastResetWeekId, double nextClaimDate, int numOpponents, int numMatches,
                    std::vector<std::string> wonAgainstOpponentIds)
        : _lastResetWeekId(lastResetWeekId),
          _nextClaimDate(nextClaimDate),
          _numOpponents(numOpponents),
          _numMatches(numMatches),
          _wonAgainstOpponentIds(std::move(wonAgainstOpponentIds)) {}

    // From the reply keys `lastResetWeekId`, `nextClaimDate`, `numOpponents`, `numMatches` and
    // `wonAgainstOpponentIds`.
    static WeeklyResetDataPtr fromReply(const Value& reply);

    // ISO week-year × 100 + week of the reset.
    int lastResetWeekId() const { return _lastResetWeekId; }
    // When the reset can be claimed, epoch seconds.
    double nextClaimDate() const { return _nextClaimDate; }
    int numOpponents() const { return _numOpponents; }
    int numMatches() const { return _numMatches; }
    const std::vector<std::string>& wonAgainstOpponentIds() const { return _wonAgainstOpponentIds; }

private:
    int _lastResetWeekId;
    double _nextClaimDate;
    int _numOpponents;
    int _numMatches;
    std::vector<std::string> _wonAgainstOpponentIds;
};

}  // namespace qx

#pragma once

#include <cstdint>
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
    WeeklyResetData(std::uint32_t lastResetWeekId, std::int64_t nextClaimDate, std::uint32_t numOpponents,
                    std::uint32_t numMatches, std::vector<std::string> wonAgainstOpponentIds)
        : _lastResetWeekId(lastResetWeekId),
          _nextClaimDate(nextClaimDate),
          _numOpponents(numOpponents),
          _numMatches(numMatches),
          _wonAgainstOpponentIds(std::move(wonAgainstOpponentIds)) {}

    // From the reply keys `lastResetWeekId`, `nextClaimDate`, `numOpponents`, `numMatches` and
    // `wonAgainstOpponentIds`: counts as unsigned 32-bit numbers with fractions cut, 0 and an
    // empty list when absent.
    static WeeklyResetDataPtr fromReply(const Value& reply);

    // ISO week-year × 100 + week of the reset.
    std::uint32_t lastResetWeekId() const { return _lastResetWeekId; }
    // The next claim date as the server sends it (a time: 64 bits).
    std::int64_t nextClaimDate() const { return _nextClaimDate; }
    // Opponents played over the week.
    std::uint32_t numOpponents() const { return _numOpponents; }
    // Games played over the week.
    std::uint32_t numMatches() const { return _numMatches; }
    // The opponents beaten over the week.
    const std::vector<std::string>& wonAgainstOpponentIds() const { return _wonAgainstOpponentIds; }

private:
    std::uint32_t _lastResetWeekId;
    std::int64_t _nextClaimDate;
    std::uint32_t _numOpponents;
    std::uint32_t _numMatches;
    std::vector<std::string> _wonAgainstOpponentIds;
};

}  // namespace qx

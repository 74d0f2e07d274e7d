#include "results/WeeklyResetData.h"

#include <cmath>

namespace qx {
namespace {

// A whole number of the reply, fractions cut; 0 when out of the 64-bit range.
std::int64_t whole(const Value& value) {
    const double number = std::trunc(value.toNumber());
    return std::isfinite(number) && std::fabs(number) < 9.2e18 ? static_cast<std::int64_t>(number) : 0;
}

// A count of the reply, wrapped to 32 bits as an unsigned field takes it.
std::uint32_t count(const Value& value) { return static_cast<std::uint32_t>(whole(value)); }

}  // namespace

WeeklyResetDataPtr WeeklyResetData::fromReply(const Value& reply) {
    std::vector<std::string> won;
    if (const Value::List* ids = reply.get("wonAgainstOpponentIds").asList())
        for (const Value& id : *ids) won.push_back(id.toText());
    return std::make_shared<WeeklyResetData>(count(reply.get("lastResetWeekId")), whole(reply.get("nextClaimDate")),
                                             count(reply.get("numOpponents")), count(reply.get("numMatches")),
                                             std::move(won));
}

}  // namespace qx

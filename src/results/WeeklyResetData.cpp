#include "results/WeeklyResetData.h"

namespace qx {

WeeklyResetDataPtr WeeklyResetData::fromReply(const Value& reply) {
    std::vector<std::string> won;
    if (const Value::List* ids = reply.get("wonAgainstOpponentIds").asList())
        for (const Value& id : *ids) won.push_back(id.toText());
    return std::make_shared<WeeklyResetData>(static_cast<int>(reply.get("lastResetWeekId").toInt()),
                                             reply.get("nextClaimDate").toNumber(),
                                             static_cast<int>(reply.get("numOpponents").toInt()),
                                             static_cast<int>(reply.get("numMatches").toInt()), std::move(won));
}

}  // namespace qx

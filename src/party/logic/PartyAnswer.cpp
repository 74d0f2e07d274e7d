/*
 * Converts answers to and from their stored form. toObject writes the same four keys that
 * fromObject reads, so a key changed in one must change in the other or stored rounds lose that
 * field when read back.
 */
#include "party/logic/PartyAnswer.h"

#include <algorithm>

namespace qx {

namespace {

std::vector<std::string> textsOf(const Value& list) {
    std::vector<std::string> out;
    // A value that is not a list yields no texts, so an answer without `powerups` reads as one on
    // which none was used.
    if (const Value::List* items = list.asList())
        for (const Value& item : *items) out.push_back(item.toText());
    return out;
}

}  // namespace

PartyAnswer PartyAnswer::fromObject(const Value& data) {
    return PartyAnswer(data.get("isRight").toBool(), data.get("time").toNumber(), static_cast<int>(data.get("score").toInt()),
                       textsOf(data.get("powerups")));
}

std::vector<PartyAnswer> PartyAnswer::fromArray(const Value& dataArray) {
    std::vector<PartyAnswer> out;
    if (const Value::List* items = dataArray.asList())
        for (const Value& item : *items) out.push_back(fromObject(item));
    return out;
}

bool PartyAnswer::usedPowerup(const std::string& powerupId) const {
    return std::find(_powerups.begin(), _powerups.end(), powerupId) != _powerups.end();
}

Value PartyAnswer::toObject() const {
    Value::List powerups(_powerups.begin(), _powerups.end());
    return Value::object({{"isRight", _isRight},
                          {"time", _time},
                          {"score", _score},
                          {"powerups", Value::list(std::move(powerups))}});
}

}  // namespace qx

/*
 * Merges a requirements value into the held state key by key: an absent key leaves its field as it
 * was, and a value of the wrong type is logged and skipped while the other keys still apply. The
 * constructor goes through the same path, so a null argument leaves the defaults.
 */
#include "party/logic/PartyRequirements.h"

#include <memory>

#include "core/log/Logger.h"

namespace qx {

namespace {

void partyRequirementsWrongType(const std::string& key, const Value& value) {
    Logger::deprecatedError("Party requirements: skipping " + key, "a " + value.typeName() + " does not fit");
}

}  // namespace

PartyRequirements::PartyRequirements(const Value& data) {
    if (!data.isNull()) setData(data);
}

bool PartyRequirements::setData(const Value& data) {
    if (!data.isObject()) {
        if (!data.isNull()) partyRequirementsWrongType("requirements", data);
        return false;
    }
    bool changed = false;
    if (data.has("vipStatus")) {
        const Value& vip = data.get("vipStatus");
        if (vip.isBool() || vip.isNumber()) {
            if (vip.toBool() != _vipStatus) {
                _vipStatus = vip.toBool();
                changed = true;
            }
        } else {
            partyRequirementsWrongType("vipStatus", vip);
        }
    }
    if (data.has("level")) {
        const Value& level = data.get("level");
        if (level.isNumber())
            _level = static_cast<int>(level.toInt());
        else
            partyRequirementsWrongType("level", level);
    }
    if (data.has("badges")) {
        const Value& badges = data.get("badges");
        // An explicit null clears the badge list just as an empty object does; a value of another
        // type leaves the old list standing.
        if (badges.isObject() || badges.isNull()) {
            _badges.clear();
            if (const ValueObject* object = badges.asObject())
                for (const auto& [id, count] : *object) {
                    // A count that is no number reads as 0 and is dropped: {"a": 3, "b": 0} keeps
                    // one badge, needing 3.
                    const int required = count.isNumber() ? static_cast<int>(count.toInt()) : 0;
                    if (required > 0) _badges.push_back(std::make_shared<PartyBadge>(id, required, 0, 0));
                }
            changed = true;
        } else {
            partyRequirementsWrongType("badges", badges);
        }
    }
    return changed;
}

}  // namespace qx

/*
 * Merges partial server data into the VIP state and writes it back out; dates arrive and leave in
 * seconds but are held in milliseconds.
 */
#include "shop/vip/VipData.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/util/Balance.h"

namespace qx {

void VipData::update(const Value& data) {
    // Absent keys keep their old values; an explicit null clears the end date or subscription.
    if (!data.isObject()) return;
    if (data.has("canUseTrial")) _canUseTrial = data.get("canUseTrial").toBool();
    if (data.has("isActive")) _isActive = data.get("isActive").toBool();
    if (data.has("endDate")) {
        const Value& end = data.get("endDate");
        if (end.isNull())
            _endDate.reset();
        else if (const auto seconds = Balance::secondsOf(end, "vip endDate"))
            _endDate = *seconds * 1000.0;
    }
    if (data.has("subscription")) {
        const Value& sub = data.get("subscription");
        if (sub.isNull()) {
            _subscription.reset();
        } else if (sub.isObject()) {
            // An existing subscription is updated in place, so those sharing the pointer see the
            // change.
            if (!_subscription) _subscription = std::make_shared<VipSubscription>();
            _subscription->update(sub);
        }
    }
}

Value VipData::toObject() const {
    Value out = Value::object({{"canUseTrial", _canUseTrial}, {"isActive", _isActive}});
    // An unset date is left out, not written as null.
    if (_endDate && std::isfinite(*_endDate)) out.set("endDate", static_cast<std::int64_t>(std::floor(*_endDate / 1000.0)));
    if (_subscription) out.set("subscription", _subscription->toObject());
    return out;
}

// Gives 0 without a finite date and clamps to the 32-bit range before the cast, which would
// otherwise be undefined. 1999 ms gives 1.
std::int32_t VipData::endTimestamp() const {
    if (!_endDate || !std::isfinite(*_endDate)) return 0;
    const double seconds = std::trunc(*_endDate / 1000.0);
    if (seconds >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (seconds <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(seconds);
}

}  // namespace qx

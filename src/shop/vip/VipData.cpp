#include "shop/vip/VipData.h"

#include <cmath>
#include <cstdint>

namespace qx {

void VipData::update(const Value& data) {
    if (data.has("canUseTrial")) _canUseTrial = data.get("canUseTrial").toBool();
    if (data.has("isActive")) _isActive = data.get("isActive").toBool();
    if (data.has("endDate")) {
        const Value& end = data.get("endDate");
        if (end.isNull())
            _endSeconds.reset();
        else
            _endSeconds = end.toNumber();
    }
    if (const Value& sub = data.get("subscription"); sub.isObject()) {
        if (!_subscription.isObject()) _subscription = Value::object();
        for (const char* key : {"nextBillDate", "state"})
            if (sub.has(key)) _subscription.set(key, sub.get(key));
    }
}

Value VipData::toObject() const {
    Value out = Value::object({{"canUseTrial", _canUseTrial}, {"isActive", _isActive}});
    if (_endSeconds && std::isfinite(*_endSeconds)) out.set("endDate", static_cast<std::int64_t>(std::floor(*_endSeconds)));
    if (_subscription.isObject()) out.set("subscription", _subscription.deepCopy());
    return out;
}

std::optional<double> VipData::endDate() const {
    if (!_endSeconds) return std::nullopt;
    return *_endSeconds * 1000.0;
}

}  // namespace qx

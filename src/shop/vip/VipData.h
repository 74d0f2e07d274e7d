#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/value/Value.h"
#include "platform/Object.h"
#include "shop/vip/VipSubscription.h"

namespace qx {

class VipData;
using VipDataPtr = std::shared_ptr<VipData>;

// The "vip" record of a profile summary: the trial right, the end of the VIP time, the server's
// active flag and the store subscription behind it.
class VipData : public Object {
public:
    VipData() = default;
    explicit VipData(const Value& data) { update(data); }

    // Each key present (even false, 0 or empty) replaces its field: `endDate` in seconds (null:
    // none); a "subscription" object is merged into the record held (made the first time), a
    // null one drops it.
    void update(const Value& data);
    // `canUseTrial` and `isActive` always, `endDate` in whole seconds when known, `subscription`
    // when there is one.
    Value toObject() const;

    bool canUseTrial() const { return _canUseTrial; }
    // The server's flag: the player counts as VIP.
    bool isActive() const { return _isActive; }
    // The end of the VIP time in epoch milliseconds; none when the record has none.
    std::optional<double> endDate() const { return _endDate; }
    // The end in whole epoch seconds; 0 without an end date.
    std::int32_t endTimestamp() const;
    // The subscription record; null when none was sent.
    const VipSubscriptionPtr& subscription() const { return _subscription; }
    // Installs a subscription record (the shop economy's VIP replies).
    void setSubscription(VipSubscriptionPtr subscription) { _subscription = std::move(subscription); }

private:
    bool _canUseTrial = false;
    std::optional<double> _endDate;
    bool _isActive = false;
    VipSubscriptionPtr _subscription;
};

}  // namespace qx

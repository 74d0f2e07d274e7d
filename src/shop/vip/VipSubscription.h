#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"

namespace qx {

class VipSubscription;
using VipSubscriptionPtr = std::shared_ptr<VipSubscription>;

// The store subscription behind a player's VIP. `token` is the store's credential for it: it is
// only carried and written back into the own stored profile, never logged.
class VipSubscription {
public:
    static constexpr const char* STATE_ACTIVE = "active";
    static constexpr const char* STATE_CANCELED = "canceled";
    static constexpr const char* STATE_PENDING_CANCEL = "pendingCancel";

    VipSubscription() = default;
    explicit VipSubscription(const Value& data) { update(data); }

    // Each key present (even false, 0 or empty) replaces its field: `nextBillDate` in seconds
    // (null: none), `quantity` cut to an integer.
    void update(const Value& data);
    // `isTrial` always, `nextBillDate` in whole seconds when set, each other field when set and
    // not empty or zero.
    Value toObject() const;

    bool isTrial() const { return _isTrial; }
    // The next renewal in epoch milliseconds.
    std::optional<double> nextBillDate() const { return _nextBillDate; }
    const std::optional<std::string>& productId() const { return _productId; }
    std::int32_t quantity() const { return _quantity; }
    const std::optional<std::string>& state() const { return _state; }
    const std::optional<std::string>& store() const { return _store; }
    const std::optional<std::string>& storeUrl() const { return _storeUrl; }
    const std::optional<std::string>& token() const { return _token; }

private:
    bool _isTrial = false;
    std::optional<double> _nextBillDate;
    std::optional<std::string> _productId;
    std::int32_t _quantity = 0;
    std::optional<std::string> _state;
    std::optional<std::string> _store;
    std::optional<std::string> _storeUrl;
    std::optional<std::string> _token;
};

}  // namespace qx

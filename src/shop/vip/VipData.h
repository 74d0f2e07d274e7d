#pragma once

#include <memory>
#include <optional>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class VipData;
using VipDataPtr = std::shared_ptr<VipData>;

// The VIP record of a profile as the server sends it: the trial right, the end of the VIP time,
// the server's active flag and the subscription record.
class VipData : public Object {
public:
    // Reads `canUseTrial`, `endDate` (seconds), `isActive` and `subscription` (its
    // `nextBillDate` and `state`, merged into the record held), each when present.
    void update(const Value& data);
    // `canUseTrial` and `isActive` always, `endDate` in whole seconds when known, `subscription`
    // when there is one.
    Value toObject() const;

    bool canUseTrial() const { return _canUseTrial; }
    // The server's flag.
    bool isActive() const { return _isActive; }
    // The end of the VIP time in epoch milliseconds; none when the record has none.
    std::optional<double> endDate() const;
    // The end of the VIP time in epoch seconds; none when the record has none.
    std::optional<double> endTimestamp() const { return _endSeconds; }
    // The subscription record (`nextBillDate`, `state`); null when none was sent.
    const Value& subscription() const { return _subscription; }

private:
    bool _canUseTrial = false;
    bool _isActive = false;
    std::optional<double> _endSeconds;
    Value _subscription;
};

}  // namespace qx

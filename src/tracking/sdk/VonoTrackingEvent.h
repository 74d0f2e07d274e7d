#pragma once

#include <memory>
#include <string>

#include "core/sdk/VonoModel.h"

namespace qx {

// One tracked analytics event as the SDK's store keeps it: the id is the event name followed by
// its epoch seconds, the payload is exactly the record sent on the wire.
class VonoTrackingEvent final : public VonoModel {
public:
    using VonoModel::VonoModel;

    // The record sent on the wire (shared: changes to it are the payload's).
    const Value& record() const { return _data; }

    // The base fields and the payload "_data".
    const ModelFields& fields() const override;
};

using VonoTrackingEventPtr = std::shared_ptr<VonoTrackingEvent>;

}  // namespace qx

/*
 * Extends the base model's field table with "_data", built once on first call.
 */
#include "tracking/sdk/VonoTrackingEvent.h"

namespace qx {

const ModelFields& VonoTrackingEvent::fields() const {
    static const ModelFields table = ModelFields::extending(VonoModel::fields()).add("_data", &VonoTrackingEvent::_data);
    return table;
}

}  // namespace qx

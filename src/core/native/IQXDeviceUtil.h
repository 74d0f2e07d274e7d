#pragma once

#include "core/value/Value.h"
#include "core/native/IDeviceUtil.h"

namespace qx {

// The game's device-util service: the model text and the device-id fields of requests.
class IQXDeviceUtil : public IDeviceUtil {
public:
    // Adds the field deviceIds to a request's data.
    virtual void applyDeviceIDs(Value& data) = 0;
};

}  // namespace qx

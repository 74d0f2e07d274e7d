#pragma once

#include "core/value/Value.h"

namespace qx {

// The install-attribution provider that Game holds as attributionDataProvider.
class IAttributionDataProvider {
public:
    virtual ~IAttributionDataProvider() = default;

    // The install's campaign fields for the session-start event; an empty object for an
    // organic install or before the conversion data has arrived.
    virtual Value getAttributionData() = 0;
};

}  // namespace qx

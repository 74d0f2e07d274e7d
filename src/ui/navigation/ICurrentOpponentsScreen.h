#pragma once

#include "core/value/Value.h"

namespace qx {

// The current opponents of a profile, updated when they arrive.
class ICurrentOpponentsScreen {
public:
    virtual ~ICurrentOpponentsScreen() = default;

    virtual void update(const Value& data) = 0;
};

}  // namespace qx

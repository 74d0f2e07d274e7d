#pragma once

#include "core/value/Value.h"

namespace qx {

// The song details screen, which shows another song in place.
class ISongDetailScreen {
public:
    virtual ~ISongDetailScreen() = default;

    virtual void updateContent(const Value& song) = 0;
};

}  // namespace qx

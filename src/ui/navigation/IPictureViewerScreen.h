#pragma once

#include "core/async/Future.h"
#include "core/value/Value.h"

namespace qx {

// A full-screen picture viewer: saveOrCancel succeeds when the player confirms and fails when
// the player cancels or the viewer is destroyed first.
class IPictureViewerScreen {
public:
    virtual ~IPictureViewerScreen() = default;

    virtual FuturePtr saveOrCancel() = 0;
    // Shows a picture already in memory.
    virtual void setBitmapData(const Value&) {}
};

}  // namespace qx

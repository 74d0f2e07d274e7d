#pragma once

#include "core/async/Future.h"

namespace qx {

// A popup or screen whose finished Future settles on its own close path (a thank-you popup,
// the party pack offer).
class IFinishedView {
public:
    virtual ~IFinishedView() = default;

    virtual FuturePtr finished() = 0;
};

}  // namespace qx

#pragma once

#include <functional>
#include <memory>

#include "platform/display/DisplayObject.h"

namespace qx {

// The platform's share button: of the two editor clips only the one of this platform shows.
class ShareButtonHelper {
public:
    ShareButtonHelper() = delete;

    // Hides the other platform's clip; the callback, when given, runs on a click of the one
    // that stays, which is returned.
    static DisplayObjectPtr setupButtons(const DisplayObjectPtr& iosButton, const DisplayObjectPtr& androidButton,
                                         std::function<void()> clickCallback = {});
};

}  // namespace qx

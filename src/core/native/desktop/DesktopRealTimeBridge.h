#pragma once

#include <string>

#include "core/native/IRealTimeBridge.h"

namespace qx {

// The desktop stand-in of the real-time channel: a desktop build has none, so no message ever
// arrives.
class DesktopRealTimeBridge : public IRealTimeBridge {
public:
    DesktopRealTimeBridge();
    ~DesktopRealTimeBridge() override;

    // Never dispatched on the desktop.
    Signal<const std::string&>& messageReceived() override;

private:
    Signal<const std::string&> _messageReceived;
};

}  // namespace qx

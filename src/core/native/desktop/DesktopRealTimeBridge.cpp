/*
 * Hands out its own member signal, so the reference holds only while the bridge lives.
 */
#include "core/native/desktop/DesktopRealTimeBridge.h"

namespace qx {

DesktopRealTimeBridge::DesktopRealTimeBridge() = default;

DesktopRealTimeBridge::~DesktopRealTimeBridge() = default;

Signal<const std::string&>& DesktopRealTimeBridge::messageReceived() { return _messageReceived; }

}  // namespace qx

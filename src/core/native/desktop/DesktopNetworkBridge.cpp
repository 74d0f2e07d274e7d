/*
 * Keeps no connection state of its own: reads, writes and the change signal all go to
 * IHttpTransport's static switch, so what one bridge sets shows in every other.
 */
#include "core/native/desktop/DesktopNetworkBridge.h"

#include "platform/net/IHttpTransport.h"

namespace qx {

DesktopNetworkBridge::DesktopNetworkBridge(bool online) { setConnected(online); }

DesktopNetworkBridge::~DesktopNetworkBridge() { IHttpTransport::setNetworkReachable(true); }

bool DesktopNetworkBridge::isConnected() { return IHttpTransport::networkReachable(); }

Signal<bool>& DesktopNetworkBridge::connectionChanged() { return IHttpTransport::networkReachabilityChanged(); }

void DesktopNetworkBridge::setConnected(bool connected) { IHttpTransport::setNetworkReachable(connected); }

}  // namespace qx

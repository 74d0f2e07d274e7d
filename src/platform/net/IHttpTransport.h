#pragma once

#include "platform/Signal.h"
#include "platform/net/HttpConnection.h"
#include "platform/net/HttpHandlers.h"
#include "platform/net/HttpRequest.h"

namespace qx {

// Sends HTTP requests. The app uses the Qt Network transport; tests install a scripted one
// (HttpTransportScope), as they install a virtual loop.
class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;

    // Sends the request and reports on it through handlers (never inside this call). The
    // transport keeps the connection, and so the handlers, until the request ends or is closed.
    virtual HttpConnection send(const HttpRequest& request, HttpHandlers handlers) = 0;
    // Ends every request in flight as close() does: no handler is called any more and the
    // transport lets the requests go (the app is stopping).
    virtual void closeAll() = 0;

    // The transport in use: the installed one, else the platform's own (made on first use);
    // while the device has no network, one whose every request fails (UnreachableHttpTransport).
    static IHttpTransport& current();
    // The installed transport; null while the platform's own is in use.
    static IHttpTransport* installed();
    // Installs transport as the current one (nullptr restores the platform's own).
    static void setCurrent(IHttpTransport* transport);
    // Whether the device has a network (true at program start). Switching it off leaves the
    // requests already on their way alone: the ones sent from then on fail.
    static bool networkReachable();
    static void setNetworkReachable(bool reachable);
    // Dispatched with the new state each time the network goes away or comes back.
    static Signal<bool>& networkReachabilityChanged();
    // Ends every request in flight on the installed transport and drops the platform's own with
    // its requests, so that no reply reaches the app that is ending (tests, exit); the platform's
    // own is current again, and the network reachable.
    static void resetInstance();
};

}  // namespace qx

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tracking/IServerRequestLogReceiver.h"
#include "tracking/ServerRequestLog.h"

namespace qx {

// Starts the logs of game-server requests and hands the receiver (the tracking facade) the
// ones whose first completion is to be reported; later completions of a log are never sent. A
// log is pending from its start until it completes, for as long as its request holds it: a
// request that ends without completing its log (a transport failure) lets it go.
class ServerRequestTracker {
public:
    ServerRequestTracker() = default;
    ServerRequestTracker(const ServerRequestTracker&) = delete;
    ServerRequestTracker& operator=(const ServerRequestTracker&) = delete;

    // The app's tracker, created on first use.
    static ServerRequestTracker& instance();
    // Drops the app's tracker (tests).
    static void resetInstance();

    // A started log for the URL (or path) and request id, pending until it completes.
    ServerRequestLogPtr startServerRequestTracking(const std::string& url, const std::string& requestId);

    // Connects the receiver (not owned; nullptr disconnects). Logs completed without one are
    // not reported.
    void setReceiver(IServerRequestLogReceiver* receiver) { _receiver = receiver; }
    IServerRequestLogReceiver* receiver() const { return _receiver; }
    // The logs started and not yet completed whose requests still hold them.
    std::size_t numPending();

private:
    void onCompleted(const ServerRequestLog& log, bool report);

    IServerRequestLogReceiver* _receiver = nullptr;
    std::vector<std::weak_ptr<ServerRequestLog>> _pending;
    Lifetime _lifetime;
};

}  // namespace qx

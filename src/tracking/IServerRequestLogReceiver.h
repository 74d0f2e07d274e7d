#pragma once

namespace qx {

class ServerRequestLog;

// Where server-request logs that must be reported leave the app: the tracking facade
// implements it and tracks each one as the analytics event "serverRequest".
class IServerRequestLogReceiver {
public:
    virtual ~IServerRequestLogReceiver() = default;
    // Tracks one completed log.
    virtual void serverRequestLog(const ServerRequestLog& log) = 0;
};

}  // namespace qx

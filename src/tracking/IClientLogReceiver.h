#pragma once

namespace qx {

class ClientLog;

// Where client logs leave the app: the tracking facade implements it and tracks each one as
// the analytics event "clientLog".
class IClientLogReceiver {
public:
    virtual ~IClientLogReceiver() = default;
    // Tracks one client log.
    virtual void clientLog(const ClientLog& log) = 0;
};

}  // namespace qx

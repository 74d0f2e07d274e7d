#pragma once

namespace qx {

// One request in flight, owned by the transport that sent it until it ends or is closed.
class IHttpConnection {
public:
    virtual ~IHttpConnection() = default;

    // Stops the request: no handler is called any more and the transport lets it go.
    virtual void close() = 0;
    // Whether the request has neither ended nor been closed.
    virtual bool isOpen() const = 0;
};

}  // namespace qx

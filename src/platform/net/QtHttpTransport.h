#pragma once

#include <memory>

#include "platform/net/IHttpTransport.h"

namespace qx {

// The HTTP transport over Qt Network: TLS with the peer verified, no HTTP cache, redirects
// that keep the scheme as safe (or none, when the request asks so), the request's headers, and
// its idle limit on the platform loop.
class QtHttpTransport : public IHttpTransport {
public:
    // Needs an application object; makes one (offscreen) when there is none.
    QtHttpTransport();
    ~QtHttpTransport() override;
    QtHttpTransport(const QtHttpTransport&) = delete;
    QtHttpTransport& operator=(const QtHttpTransport&) = delete;

    HttpConnection send(const HttpRequest& request, HttpHandlers handlers) override;
    // The requests in flight.
    std::size_t numOpen() const;

private:
    struct Impl;
    std::shared_ptr<Impl> _impl;
};

}  // namespace qx

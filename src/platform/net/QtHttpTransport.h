#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/net/IHttpTransport.h"

namespace qx {

// The HTTP transport over Qt Network: TLS with the peer verified, no HTTP cache, redirects
// that keep the scheme as safe (or none, when the request asks so), the request's headers, and
// its idle limit on the platform loop. Qt Network sits in the network module (qx_net), loaded
// with the first request; without it every request fails with an I/O error.
class QtHttpTransport : public IHttpTransport {
public:
    // Needs an application object; makes one (offscreen) when there is none.
    QtHttpTransport();
    ~QtHttpTransport() override;
    QtHttpTransport(const QtHttpTransport&) = delete;
    QtHttpTransport& operator=(const QtHttpTransport&) = delete;

    HttpConnection send(const HttpRequest& request, HttpHandlers handlers) override;
    void closeAll() override;
    // The requests in flight; with a prefix, those whose URL starts with it.
    std::size_t numOpen() const;
    std::size_t numOpen(std::string_view urlPrefix) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace qx

#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "platform/net/IHttpTransport.h"

namespace qx {

// The transport of a device without a network: every request fails with an I/O error on the
// loop's next pass, and nothing leaves the device.
class UnreachableHttpTransport final : public IHttpTransport {
public:
    // What the I/O error of every request says.
    static constexpr const char* ERROR_TEXT = "The network is unreachable";

    UnreachableHttpTransport() = default;
    ~UnreachableHttpTransport() override;
    UnreachableHttpTransport(const UnreachableHttpTransport&) = delete;
    UnreachableHttpTransport& operator=(const UnreachableHttpTransport&) = delete;

    HttpConnection send(const HttpRequest& request, HttpHandlers handlers) override;
    void closeAll() override;
    // The requests whose failure is still to come.
    std::size_t numOpen() const { return _open.size(); }

private:
    class Connection;
    std::map<const Connection*, std::shared_ptr<Connection>> _open;
};

}  // namespace qx

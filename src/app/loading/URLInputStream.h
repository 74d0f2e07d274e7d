#pragma once

#include <memory>
#include <string>

#include "app/loading/IDataInputStream.h"
#include "app/loading/ReceivedBytes.h"
#include "platform/net/HttpConnection.h"
#include "platform/net/HttpRequest.h"

namespace qx {

// The HTTP byte stream: a GET of an address, with optional request headers, on the current
// transport; bytes are available from each progress notification on.
class URLInputStream : public IDataInputStream {
public:
    explicit URLInputStream(HttpRequest::Fields headers = {});
    ~URLInputStream() override;

    // Always asynchronous: sync fails with "URLStream can only load async".
    std::optional<std::string> openPath(const std::string& path, bool sync = false) override;
    void close() override;
    std::size_t bytesAvailable() const override { return _received.available(); }
    std::size_t readBytes(ByteArray& buffer, std::size_t offset, std::size_t length) override;
    std::string readUTFBytes(std::size_t length) override;

    const HttpRequest::Fields& headers() const { return _headers; }

private:

    HttpRequest::Fields _headers;
    HttpConnection _connection;
    ReceivedBytes _received;
    std::shared_ptr<const char> _alive = std::make_shared<const char>(0);
};

}  // namespace qx

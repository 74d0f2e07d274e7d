#pragma once

#include <memory>
#include <utility>

#include "platform/net/IHttpConnection.h"

namespace qx {

// The sender's handle to a request in flight; closes the request when destroyed or replaced.
class HttpConnection {
public:
    HttpConnection() = default;
    explicit HttpConnection(std::weak_ptr<IHttpConnection> connection) : _connection(std::move(connection)) {}
    HttpConnection(HttpConnection&& o) noexcept : _connection(std::exchange(o._connection, {})) {}
    HttpConnection& operator=(HttpConnection&& o) noexcept {
        if (this != &o) {
            close();
            _connection = std::exchange(o._connection, {});
        }
        return *this;
    }
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;
    ~HttpConnection() { close(); }

    // Stops the request (see IHttpConnection::close).
    void close() {
        if (auto c = std::exchange(_connection, {}).lock()) c->close();
    }
    // Whether the request is still in flight.
    bool isOpen() const {
        auto c = _connection.lock();
        return c && c->isOpen();
    }

private:
    std::weak_ptr<IHttpConnection> _connection;
};

}  // namespace qx

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qx::localserver {

class LocalGameServer;

// The HTTP side of the local game server, over Qt HTTP Server: it listens on 127.0.0.1 only
// (never on another address), with TLS and a self-signed certificate made at start when asked,
// and hands every request to the server. A reply that has nothing to give yet (ApiReply::wait,
// a long-poll) is held (HeldPolls: one per player and device, at most HeldPolls::MAX_HELD): the
// request goes to the server again after a push for its player, and its last reply is sent once
// it has something, after HOLD_MS (or the hold given), or never when the client went away. It runs on the thread's
// Qt event loop.
class HttpFrontend {
public:
    static constexpr int HOLD_MS = 20000;

    HttpFrontend(LocalGameServer& server, bool https, int holdMs = HOLD_MS);
    ~HttpFrontend();
    HttpFrontend(const HttpFrontend&) = delete;
    HttpFrontend& operator=(const HttpFrontend&) = delete;

    // Listens on port (0: a free one); false with error when it cannot.
    bool start(std::uint16_t port, std::string& error);
    std::uint16_t port() const { return _port; }
    // "http://127.0.0.1:<port>/" (https with TLS).
    std::string rootUrl() const;
    // The certificate served with TLS, in PEM (a client that is to trust it adds it); empty
    // without TLS.
    const std::string& certificatePem() const { return _certificatePem; }
    // The requests held now.
    std::size_t heldCount() const;

private:
    class QtServer;
    LocalGameServer& _server;
    bool _https;
    std::string _certificatePem;
    std::uint16_t _port = 0;
    std::unique_ptr<QtServer> _qt;
};

}  // namespace qx::localserver

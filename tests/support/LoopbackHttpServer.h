#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qx::test {

// An HTTP (or HTTPS, with a self-signed certificate) server on 127.0.0.1 and a free port,
// started for one test. Each path answers with its scripted responses in turn (the last one
// repeats); an unscripted path gets 404. Every request is recorded. It runs on Qt's event
// loop: tests wait with processEventsUntil, never sleep.
class LoopbackHttpServer {
public:
    struct Response {
        enum class Mode {
            Normal,    // status, headers and the whole body, then the connection closes
            Chunked,   // the body in chunks, without a length
            Cut,       // a length for the whole body, half of it, then the connection drops
            Held,      // nothing until release(path), then as Normal
            NoAnswer,  // the request is read and never answered
            Stalled,   // a length for the whole body, half of it, then nothing while it stays open
        };
        int status = 200;
        std::string body;
        Mode mode = Mode::Normal;
        // Headers sent as given, before the server's own; a scripted Content-Type or
        // Content-Length (in any case) replaces the server's.
        std::vector<std::pair<std::string, std::string>> headers = {};

        static Response ok(std::string body) { return {200, std::move(body), Mode::Normal}; }
        static Response withStatus(int status, std::string body) { return {status, std::move(body), Mode::Normal}; }
        static Response chunked(std::string body) { return {200, std::move(body), Mode::Chunked}; }
        static Response cut(std::string body) { return {200, std::move(body), Mode::Cut}; }
        static Response held(std::string body) { return {200, std::move(body), Mode::Held}; }
        static Response noAnswer() { return {200, {}, Mode::NoAnswer}; }
        static Response stalled(std::string body) { return {200, std::move(body), Mode::Stalled}; }
        // This response with a header added.
        Response withHeader(std::string name, std::string value) && {
            headers.emplace_back(std::move(name), std::move(value));
            return std::move(*this);
        }
    };

    // One request as it arrived.
    struct Request {
        std::string method;
        // Without the leading "/" and without the query.
        std::string path;
        // The raw query string.
        std::string query;
        // The decoded query items and form fields, in their order.
        std::vector<std::pair<std::string, std::string>> queryItems;
        std::vector<std::pair<std::string, std::string>> fields;
        std::map<std::string, std::string> headers;
        std::string body;

        // A decoded form field (else a query item); empty when absent.
        std::string field(const std::string& name) const;
        bool hasField(const std::string& name) const;
    };

    explicit LoopbackHttpServer(bool https = false);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>/" (https for the HTTPS server) followed by path.
    std::string url(const std::string& path = {}) const;
    // The answers of path, in turn; the last one repeats.
    void script(const std::string& path, std::vector<Response> responses);
    void respond(const std::string& path, Response response) { script(path, {std::move(response)}); }
    // Sends the held answers of path.
    void release(const std::string& path);

    const std::vector<Request>& requests() const;
    // The requests to path.
    std::vector<Request> requestsTo(const std::string& path) const;
    // The connections that reached the server (TLS handshakes included).
    int numConnections() const;

    // The wall time a wait gives up after: it only bounds a wait that never ends, since on a
    // loaded machine the sockets and the audio decoder may take many seconds to answer.
    static constexpr int WAIT_CEILING_MS = 120000;
    // Processes Qt events until condition holds; false when timeoutMs of wall time ran out.
    static bool processEventsUntil(const std::function<bool()>& condition, int timeoutMs = WAIT_CEILING_MS);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace qx::test

#pragma once

#include <string>

#include "server/VonoServerRequest.h"
#include "tracking/ServerRequestLog.h"

namespace qx {

class QXVonoServerRequest;
using QXVonoServerRequestPtr = std::shared_ptr<QXVonoServerRequest>;

// The app's request to the game server. It puts the server root before a relative path, writes
// the common fields into the caller's data object (the signed-in player's `userId`, a new
// `requestId`, `authToken`, `clientVersion`, `apiVersion`, `sessionId`, `installId`), tracks the
// request in a server-request log, and hands a caller who passes again the very data object of a
// request still in flight that request instead of sending a new one.
class QXVonoServerRequest : public VonoServerRequest {
    struct Token {};

public:
    // The request for path (a text containing "http" is a full URL) with data (none: an empty
    // object): a new one, sent, or the matching request in flight. Succeeds with the parsed
    // reply, fails with a ServerError. timeout in milliseconds; 0 means none.
    static VonoServerRequestPtr call(const std::string& path, Value data = {}, const std::string& method = "POST",
                                     double timeout = 0);

    QXVonoServerRequest(Token, std::string url, Value data, std::string method, double timeout,
                        std::optional<std::string> auth, std::optional<std::string> userId, ServerRequestLogPtr log);

    // The request's tracking log, held until the reply has been read.
    const ServerRequestLogPtr& serverRequestLog() const { return _serverRequestLog; }

protected:
    // For request classes of their own: the common fields go into data and the log starts as
    // call does; the caller sends the request.
    QXVonoServerRequest(std::string url, Value data, std::string method, double timeout);

    void onReplyUnreadable(std::size_t replyLength) override;
    void onReplyRead(const Value& reply, std::size_t replyLength) override;
    void _completeEither(Either either) override;

private:
    // What call adds before it makes a request: the common fields and the started log.
    struct Prepared {
        Value data;
        std::optional<std::string> auth;
        std::optional<std::string> userId;
        ServerRequestLogPtr log;
    };
    static Prepared prepare(const std::string& url, Value data);
    QXVonoServerRequest(Prepared prepared, std::string url, std::string method, double timeout);

    ServerRequestLogPtr _serverRequestLog;
};

}  // namespace qx

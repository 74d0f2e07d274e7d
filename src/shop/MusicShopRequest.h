#pragma once

#include <memory>
#include <string>

#include "server/QXVonoServerRequest.h"
#include "tracking/ServerRequestLog.h"

namespace qx {

// The catalogue's request to the game server: a QXVonoServerRequest to a full address that
// also keeps a server-request log of its own, started under a request id of its own before the
// base request adds the common fields and starts its log.
class MusicShopRequest : public QXVonoServerRequest {
    struct Token {
        explicit Token() = default;
    };

public:
    // The request in flight to url with the same parameter text, else a new one, sent.
    static VonoServerRequestPtr call(const std::string& url, Value data = {}, const std::string& method = "POST",
                                     double timeout = 0);

    MusicShopRequest(Token, std::string url, Value data, std::string method, double timeout, ServerRequestLogPtr log);

    // This request's own log, held until the reply has been read.
    const ServerRequestLogPtr& musicShopRequestLog() const { return _musicShopRequestLog; }

protected:
    void onReplyUnreadable(std::size_t replyLength) override;
    void onReplyRead(const Value& reply, std::size_t replyLength) override;
    void _completeEither(Either either) override;

private:
    ServerRequestLogPtr _musicShopRequestLog;
};

}  // namespace qx

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/VonoJSONRequest.h"

namespace qx {

class VonoServerRequest;
using VonoServerRequestPtr = std::shared_ptr<VonoServerRequest>;

// A request to the game server: it adds the authentication and version fields to the caller's
// data object, fails on a reply whose `error` is set (a ServerError of that type holding the
// rest of the reply) and on a reply that does not parse or is a JSON null (no type), and is
// listed among the requests in flight from its construction to its end.
class VonoServerRequest : public VonoJSONRequest {
public:
    // Writes into data (an object): `authToken` and `userId` when both auth and userId are
    // given, then `clientVersion`, `apiVersion`, `sessionId` and `installId` (the last two
    // while the analytics service knows them), and takes it as the request's data.
    VonoServerRequest(std::string url, Value data, std::string method, double timeout, std::optional<std::string> auth,
                      std::optional<std::string> userId);
    ~VonoServerRequest() override;

    // The request in flight to url whose parameter text equals the JSON text of data now; none
    // when there is no such request.
    static VonoServerRequestPtr _checkForExisting(const std::string& url, const Value& data);

    // The auth token used for this request.
    const std::optional<std::string>& auth() const { return _auth; }

protected:
    // Reads the reply: unreadable, an error reply or a success.
    void _onLoaderComplete() override;
    // Leaves the requests in flight, then ends.
    void _completeEither(Either either) override;

    // The reply did not parse, or parsed to a JSON null; the request has failed.
    virtual void onReplyUnreadable(std::size_t replyLength);
    // The reply parsed; called before the request ends with it.
    virtual void onReplyRead(const Value& reply, std::size_t replyLength);
    // Whether the reply is being read (the request may end meanwhile).
    bool readingReply() const { return _readingReply; }

private:
    void leaveCurrentCalls();

    std::optional<std::string> _auth;
    bool _readingReply = false;
};

}  // namespace qx

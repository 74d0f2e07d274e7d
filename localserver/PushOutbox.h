#pragma once

#include <cstddef>
#include <string>

#include "localserver/ApiMessage.h"

namespace qx::localserver {

class EndpointContext;
class EndpointTable;

// The pushes this server would hand the devices' push service, kept for the desktop's push
// stand-in, which takes its player's own from POLL_PATH with the player's session. The state
// keeps them by player ("pushes": the last id given and the pushes not yet taken, each with its
// id and the payload the device receives). A push of a category the player turned off
// (`disabledNotifCategories`), with pushes off (`pushEnabled` false), to a bot, or a chat
// message of a conversation whose notifications the player turned off is not kept; at most
// MAX_KEPT wait per player, the oldest dropped first.
class PushOutbox {
public:
    PushOutbox() = delete;

    static constexpr std::size_t MAX_KEPT = 50;
    static constexpr const char* POLL_PATH = "push/poll";

    // Keeps a push of that category for the player to: the payload gets its channel
    // (`android_channel_id`, the category) and a `trackingId` of its own.
    static void send(EndpointContext& c, const std::string& to, const std::string& category, Json payload);
    // The session's player played a round of the challenge with to (the first of a new one when
    // newChallenge): a push of type "app.challenge".
    static void turnPlayed(EndpointContext& c, const std::string& to, bool newChallenge);
    // The session's player wrote message to to, who has unread messages of that conversation
    // (threadId): a push of type "chat".
    static void chatMessage(EndpointContext& c, const std::string& to, const Json& message, int unread,
                            const std::string& threadId);
    // POLL_PATH, with the player's session. Without `after` (a device that starts listening):
    // forgets what waited and answers at once with the last id. With `after` past the last id
    // (the pushes started over since the device's cursor, on a fresh state): answers at once
    // with the last id, dropping nothing, so the device goes on from there. Else drops the
    // pushes up to `after` and answers with those after it ({"pushes": [{"id", "payload"}],
    // "last"}); with none, a reply the HTTP side may hold until a push for the player comes
    // (ApiReply::wait, for the player and the session's device). The ids go on across restarts
    // on the same data (the state keeps the last one).
    static void addEndpoints(EndpointTable& table);
};

}  // namespace qx::localserver

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/async/Future.h"
#include "core/sdk/VonoModel.h"
#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

namespace qx {

class PvPStatus;

// What server code asks of the chat controller. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IChatController {
public:
    virtual ~IChatController() = default;

    // The player's last nudge time (seconds) by opponent id; an object, or null.
    virtual Value nudgedFriends() const = 0;

    // Nudges the opponent of a game: the game can no longer be nudged for a day, and the server
    // is told.
    virtual void nudgeUser(const std::string& opponentId, const std::string& pvpId) { (void)opponentId, (void)pvpId; }
    // At logout: forgets the nudged friends and clears the online-status marker.
    virtual void purgeOnLogout() {}
    // The runtime clock (ms) when the last social-network nudge was sent; 0 until one is sent.
    virtual std::int64_t lastNudgeTimestamp() const { return 0; }
    // On a return to the app: refreshes the messages when the chat screen is current and
    // nothing is pending.
    virtual void updateOnFocusIn() {}
    // The unread messages of the chat with that player that the chat service holds; none when
    // it holds no chat with them.
    virtual std::optional<std::int32_t> unreadMessageCountWith(const std::string& opponentId) const {
        (void)opponentId;
        return std::nullopt;
    }

    // The chat with that player that the chat service holds, whose updated signal tells of a
    // change of its unread count; null when it holds none (none is created).
    virtual VonoModelPtr chatWith(const std::string& opponentId) const {
        (void)opponentId;
        return nullptr;
    }

    // The head-to-head history of the challenge: a list with one entry per week the two played;
    // fails on an error reply, an unreadable one or one without "history".
    virtual FuturePtr getStats(const std::shared_ptr<PvPStatus>& challenge) {
        (void)challenge;
        return Future::failed(Value("NO_CHAT_CONTROLLER"));
    }

    // Shows the chat screen with that player over the current screen (the challenge's chat, else
    // the main one) and loads the chat; with a context the first message sent is a comment on
    // that round; loadOnly reloads the status and messages without showing the screen again.
    virtual void showChat(const std::string& opponentId, const std::optional<std::string>& context = std::nullopt,
                          bool loadOnly = false, const std::shared_ptr<PvPStatus>& challenge = nullptr,
                          bool recreate = true) {
        (void)opponentId, (void)context, (void)loadOnly, (void)challenge, (void)recreate;
    }
    // Marks the unread messages of the chat with that opponent read on the server.
    virtual void markMsgAsRead(const std::string& opponentId) { (void)opponentId; }
    // Shows the head-to-head statistics screen of the challenge with that player.
    virtual void showStats(const std::string& opponentId) { (void)opponentId; }

    // The installed one; null while the higher class does not exist.
    static IChatController* installed() { return InstalledSlot<IChatController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IChatController* value) { InstalledSlot<IChatController>::set(value); }
};

}  // namespace qx

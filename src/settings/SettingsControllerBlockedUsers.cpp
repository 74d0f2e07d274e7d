// The settings controller's blocked-users list: its pages and its screen.

#include <memory>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/log/Logger.h"
#include "server/BlockListProxy.h"
#include "server/OpponentDetails.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "settings/SettingsController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

FuturePtr SettingsController::fetchBlockedUsers(int startIndex) {
    // Turns the callback-style server call into a future. Both callbacks share ownership of it, so
    // it survives until the reply.
    auto page = std::make_shared<TriggerFuture>();
    const std::string userId = SessionProxy::instance().getUserId().value_or("");
    ServerCallManager::instance().fetchBlockedUsers(
        userId, startIndex, ServerCallManager::futureToCallback(page),
        [page](const ServerCallEventPtr& event) { page->fail(Value(event)); });
    // Each entry becomes one OpponentDetails object, shared by the block list and the returned
    // value.
    return page->chain([](const Value& reply) {
        std::vector<OpponentDetailsPtr> players;
        Value entries = Value::list();
        if (const Value::List* blocked = reply.get("blocked").asList()) {
            for (const Value& entry : *blocked) {
                // An entry that is not an object is skipped and does not spoil the page.
                if (!entry.isObject()) continue;
                auto player = std::make_shared<OpponentDetails>(entry);
                players.push_back(player);
                entries.push(Value(player));
            }
        } else {
            // Only logged: the future still completes, with an empty list.
            Logger::warn("[SettingsController.fetchBlockedUsers()]", "a reply without a blocked list");
        }
        BlockListProxy& list = BlockListProxy::instance();
        // The page is added to the players already held. A reply without totalCount keeps the
        // known total, so a list that counts 40 still counts 40.
        list.appendBlockedList(players, reply.has("totalCount") ? reply.get("totalCount").toInt() : list.totalCount());
        return Future::completed(entries);
    });
}

void SettingsController::showBlockedUsers(const FuturePtr& blockedFuture) {
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->showBlockedUser(blockedFuture);
}

}  // namespace qx

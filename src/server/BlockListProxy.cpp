/*
 * Collects the blocked players in one instance created on first use, merging server pages into its
 * list by opponent id, so a player whose id is already listed is not added again.
 */
#include "server/BlockListProxy.h"

#include <algorithm>
#include <memory>

#include "platform/InstanceResets.h"

namespace qx {

namespace {

std::unique_ptr<BlockListProxy>& proxy() {
    static std::unique_ptr<BlockListProxy> p;
    return p;
}

const InstanceResets::Registration blockListProxyResetRegistration(InstanceResets::Game, &BlockListProxy::resetInstance);

}  // namespace

BlockListProxy& BlockListProxy::instance() {
    auto& p = proxy();
    if (!p) p = std::make_unique<BlockListProxy>(Token());
    return *p;
}

void BlockListProxy::resetInstance() { proxy().reset(); }

void BlockListProxy::appendBlockedList(const std::vector<OpponentDetailsPtr>& players, int totalCount) {
    // Null entries are skipped, because the searches in this class dereference list entries
    // without a check. The search also sees players added earlier in this loop, so an id repeated
    // within one page is kept once.
    for (const OpponentDetailsPtr& player : players) {
        if (!player) continue;
        const bool known = std::any_of(_blockList.begin(), _blockList.end(), [&](const OpponentDetailsPtr& p) {
            return p->getOpponentId() == player->getOpponentId();
        });
        if (!known) _blockList.push_back(player);
    }
    _totalCount = totalCount;
}

void BlockListProxy::removeFromBlockList(const std::string& opponentId) {
    // The others keep their order, and an unknown id leaves the list's content as it was.
    std::vector<OpponentDetailsPtr> kept;
    for (const OpponentDetailsPtr& p : _blockList)
        if (p->getOpponentId() != opponentId) kept.push_back(p);
    _blockList = std::move(kept);
}

void BlockListProxy::purge() {
    _blockList.clear();
    _totalCount = 0;
}

Value BlockListProxy::getAttr(const std::string&) const { return Value(); }

}  // namespace qx

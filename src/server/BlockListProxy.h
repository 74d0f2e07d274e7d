#pragma once

#include <string>
#include <vector>

#include "server/AbstractProxy.h"
#include "server/OpponentDetails.h"

namespace qx {

// The players the signed-in player has blocked, filled page by page from the server, each
// player once, with the server's count of them.
class BlockListProxy : public AbstractProxy {
    struct Token {
        explicit Token() = default;
    };

public:
    explicit BlockListProxy(Token) {}

    // The proxy, created on first use.
    static BlockListProxy& instance();
    // Drops the proxy (tests).
    static void resetInstance();

    // The server's number of blocked players; 0 at first.
    int totalCount() const { return _totalCount; }
    // The live list.
    const std::vector<OpponentDetailsPtr>& getBlockList() const { return _blockList; }

    // Appends the players of a page whose id is not in the list yet (earlier ones of the same
    // page count), then takes the server's total.
    void appendBlockedList(const std::vector<OpponentDetailsPtr>& players, int totalCount);
    // Takes the player with that id out; the total stays the server's.
    void removeFromBlockList(const std::string& opponentId);
    // Empties the list and sets the total to 0; the listeners and their kept updates stay and
    // nobody is notified.
    void purge() override;

protected:
    Value getAttr(const std::string& key) const override;

private:
    std::vector<OpponentDetailsPtr> _blockList;
    int _totalCount = 0;
};

}  // namespace qx

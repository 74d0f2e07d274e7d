#pragma once

#include <cstddef>
#include <vector>

#include "pvp/PvPStatus.h"

namespace qx {

// A snapshot of the player's pending challenges in the order they are played: the entries from
// the starting index to the end, then those before it. Entries are not removed or re-sorted
// when their turn or deletion changes later.
class CachedPvpList {
public:
    CachedPvpList(const std::vector<PvPStatusPtr>& pvpStatuses, std::size_t startIndex);

    int count() const { return static_cast<int>(_entries.size()); }
    bool isEmpty() const { return _entries.empty(); }
    // The first entry; null when empty.
    PvPStatusPtr getCurrentPvpStatus() const;
    // The second entry; null when there are fewer than two.
    PvPStatusPtr getNextPvpStatus() const;
    // Removes the first entry; nothing when empty.
    void consumeCurrentPvpStatus();

private:
    std::vector<PvPStatusPtr> _entries;
};

}  // namespace qx

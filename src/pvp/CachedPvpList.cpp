/*
 * Keeps a rotated copy of a challenge list and hands it out from the front.
 */
#include "pvp/CachedPvpList.h"

#include <algorithm>

namespace qx {

CachedPvpList::CachedPvpList(const std::vector<PvPStatusPtr>& pvpStatuses, std::size_t startIndex) {
    // Five entries with startIndex 2 come out as 2, 3, 4, 0, 1. An index past the end is clamped
    // to the size, which makes the first insert empty and keeps the original order.
    const std::size_t start = std::min(startIndex, pvpStatuses.size());
    _entries.reserve(pvpStatuses.size());
    _entries.insert(_entries.end(), pvpStatuses.begin() + static_cast<std::ptrdiff_t>(start), pvpStatuses.end());
    _entries.insert(_entries.end(), pvpStatuses.begin(), pvpStatuses.begin() + static_cast<std::ptrdiff_t>(start));
}

PvPStatusPtr CachedPvpList::getCurrentPvpStatus() const { return _entries.empty() ? nullptr : _entries.front(); }

PvPStatusPtr CachedPvpList::getNextPvpStatus() const { return _entries.size() < 2 ? nullptr : _entries[1]; }

void CachedPvpList::consumeCurrentPvpStatus() {
    if (!_entries.empty()) _entries.erase(_entries.begin());
}

}  // namespace qx

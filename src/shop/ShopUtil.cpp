#include "shop/ShopUtil.h"

#include <algorithm>

namespace qx {

std::vector<ShopUtil::CategoryCount> ShopUtil::getMostMasteredCategoryIds(const std::vector<PlaylistPtr>& ownedPlaylists) {
    std::vector<CategoryCount> counts;
    for (const PlaylistPtr& playlist : ownedPlaylists) {
        if (!playlist) continue;
        for (const std::string& category : playlist->categories()) {
            if (category == Playlist::ARTIST_CATEGORY || category.find("decades") != std::string::npos) continue;
            auto it = std::find_if(counts.begin(), counts.end(), [&](const CategoryCount& c) { return c.id == category; });
            if (it == counts.end()) it = counts.insert(counts.end(), CategoryCount{category, 0});
            it->count += playlist->userXP();
        }
    }
    std::stable_sort(counts.begin(), counts.end(), [](const CategoryCount& a, const CategoryCount& b) { return a.count > b.count; });
    return counts;
}

}  // namespace qx

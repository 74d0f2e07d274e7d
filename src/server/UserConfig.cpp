#include "server/UserConfig.h"

#include <algorithm>

namespace qx {

namespace {

bool sameIds(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    auto within = [](const std::vector<std::string>& x, const std::vector<std::string>& y) {
        return std::all_of(x.begin(), x.end(), [&](const std::string& id) { return std::find(y.begin(), y.end(), id) != y.end(); });
    };
    return within(a, b) && within(b, a);
}

}  // namespace

void UserConfig::ingest(const Value& data) {
    if (data.isNull()) return;
    const Value* list = nullptr;
    if (data.get("newPlaylistIds").isList())
        list = &data.get("newPlaylistIds");
    else if (data.get("newPlaylistsIds").isList())
        list = &data.get("newPlaylistsIds");
    if (!list) return;
    std::vector<std::string> ids;
    for (const Value& id : *list->asList()) ids.push_back(id.toText());
    if (!sameIds(ids, _newPlaylistIds)) _newPlaylistIds = std::move(ids);
}

}  // namespace qx

/*
 * Keeps the ids of the player's new playlists and passes badge metadata on to BadgeConfig. The
 * constructor restores both from the stored config object, ingest applies a fresh one and stores
 * it for the next start, and logout removes the stored object and the ids. Only a real change of
 * the ids touches the playlist models and the shop.
 */
#include "server/UserConfig.h"

#include <algorithm>

#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "party/badges/BadgeConfig.h"
#include "server/IMusicShopController.h"
#include "server/MobileAuthController.h"
#include "shop/Playlist.h"

namespace qx {

namespace {

// Can return null when neither source has a storage, so each caller tests the result before using
// it.
std::shared_ptr<IStorageManager> userConfigStorage() {
    if (const auto& s = Vono::storage()) return s;
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->storage() : nullptr;
}

// Compares as sets by checking inclusion both ways: order and repeats don't matter, so {a, b, b}
// equals {b, a}.
bool sameIds(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    auto within = [](const std::vector<std::string>& x, const std::vector<std::string>& y) {
        return std::all_of(x.begin(), x.end(), [&](const std::string& id) { return std::find(y.begin(), y.end(), id) != y.end(); });
    };
    return within(a, b) && within(b, a);
}

// Anything that is not a list gives an empty result.
std::vector<std::string> texts(const Value& list) {
    std::vector<std::string> out;
    if (const Value::List* items = list.asList())
        for (const Value& id : *items) out.push_back(id.toText());
    return out;
}

}  // namespace

UserConfig::UserConfig() {
    if (auto s = userConfigStorage()) {
        const Value stored = s->loadObject(std::string(CACHE_KEY));
        if (stored.isObject()) {
            _newPlaylistIds = texts(stored.get("newPlaylistIds"));
            const Value& badges = stored.get("availableBadges");
            if (badges.isList() && !badges.empty()) BadgeConfig::processBadgeMetadata(badges);
        }
    }
    // The handler captures this, so it is registered with _lifetime.
    MobileAuthController::instance().loggedOut.add([this](bool) { onLoggedOut(); }, _lifetime);
}

UserConfig::~UserConfig() = default;

void UserConfig::onLoggedOut() {
    if (auto s = userConfigStorage()) s->remove(std::string(CACHE_KEY));
    _newPlaylistIds.clear();
}

void UserConfig::ingest(const Value& data) {
    if (data.isNull()) return;
    // Points into data rather than copying. It stays null when neither spelling of the key holds a
    // list, and the known ids are then kept; an empty list, by contrast, replaces them.
    const Value* list = nullptr;
    if (data.get("newPlaylistIds").isList())
        list = &data.get("newPlaylistIds");
    else if (data.get("newPlaylistsIds").isList())
        list = &data.get("newPlaylistsIds");
    if (list) {
        std::vector<std::string> ids = texts(*list);
        if (!sameIds(ids, _newPlaylistIds)) {
            _newPlaylistIds = std::move(ids);
            Store& store = Vono::store();
            for (const std::string& id : _newPlaylistIds) {
                auto playlist = store.getModel<Playlist>(id);
                // Ids without a model in the store are passed over, but they stay in
                // _newPlaylistIds.
                if (!playlist) continue;
                playlist->changeProperty("_hidden", Value(false));
                store.updateModel(playlist, true, false);
            }
            if (IMusicShopController* shop = IMusicShopController::installed()) shop->purge();
        }
    }
    BadgeConfig::processBadgeMetadata(data.get("availableBadges"));
    // The whole object is stored, not just the keys read here, under the key the constructor
    // loads.
    if (auto s = userConfigStorage()) s->storeObject(std::string(CACHE_KEY), data);
}

}  // namespace qx

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/MusicShopController.h"
#include "shop/Playlist.h"
#include "support/SessionFixture.h"

namespace qx::test {

// The real catalogue over the session's fakes: player "42" is signed in (no player record until
// makePlayer), the server clock stands at NOW, and the catalogue's signals are counted.
class CatalogFixture : public SessionFixture {
protected:
    static constexpr const char* LIST = "api/v3/playlist/list";
    static constexpr const char* CATEGORIES = "api/v3/playlist/categories";
    static constexpr const char* SHOP = "api/v3/playlist/shop";

    CatalogFixture() {
        TimeUtil::setServerTime(NOW);
        shop().playlistCatalogUpdated().add([this] { ++catalogUpdates; }, owner);
        shop().homePageUpdated().add([this] { ++homeUpdates; }, owner);
        shop().categoriesUpdated().add([this] { ++categoryUpdates; }, owner);
    }

    static MusicShopController& shop() { return MusicShopController::instance(); }

    // A playlist record with an id and a name, plus the given keys.
    static Value record(const std::string& id, const std::string& name, std::initializer_list<ValueObject::Entry> extra = {}) {
        Value r = Value::object({{"genreId", id}, {"genreName", name}});
        for (const auto& [key, value] : extra) r.set(key, value);
        return r;
    }
    static Value listReply(Value playlists, Value hidden = Value::list(), const std::string& hash = "hash-1") {
        return Value::object({{"playlists", playlists}, {"hiddenPlaylists", hidden}, {"hash", hash}});
    }
    // The signed-in player's record, with server flags when given (which marks them arrived).
    std::shared_ptr<User> makePlayer(const Value& flags = Value(), const Value& extra = Value()) {
        Value data = Value::object({{"id", ME}, {"login", "sam"}});
        if (!flags.isNull()) data.set("flags", flags);
        if (const ValueObject* entries = extra.asObject())
            for (const auto& [key, value] : *entries) data.set(key, value);
        proxy().updateUser(data);
        return proxy().currentUser();
    }
    // Loads a list from the server: a refresh, answered with reply.
    void loadList(const Value& reply) {
        shop().refreshPlaylistsCatalogIfNecessary(true);
        ASSERT_TRUE(respond(LIST, reply));
    }
    PlaylistPtr stored(const std::string& id) { return Vono::store().getModel<Playlist>(id); }
    // The names of a list of playlists, in order.
    static std::vector<std::string> names(const std::vector<PlaylistPtr>& list) {
        std::vector<std::string> out;
        for (const auto& p : list) out.push_back(p->name());
        return out;
    }
    static std::vector<std::string> names(const MusicShopController::PlaylistList& list) { return names(*list); }
    static std::vector<std::string> ids(const std::vector<PlaylistPtr>& list) {
        std::vector<std::string> out;
        for (const auto& p : list) out.push_back(p->getId());
        return out;
    }

    int catalogUpdates = 0;
    int homeUpdates = 0;
    int categoryUpdates = 0;
    Lifetime owner;
};

}  // namespace qx::test

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "playlists/PickAPlaylistFixture.h"
#include "shop/playlists/PlaylistListItem.h"
#include "ui/navigation/IPlaylistQuizStarter.h"

namespace qx::test {

// The playlist shop's views over the session fixture's fakes (catalogue, sale prices, shop,
// game host) with the real screen manager on a phone. The player owns "101" to "104", switched
// on, with 40 XP each.
class PlaylistShopFixture : public PickAPlaylistFixture {
protected:
    // Records the games started from a pick.
    class RecordingStarter : public IPlaylistQuizStarter {
    public:
        explicit RecordingStarter(std::vector<std::string>& into) : log(into) { IPlaylistQuizStarter::install(this); }
        ~RecordingStarter() override { IPlaylistQuizStarter::install(nullptr); }
        void startQuizWithPlaylist(const std::string& playlistId) override { log.push_back("start:" + playlistId); }
        std::vector<std::string>& log;
    };

    // A catalogue playlist with extra record keys.
    PlaylistPtr entry(const std::string& id, Value extra = Value::object()) {
        Value record = Value::object({{"genreId", id}, {"genreName", "Playlist " + id}, {"basePrice", 400}});
        for (const std::string& key : extra.keys()) record.set(key, extra.get(key));
        return catalogue.playlists[id] = MusicShopController::processPlaylistData(record);
    }
    // A cell showing a catalogue playlist.
    PlaylistListItemPtr cell(const PlaylistPtr& playlist, bool pickMode = false) {
        auto item = PlaylistListItem::pop();
        item->init(Value(std::static_pointer_cast<Object>(playlist)), "home", Value("NewReleases"), pickMode);
        return item;
    }
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true));
    }
    static bool shown(const DisplayObjectContainer& parent, const std::string& path) {
        auto child = parent.getDescendant(path);
        return child && child->visible();
    }
    // The log entries of the shop and the starter, in order.
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.rfind("ShopController.showPlaylistInfo", 0) == 0 || line.rfind("start:", 0) == 0 ||
                line.rfind("ShopController.openCashShop", 0) == 0)
                out.push_back(line);
        return out;
    }

    RecordingStarter starter{log};
};

}  // namespace qx::test

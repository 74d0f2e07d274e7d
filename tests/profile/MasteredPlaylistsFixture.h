/*
 * Builds a player, a playlist catalogue and matching profile details, then opens the mastered
 * playlists screen through the screen manager. The constructor works in a fixed order: text input
 * factory and language first, then the user, the catalogue answer and the profile details, and
 * last it empties the log so that tests start from a clean record. The static helpers turn
 * playlists and rows into short strings that tests can compare in one line.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "profile/screens/MasteredPlaylistsScreen.h"
#include "server/ProfileProxy.h"
#include "shop/ShopController.h"
#include "shop/playlists/PlaylistShopFixture.h"
#include "support/FakeMasteryManager.h"
#include "support/FakeStageText.h"
#include "ui/IStageTextFactory.h"

namespace qx::test {

// The mastered playlists over the real catalogue and shop controller. The player owns "m1" to
// "m8": "m1" 1999 XP, "m2" 2000 and "m3" 5000, the others 100; "m1" to "m7" on, "m8" off. The own
// details add "h1", mastered without owning it and hidden in the catalogue, and "zz", unknown
// there; "m2" ranks 12th.
class MasteredPlaylistsFixture : public PlaylistShopFixture {
protected:
    static constexpr const char* BATCH_PATH = "api/v3/playlist/activation/batch";

    MasteredPlaylistsFixture() {
        // The factory is installed as a pointer to a member of this fixture, so the destructor has
        // to take it out again.
        IStageTextFactory::install(&inputs);
        useEnglish();
        MusicShopController::instance();
        const int xp[] = {1999, 2000, 5000, 100, 100, 100, 100, 100};
        Value genres = Value::object();
        Value records = Value::list();
        Value catalogue = Value::list();
        for (int i = 1; i <= 8; ++i) {
            const std::string id = "m" + std::to_string(i);
            // The same level and activation go into the user's genres here and into the records of
            // the profile details below, so the two sources agree. Index i - 1 pairs "m1" with
            // 1999, just under the 2000 of "m2".
            genres.set(id, Value::object({{"level", xp[i - 1]}, {"activated", i != 8}}));
            records.push(Value::object({{"genreId", id}, {"genreName", "List " + id}, {"level", xp[i - 1]}, {"activated", i != 8}}));
            catalogue.push(Value::object({{"genreId", id}, {"genreName", "List " + id}}));
        }
        proxy().updateUser(Value::object({{"id", ME}, {"genres", genres}}));
        MusicShopController::instance().refreshPlaylistsCatalogIfNecessary(true);
        // The forced refresh above sent this request. "h1" arrives only under hiddenPlaylists, so
        // a plain catalogue entry for it never exists, while "zz" is in neither list.
        EXPECT_TRUE(respond("api/v3/playlist/list",
                            Value::object({{"playlists", catalogue},
                                           {"hiddenPlaylists", Value::list({Value::object({{"genreId", "h1"}, {"genreName", "Hidden one"}})})},
                                           {"hash", "h"}})));
        runFrames(2);
        mine = std::make_shared<ProfileDetails>(Value::object({{"id", ME},
                                                               {"name", "Me"},
                                                               {"playlists", records},
                                                               {"unownedMasteredPlaylists", Value::object({{"h1", 2500}, {"zz", 3000}})},
                                                               {"masteredPlaylistsRank", Value::object({{"m2", 12}})}}));
        ProfileProxy::instance().setProfileDetails(mine);
        log.clear();
    }
    ~MasteredPlaylistsFixture() override {
        // The manager goes while the text input factory is still installed. Members are destroyed
        // only after this body, so clearing the factory here leaves no pointer to the dead inputs
        // member.
        manager.reset();
        IStageTextFactory::install(nullptr);
    }

    std::shared_ptr<MasteredPlaylistsScreen> open(const ProfileDetailsPtr& details) {
        manager->showMasteredPlaylists(Value(std::static_pointer_cast<Object>(details)));
        runFrames(40);
        // The cast gives null when some other screen is current, so tests assert the result before
        // using it.
        return std::dynamic_pointer_cast<MasteredPlaylistsScreen>(manager->getCurrentScreen());
    }
    static std::string ids(const std::vector<PlaylistPtr>& playlists) {
        std::string out;
        // Each id is followed by a space, the last one too, so an expected string reads "m2 m3 h1
        // ".
        for (const auto& playlist : playlists) out += playlist->getId() + " ";
        return out;
    }
    static std::string label(const MovieClipPtr& row) {
        auto check = row ? row->getDescendantAs<MovieClip>("checkCircle") : nullptr;
        return check && check->visible() ? check->currentLabel() : "<none>";
    }
    static std::string text(const MovieClipPtr& row, const char* name) {
        auto field = row ? row->getDescendantAs<TextField>(name) : nullptr;
        return field ? field->text() : "<none>";
    }

    FakeStageTextFactory inputs;
    FakeMasteryManager masteryRule;
    ProfileDetailsPtr mine;
    ShopController shopController;
};

}  // namespace qx::test

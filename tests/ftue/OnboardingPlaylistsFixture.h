/*
 * Gives tests of the onboarding playlists a signed-in player, a fake catalogue that fills itself
 * by id, and builders for the configuration the playlist service reads. Naming a category or
 * playlist creates it at first use and returns the same object afterwards, so tests work with
 * plain ids. What the code under test has tracked or logged is read back as strings through
 * tracked() and logged().
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "core/value/Value.h"
#include "ftue/PlaylistService.h"
#include "quiz/Genre.h"
#include "server/User.h"
#include "shop/MusicShopCategory.h"
#include "shop/Playlist.h"
#include "support/FakePartyService.h"
#include "support/FakeTrackerGameAccess.h"
#include "support/SessionFixture.h"
#include "tracking/TrackerController.h"
#include "tracking/sdk/TrackingService.h"

namespace qx::test {

using Ids = std::vector<std::string>;

// The signed-in player with a playlist service over the fake catalogue, in which a test puts
// categories and playlists by id; the player's category is set by its first-edition flag.
class OnboardingPlaylistsFixture : public SessionFixture {
protected:
    OnboardingPlaylistsFixture() {
        Logger::init(LogLevel::WARN, LogLevel::ERROR);
        user = proxy().getUser();
        // New players are the default. This sets one flag and clears none, so it stays set beside
        // a flag that a test adds later.
        setCategory("isNewUserQX2");
    }

    // "isNewUserQX2" (new), "isQX2ActiveFromQX1" (active), "isQX2ReturningFromQX1" (lapsed), or
    // "ftueCompleted" (past the onboarding).
    void setCategory(const std::string& flag) { user->setFlag(flag, Value(true)); }

    // The first call for an id creates the category, and later calls return that same object, so
    // pointers can be compared.
    MusicShopCategoryPtr category(const std::string& id) {
        if (auto known = catalogue.getCategoryById(id)) return known;
        auto made = std::make_shared<MusicShopCategory>(id);
        catalogue.categories[id] = made;
        return made;
    }
    // The lookup includes hidden playlists; without that, a hidden one would be replaced by a
    // fresh object under its id.
    PlaylistPtr playlist(const std::string& id) {
        if (auto known = catalogue.getPlaylistByIdIncludeHidden(id)) return known;
        auto tracked = std::make_shared<FakeTrackedPlaylist>();
        tracked->playlistId = id;
        // The tracker finds playlists through its own game access, so each one is entered there
        // under the same id as in the catalogue.
        trackerGame->playlists[id] = tracked;
        return catalogue.playlists[id] = Playlist::fromObject(Value::object({{"id", id}, {"genreName", "Playlist " + id}}));
    }
    // The playlist is created if needed and then added in its genre form, which is how the user
    // record holds what is owned.
    void own(const Ids& ids) {
        for (const std::string& id : ids) user->addGenre(*Genre::fromPlaylist(*playlist(id)));
    }
    static Value list(const Ids& ids) {
        Value out = Value::list();
        for (const auto& id : ids) out.push(Value(id));
        return out;
    }
    // A decade entry: its id and genre id -> playlist ids (each playlist put in the catalogue).
    Value decade(const std::string& id, const std::vector<std::pair<std::string, Ids>>& genres) {
        category(id);
        Value entries = Value::list();
        // A call with "80s" and the genre "rock" holding p1 and p2 gives
        // {"id":"80s","genres":[{"id":"rock","playlistIds":["p1","p2"]}]}. It also creates both
        // categories and both playlists.
        for (const auto& [genre, ids] : genres) {
            category(genre);
            for (const auto& p : ids) playlist(p);
            entries.push(Value::object({{"id", genre}, {"playlistIds", list(ids)}}));
        }
        return Value::object({{"id", id}, {"genres", entries}});
    }
    // The quantities are fixed at 6 for new, 3 for lapsed and 3 for active players, so expected
    // list lengths follow from the player's category.
    static Value config(Value decades, Value demographics = Value::list(), Value defaults = Value::list()) {
        return Value::object({{"playlistByDemographic", demographics},
                              {"playlistDefaults", defaults},
                              {"playlistLocalizedSubstitutes", Value::object()},
                              {"playlistPersonalizationData",
                               Value::object({{"newUserQuantity", 6}, {"lapsedUserQuantity", 3}, {"activeUserQuantity", 3},
                                              {"decades", decades}})}});
    }
    static Ids idsOf(const std::vector<PlaylistPtr>& playlists) {
        Ids out;
        // A null entry becomes "<null>", so a gap shows up in a failed comparison instead of
        // crashing the test.
        for (const auto& p : playlists) out.push_back(p ? p->getId() : "<null>");
        return out;
    }
    std::vector<MusicShopCategoryPtr> categories(const Ids& ids) {
        std::vector<MusicShopCategoryPtr> out;
        for (const auto& id : ids) out.push_back(category(id));
        return out;
    }
    // The page actions tracked so far as "page/action/reference".
    Ids pageActions() { return tracked("pageAction", [](const Value& d) {
        return d["pageName"].text() + "/" + d["pageItemAction"].text() + "/" + d["pageItemRef"].toText();
    }); }
    // The playlists of the tracked free onboarding playlists.
    Ids freePlaylists() { return tracked("getFtueFreePlaylist", [](const Value& d) { return d["playlistId"].toText(); }); }
    template <class Fn>
    Ids tracked(const std::string& name, Fn describe) {
        // Events are sent in batches, so the loop has to pass one batch delay before the server
        // has them. Each call thus moves the test's time on.
        loop().advance(TrackingService::DEFAULT_BATCH_DELAY);
        Ids out;
        for (const auto& call : trackingServer->calls) {
            const Value records = call.events();
            for (std::size_t i = 0; i < records.size(); ++i) {
                if (records[i]["eventName"].text() != name) continue;
                const Value& r = records[i];
                // Some records have their fields at the top level and others under "data";
                // describe gets whichever level holds them.
                out.push_back(describe(r.has("pageName") || r.has("playlistId") ? r : r["data"]));
            }
        }
        return out;
    }
    // Finds the text anywhere in a line, first in the console output and then in the messages of
    // the client log.
    bool logged(const std::string& text) const {
        for (const auto& line : console)
            if (line.find(text) != std::string::npos) return true;
        for (const auto& entry : clientLogs.entries)
            if (entry.message.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<User> user;
    FakePartyService parties;
    std::shared_ptr<FakeTrackerGameAccess> trackerGame = std::make_shared<FakeTrackerGameAccess>();
    // Built from trackerGame, which therefore has to be declared before it.
    TrackerController tracker{trackerGame};
    // Takes the player from the proxy, because members are constructed before the constructor's
    // body fills user, which is still null here.
    PlaylistService service{proxy().getUser()};
};

}  // namespace qx::test

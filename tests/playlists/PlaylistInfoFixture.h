#pragma once

#include <memory>
#include <string>

#include "playlists/MasteryRaceInfo.h"
#include "playlists/PickAPlaylistFixture.h"
#include "playlists/PlaylistInfoScreen.h"
#include "server/ProfileDetails.h"
#include "support/FakePlaylistPurchaseManager.h"

namespace qx::test {

// The playlist details as the shop controller shows them: made by the screen manager, then
// filled with a details Genre and the race data. The catalogue holds "700" (not owned, price
// 400); the player owns "101" to "104".
class PlaylistInfoFixture : public PickAPlaylistFixture {
protected:
    static constexpr const char* JOIN = "api/v3/playlist/mastery/reset";

    PlaylistInfoFixture() {
        entry("700");
        packSale.prices["700"] = 400;
    }

    // A catalogue playlist with extra record keys.
    PlaylistPtr entry(const std::string& id, Value extra = Value::object()) {
        Value record = Value::object({{"genreId", id}, {"genreName", "Playlist " + id}, {"basePrice", 400}});
        for (const std::string& key : extra.keys()) record.set(key, extra.get(key));
        return catalogue.playlists[id] = MusicShopController::processPlaylistData(record);
    }
    // A playlist whose re-release has started, joined or not (not joined: the player has XP on
    // it from before).
    PlaylistPtr rerelease(const std::string& id, bool joined) {
        if (!joined) user()->getUserPlaylistInfo(id, true)->updateXp(300);
        return entry(id, Value::object({{"isRerelease", true}, {"masteryRaceTimestamp", NOW - 100}, {"hasJoinedMasteryRace", joined}}));
    }
    static std::shared_ptr<ProfileDetails> opponent(const std::string& name) {
        return std::make_shared<ProfileDetails>(Value::object({{"id", "opp1"}, {"name", name}}));
    }
    static Value openRace(bool withStats) {
        Value race = Value::object({{"global", Value::object({{"leaderboard", Value::list()}})}});
        if (withStats) {
            race.set("user", Value::object({{"averageScore", 812}, {"roundCount", 9}, {"highScore", 990}, {"rank", 3}}));
            race.set("opponent", Value::object({{"averageScore", 700}, {"roundCount", 4}, {"highScore", 880}, {"rank", 8}}));
        }
        return Value(std::make_shared<MasteryRaceInfo>(race));
    }
    std::shared_ptr<PlaylistInfoScreen> showInfo(const std::string& id, int xp = 40, bool owned = false,
                                                 const std::shared_ptr<ProfileDetails>& profile = nullptr,
                                                 const Value& race = Value(), const std::string& ref = "shop") {
        manager->showPlaylistInfo(Value(id), Value(ref), Value(), false, profile ? Value(profile) : Value());
        runFrames(40);
        auto genre = Genre::createFromObject(
            Value::object({{"genreId", id}, {"genreName", "Playlist " + id}, {"level", xp}, {"profileLevel", 2000}, {"activated", true}}));
        genre->setIsOwned(owned);
        manager->updatePlaylistInfoWithDetails(Value(genre), race);
        runFrames(2);
        return std::dynamic_pointer_cast<PlaylistInfoScreen>(manager->getCurrentScreen());
    }
    static std::string text(const MovieClipPtr& clip, const std::string& path) { return clip ? textAt(*clip, path) : "<no clip>"; }
    static bool shown(const MovieClipPtr& clip, const std::string& path) {
        auto child = clip ? clip->getDescendant(path) : nullptr;
        return child && child->visible();
    }

    FakePlaylistPurchaseManager purchases;
};

}  // namespace qx::test

/*
 * Answers queries from public fields as they stand at the moment of the call, and keeps commands
 * as entries in vectors or as counters. Commands don't feed back into the answers, with one
 * exception: togglePlayPause moves the playback state that playbackState reports. After
 * createPlaylist or addCatalogSongToPlaylist, for instance, playlists and members are unchanged
 * until the test edits them.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/native/IAppleMusicBridge.h"

namespace qx::test {

// A scriptable Apple Music bridge: its statuses, capability bits, storefront, playback and
// playlists are public fields; the calls are recorded; tests send the events themselves
// (results, errors, changes) through the bridge's signals.
class FakeAppleMusicBridge : public IAppleMusicBridge {
public:
    bool supported = true;
    bool logging = false;
    std::vector<std::string> initTokens;
    Authorization cloudStatus = Authorization::NotDetermined;
    Authorization libraryStatus = Authorization::NotDetermined;
    std::uint32_t capabilities = 0;
    std::string storefront;
    PlaybackState state = PlaybackState::Other;
    std::optional<std::string> nowPlaying;
    std::vector<MusicPlaylist> playlists;
    // Playlist id to the catalogue songs it holds.
    std::map<std::string, std::vector<std::string>> members;
    std::vector<std::string> created;
    // Song id first, then playlist id: the reverse of the argument order of playlistHoldsSong.
    std::vector<std::pair<std::string, std::string>> added;
    // One entry per call, not per song: playing {a, b} and then {c} leaves two entries.
    std::vector<std::vector<std::string>> played;
    int toggles = 0;
    struct Search {
        std::string term;
        int limit;
        int offset;
    };
    std::vector<Search> searches;
    int authorizationRequests = 0;
    int settingsOpened = 0;
    std::vector<std::string> trials;

    // Both statuses at once.
    void authorize(Authorization status) { cloudStatus = libraryStatus = status; }

    bool isSupported() const override { return supported; }
    void setLogging(bool on) override { logging = on; }
    void init(const std::string& token) override { initTokens.push_back(token); }
    Authorization cloudServiceAuthorization() const override { return cloudStatus; }
    Authorization mediaLibraryAuthorization() const override { return libraryStatus; }
    std::uint32_t cloudServiceCapabilities() const override { return capabilities; }
    std::string storefrontCountryCode() const override { return storefront; }
    PlaybackState playbackState() const override { return state; }
    std::optional<std::string> nowPlayingItemId() const override { return nowPlaying; }
    std::vector<MusicPlaylist> libraryPlaylists() const override { return playlists; }
    bool playlistHoldsSong(const std::string& playlistId, const std::string& songId) const override {
        // An id without an entry in members answers false, even if playlists lists it. The lookup
        // uses find because operator[] would insert the id and can't be called in a const method.
        const auto at = members.find(playlistId);
        if (at == members.end()) return false;
        for (const auto& song : at->second)
            if (song == songId) return true;
        return false;
    }
    void createPlaylist(const std::string& name) override { created.push_back(name); }
    void addCatalogSongToPlaylist(const std::string& songId, const std::string& playlistId) override {
        added.emplace_back(songId, playlistId);
    }
    void playCatalogSongs(const std::vector<std::string>& ids) override { played.push_back(ids); }
    void togglePlayPause() override {
        ++toggles;
        // The else matters: with two separate ifs, Playing would become Paused and at once Playing
        // again. Any other state stays as it is, though the toggle is still counted.
        if (state == PlaybackState::Playing) state = PlaybackState::Paused;
        else if (state == PlaybackState::Paused) state = PlaybackState::Playing;
    }
    void searchCatalog(const std::string& term, int limit, int offset) override {
        // Filled by position, so the order must match the fields of Search; limit and offset are
        // both int, and a swap would still compile.
        searches.push_back({term, limit, offset});
    }
    void requestAuthorization() override { ++authorizationRequests; }
    void openMusicSettings() override { ++settingsOpened; }
    void presentTrialIfEligible(const std::string& token) override { trials.push_back(token); }
};

}  // namespace qx::test

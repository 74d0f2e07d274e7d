/*
 * Answers the music interface as a device without music support, with the developer token as the
 * one part a test can switch on. Queries return false or empty, commands do nothing, and the song
 * search and the playlist add return futures that have already failed, so callers run their error
 * paths.
 */
#pragma once

#include <string>

#include "core/native/INativeMusic.h"

namespace qx::test {

// A music service that counts the developer-token asks and answers developerToken (fails
// "Not supported" when it is empty); everything else answers as an unsupported device.
class FakeNativeMusic : public INativeMusic {
public:
    int developerTokenAsks = 0;
    std::string developerToken;
    FuturePtr getDeveloperToken() override {
        // Counted before the answer is chosen, so failed asks count too.
        ++developerTokenAsks;
        // The token is read at the time of the ask; setting it later does not change a future
        // already returned.
        return developerToken.empty() ? Future::failed(Value("Not supported")) : Future::completed(Value(developerToken));
    }

    bool isSupported() const override { return false; }
    void init(const std::string&) override {}
    bool isSubscribed() const override { return false; }
    FuturePtr searchForSongWithFuture(const std::string&, const std::string&) override {
        return Future::failed(Value("Not supported"));
    }
    std::vector<MusicPlaylist> getPlaylists() const override { return {}; }
    void addToPlaylist(const std::string&, const std::string&) override {}
    void presentTrial() override {}
    void requestAuthorization() override {}
    void openMusicSettings() override {}
    bool isSongAddedToPlaylist(const std::string&) const override { return false; }
    // This check and the two after it are all false, so code that branches on authorized, not
    // determined or denied matches none of them.
    bool checkPermissionsAuthorized() const override { return false; }
    bool checkNotDetermined() const override { return false; }
    bool checkDenied() const override { return false; }
    bool checkEligibleForTrial() const override { return false; }
    bool checkHasStoreFrontCountryCode() const override { return false; }
    bool checkPlaybackCapability() const override { return false; }
    bool checkAddToLibraryCapability() const override { return false; }
    bool isPlaying() const override { return false; }
    bool isPaused() const override { return false; }
    void cleanUp() override {}
    void togglePlayPause() override {}
    FuturePtr addSongToQXPlaylist(const std::string&) override { return Future::failed(Value("Not supported")); }
    std::optional<std::string> nowPlayingItemId() const override { return std::nullopt; }
    void playSong(const std::optional<std::string>&) override {}
};

}  // namespace qx::test

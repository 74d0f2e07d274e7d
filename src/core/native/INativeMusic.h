#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "platform/Signal.h"

namespace qx {

// A library playlist of the device's music service.
struct MusicPlaylist {
    std::string id;
    std::string name;
};

// The device's music service (Apple Music on iOS). Where the device has none, the checks and
// reads answer false, none or an empty list, the actions do nothing and the futures fail
// "Not supported".
class INativeMusic {
public:
    virtual ~INativeMusic() = default;

    virtual bool isSupported() const = 0;
    // Starts the service with the developer token and listens to its events.
    virtual void init(const std::string& developerToken) = 0;
    // The service's developer token: the stored one, fetched and stored anew when none is stored
    // or it is about to expire.
    virtual FuturePtr getDeveloperToken() = 0;
    // Authorized and not eligible for the trial.
    virtual bool isSubscribed() const = 0;
    // The catalogue search for "title artist": a list of items with `id` and `url`. A new search
    // replaces the earlier one, whose future no longer completes.
    virtual FuturePtr searchForSongWithFuture(const std::string& title, const std::string& artist) = 0;
    virtual std::vector<MusicPlaylist> getPlaylists() const = 0;
    virtual void addToPlaylist(const std::string& songId, const std::string& playlistId) = 0;
    virtual void presentTrial() = 0;
    virtual void requestAuthorization() = 0;
    virtual void openMusicSettings() = 0;
    // Whether the app's own playlist holds the catalogue song.
    virtual bool isSongAddedToPlaylist(const std::string& songId) const = 0;
    // Both authorizations authorized, both not determined, both denied.
    virtual bool checkPermissionsAuthorized() const = 0;
    virtual bool checkNotDetermined() const = 0;
    virtual bool checkDenied() const = 0;
    virtual bool checkEligibleForTrial() const = 0;
    virtual bool checkHasStoreFrontCountryCode() const = 0;
    virtual bool checkPlaybackCapability() const = 0;
    virtual bool checkAddToLibraryCapability() const = 0;
    virtual bool isPlaying() const = 0;
    virtual bool isPaused() const = 0;
    // Pauses the music and drops every listener of the signals below and of the service's events.
    virtual void cleanUp() = 0;
    virtual void togglePlayPause() = 0;
    // Adds the catalogue song to the app's playlist, making the playlist first when needed;
    // fails with the service's message.
    virtual FuturePtr addSongToQXPlaylist(const std::string& songId) = 0;
    virtual std::optional<std::string> nowPlayingItemId() const = 0;
    virtual void playSong(const std::optional<std::string>& songId) = 0;

    Signal<> enabledAppleMusic;
    Signal<> deniedAppleMusic;
    Signal<> eligibleForTrial;
    // The kind of the error and its message, either possibly absent.
    Signal<std::optional<std::string>, std::optional<std::string>> errorRequestingCapabilities;
    Signal<> musicPlayerStateDidUpdate;
    Signal<> permissionsEnabled;
    Signal<> capabilitiesDidUpdate;
};

}  // namespace qx

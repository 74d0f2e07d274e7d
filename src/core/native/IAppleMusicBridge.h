#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/native/INativeMusic.h"
#include "platform/Signal.h"

namespace qx {

// The device's bridge to Apple Music. Operations answer at once; the slow ones answer with the
// events below.
class IAppleMusicBridge {
public:
    enum class Authorization { NotDetermined, Denied, Authorized, Other };
    enum class PlaybackState { Playing, Paused, Other };
    // The cloud-service capability bits.
    static constexpr std::uint32_t MUSIC_CATALOG_PLAYBACK = 1;
    static constexpr std::uint32_t MUSIC_CATALOG_SUBSCRIPTION_ELIGIBLE = 2;
    static constexpr std::uint32_t ADD_TO_CLOUD_MUSIC_LIBRARY = 256;

    // One catalogue search result.
    struct SearchItem {
        std::string id;
        std::string url;
    };

    virtual ~IAppleMusicBridge() = default;

    virtual bool isSupported() const = 0;
    virtual void setLogging(bool on) = 0;
    virtual void init(const std::string& developerToken) = 0;
    virtual Authorization cloudServiceAuthorization() const = 0;
    virtual Authorization mediaLibraryAuthorization() const = 0;
    virtual std::uint32_t cloudServiceCapabilities() const = 0;
    // Possibly empty.
    virtual std::string storefrontCountryCode() const = 0;
    virtual PlaybackState playbackState() const = 0;
    virtual std::optional<std::string> nowPlayingItemId() const = 0;
    virtual std::vector<MusicPlaylist> libraryPlaylists() const = 0;
    virtual bool playlistHoldsSong(const std::string& playlistId, const std::string& songId) const = 0;
    // Answered by playlistCreated or playlistCreateError.
    virtual void createPlaylist(const std::string& name) = 0;
    // Answered by songAdded or songAddError.
    virtual void addCatalogSongToPlaylist(const std::string& songId, const std::string& playlistId) = 0;
    virtual void playCatalogSongs(const std::vector<std::string>& productIds) = 0;
    virtual void togglePlayPause() = 0;
    // Answered by searchResults or searchError.
    virtual void searchCatalog(const std::string& term, int limit, int offset) = 0;
    virtual void requestAuthorization() = 0;
    virtual void openMusicSettings() = 0;
    virtual void presentTrialIfEligible(const std::string& campaignToken) = 0;

    Signal<> authorizationChanged;
    Signal<> cloudServiceChanged;
    // The error's kind and message.
    Signal<std::optional<std::string>, std::optional<std::string>> capabilitiesError;
    Signal<> playerStateChanged;
    Signal<std::vector<SearchItem>> searchResults;
    Signal<std::string> searchError;
    Signal<MusicPlaylist> playlistCreated;
    Signal<std::string> playlistCreateError;
    Signal<> songAdded;
    Signal<std::string> songAddError;
};

}  // namespace qx

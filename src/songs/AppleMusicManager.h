#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/native/IAppleMusicBridge.h"
#include "core/native/INativeMusic.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"

namespace qx {

// The device's music service over the Apple Music bridge, with the developer token the bridge
// needs: fetched from the game server and kept on the device. Passive until init; cleanUp
// pauses the music and drops every listener.
class AppleMusicManager final : public INativeMusic {
public:
    static constexpr const char* DEVELOPER_TOKEN_KEY = "AppleMusic.DEVELOPER_TOKEN_DATA";
    static constexpr const char* PLAYLIST_NAME = "Quavix";
    static constexpr const char* NOT_SUPPORTED = "Not supported";
    // A stored token with less than this left is renewed.
    static constexpr double TOKEN_RENEWAL_SECONDS = 900;

    explicit AppleMusicManager(std::shared_ptr<IAppleMusicBridge> bridge);
    ~AppleMusicManager() override;

    bool isSupported() const override;
    void init(const std::string& developerToken) override;
    FuturePtr getDeveloperToken() override;
    bool isSubscribed() const override;
    FuturePtr searchForSongWithFuture(const std::string& title, const std::string& artist) override;
    std::vector<MusicPlaylist> getPlaylists() const override;
    void addToPlaylist(const std::string& songId, const std::string& playlistId) override;
    void presentTrial() override;
    void requestAuthorization() override;
    void openMusicSettings() override;
    bool isSongAddedToPlaylist(const std::string& songId) const override;
    bool checkPermissionsAuthorized() const override;
    bool checkNotDetermined() const override;
    bool checkDenied() const override;
    bool checkEligibleForTrial() const override;
    bool checkHasStoreFrontCountryCode() const override;
    bool checkPlaybackCapability() const override;
    bool checkAddToLibraryCapability() const override;
    bool isPlaying() const override;
    bool isPaused() const override;
    void cleanUp() override;
    void togglePlayPause() override;
    FuturePtr addSongToQXPlaylist(const std::string& songId) override;
    std::optional<std::string> nowPlayingItemId() const override;
    void playSong(const std::optional<std::string>& songId) override;

    // The bridge's playback state; none when unsupported.
    std::optional<IAppleMusicBridge::PlaybackState> getPlaybackState() const;
    // Authorized, with catalogue playback or adding to the library.
    bool checkAppleMusicEnabled() const;
    // The id of the first library playlist named PLAYLIST_NAME, remembered once found; none
    // without one, "" when unsupported.
    std::optional<std::string> getQuavixPlaylistID() const;
    // The waiting search term (tests).
    const std::optional<std::string>& waitingSearchTerm() const { return _waitingTerm; }

private:
    bool capability(std::uint32_t bit) const;
    FuturePtr fetchToken();
    void postTokenRequest(const TriggerFuturePtr& result);
    void onAuthorizationChanged();
    void onCloudServiceChanged();
    void onPlayerStateChanged();
    void addToQuavixPlaylist(const std::string& songId, const TriggerFuturePtr& result);

    std::shared_ptr<IAppleMusicBridge> _bridge;
    bool _enabled = false;
    bool _permissions = false;
    bool _waitingToPlay = false;
    std::optional<std::string> _waitingTerm;
    Value _tokenRecord;
    TriggerFuturePtr _search;
    mutable std::optional<std::string> _playlistId;
    // The bridge's events while initialised.
    Lifetime _bridgeLife;
    Lifetime _life;
};

}  // namespace qx

/*
 * Answers for the music bridge with constants: it holds no state, and its commands neither change
 * a later answer nor report anything back. isSupported is what tells a caller so, since playing,
 * searching or creating a playlist ends silently here.
 */
#pragma once

#include "core/native/IAppleMusicBridge.h"

namespace qx {

// The desktop has no Apple Music: not supported, and every operation does nothing.
class DesktopAppleMusicBridge final : public IAppleMusicBridge {
public:
    bool isSupported() const override { return false; }
    void setLogging(bool) override {}
    void init(const std::string&) override {}
    // Both authorizations stay NotDetermined for good, because requestAuthorization does nothing;
    // code that waits for either to change would wait forever.
    Authorization cloudServiceAuthorization() const override { return Authorization::NotDetermined; }
    Authorization mediaLibraryAuthorization() const override { return Authorization::NotDetermined; }
    std::uint32_t cloudServiceCapabilities() const override { return 0; }
    std::string storefrontCountryCode() const override { return {}; }
    PlaybackState playbackState() const override { return PlaybackState::Other; }
    std::optional<std::string> nowPlayingItemId() const override { return std::nullopt; }
    std::vector<MusicPlaylist> libraryPlaylists() const override { return {}; }
    bool playlistHoldsSong(const std::string&, const std::string&) const override { return false; }
    void createPlaylist(const std::string&) override {}
    void addCatalogSongToPlaylist(const std::string&, const std::string&) override {}
    void playCatalogSongs(const std::vector<std::string>&) override {}
    void togglePlayPause() override {}
    void searchCatalog(const std::string&, int, int) override {}
    void requestAuthorization() override {}
    void openMusicSettings() override {}
    void presentTrialIfEligible(const std::string&) override {}
};

}  // namespace qx

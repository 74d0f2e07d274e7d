#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/async/TriggerFuture.h"
#include "platform/Lifetime.h"
#include "platform/display/BitmapData.h"
#include "welcome/IWelcomeScreenArt.h"

namespace qx {

// A promotion of one playlist to the players who go through the onboarding: the playlist, its
// name and art, and the welcome screen's picture. Inactive until init; the onboarding's steps,
// services and screens ask active() and change their course while it is true. Every read is
// safe at any time.
class WelcomePlaylistCampaign : public IWelcomeScreenArt {
public:
    using PictureCallback = std::function<void(const BitmapDataPtr&)>;

    // The address of the playlist's picture after the server root, followed by the id.
    static constexpr const char* PLAYLIST_ART_PATH = "/cdn/music/playlist/image/get?plid=";
    static constexpr int PLAYLIST_ART_SIZE = 600;

    WelcomePlaylistCampaign();
    ~WelcomePlaylistCampaign() override;
    WelcomePlaylistCampaign(const WelcomePlaylistCampaign&) = delete;
    WelcomePlaylistCampaign& operator=(const WelcomePlaylistCampaign&) = delete;

    // The one campaign, made on first use.
    static WelcomePlaylistCampaign& instance();
    // Back to program start (tests).
    static void resetInstance();

    // Starts the campaign: asks for the playlist's web page (its title is the name) and loads
    // both pictures; active from here on. A second call is ignored.
    void init(const std::string& playlistId, const std::string& welcomeScreenArtUrl);

    bool active() const override { return _active; }
    const std::optional<std::string>& playlistId() const { return _playlistId; }
    const std::optional<std::string>& playlistName() const { return _playlistName; }
    const BitmapDataPtr& welcomeScreenArt() const { return _welcomeScreenArt; }
    const BitmapDataPtr& playlistArt() const { return _playlistArt; }

    // The callback gets the picture once it has loaded, at once when it has; never without a
    // campaign or when the picture fails.
    void getWelcomeScreenArtWhenReady(PictureCallback callback) override;
    void getPlaylistArtWhenReady(PictureCallback callback);

    // The text of a one-line <title> element of a page; none without one.
    static std::optional<std::string> titleOfPage(const std::string& page);

private:
    static void whenReady(const TriggerFuturePtr& ready, PictureCallback callback, const Guard& owner);

    bool _active = false;
    std::optional<std::string> _playlistId;
    std::optional<std::string> _playlistName;
    BitmapDataPtr _welcomeScreenArt;
    BitmapDataPtr _playlistArt;
    TriggerFuturePtr _welcomeScreenArtReady = std::make_shared<TriggerFuture>();
    TriggerFuturePtr _playlistArtReady = std::make_shared<TriggerFuture>();
    Lifetime _life;
};

}  // namespace qx

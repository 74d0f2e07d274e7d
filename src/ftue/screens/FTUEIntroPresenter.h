#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"
#include "platform/display/BitmapData.h"
#include "shop/Playlist.h"

namespace qx {

class DisplayObject;
class FTUEMachine;
class IFTUESoundService;
class PlaylistService;
class UserCategory;

// What the intro screen shows and when, for one showing: made by the step with the machine and
// handed to the screen in its data under "presenter".
class FTUEIntroPresenter : public Object {
public:
    explicit FTUEIntroPresenter(FTUEMachine& machine);
    ~FTUEIntroPresenter() override;

    // Copies the playlist picked for the first quiz and the display of its cover.
    void setPlaylistSelected(const PlaylistService& playlistService);
    // The short version after the first pick: a selected playlist is held.
    bool isPlaylistSelectedVersion() const { return _selectedPlaylist != nullptr; }
    const PlaylistPtr& selectedPlaylist() const { return _selectedPlaylist; }
    // The onboarding's soundtrack, taken from the machine; null without one.
    const std::shared_ptr<IFTUESoundService>& soundService() const { return _soundService; }

    // What the intro shows instead while a welcome playlist campaign runs.
    struct Campaign {
        std::string secondTitleKey;  // empty: an empty title
        std::string secondSubtextKey;
        Value secondSubtextValues;   // "playlistName"
        std::string buttonKey;
        // The art's centre, as a share of the way down to the subtext.
        double artCentreShare = 0.5;
    };
    // The campaign's art is shown this many design pixels high.
    static constexpr double CAMPAIGN_ART_HEIGHT = 250;
    // The campaign's texts for the player's category; none while no campaign runs.
    static std::optional<Campaign> campaign(const UserCategory& category);
    // The campaign playlist's art once it has loaded; never without a campaign.
    static void getCampaignArtWhenReady(std::function<void(const BitmapDataPtr&)> callback);

    // The selected playlist's cover as the pick screen drew it; null without one.
    std::shared_ptr<DisplayObject> playlistArt;

private:
    PlaylistPtr _selectedPlaylist;
    std::shared_ptr<IFTUESoundService> _soundService;
};

}  // namespace qx

#pragma once

#include "shop/vip/VipOfferInterstitialBase.h"

namespace qx {

// VIP against the limited choice of playlists, in place of the playlist choice's get-more-playlists
// button; its title counts the catalogue's playlists that are not hidden. "NO_THANKS" goes back
// to the screen under it and opens the playlist shop as that button would have.
class VipVsLimitedPlaylistsInterstitial : public VipOfferInterstitialBase {
public:
    static constexpr const char* CLIP = "InterstitialPickFromAllPlaylists";
    static constexpr const char* PLAYLIST_SHOP_SOURCE = "pick a playlist";

    explicit VipVsLimitedPlaylistsInterstitial(Value interstitial = {});
    ~VipVsLimitedPlaylistsInterstitial() override;

protected:
    Value titleValues() const override;
    void onNoThanks() override;
};

}  // namespace qx

#pragma once

#include "shop/vip/AbstractVipInterstitial.h"

namespace qx {

// The all-perks layout: held on its first frame until "seePerks" plays the perks panel in,
// whose texts are written each time the clip reaches PERKS_FRAME; its button leads to the VIP
// tab without tracking, the see-perks button tracks "show perks".
class FancyBecomeVipInterstitial : public AbstractVipInterstitial {
public:
    static constexpr const char* LINKAGE_NAME = "InterstitialVIP2Playlistscopy2";
    static constexpr const char* TRACKING_ID = "vip_allVipPerks";
    static constexpr const char* SEE_PERKS_LABEL = "seePerks";
    // The frame number (from 1) at which the panel's texts are set.
    static constexpr int PERKS_FRAME = 21;
    static constexpr const char* PERK_KEYS[] = {"VIP_PERK_ENTIRE_PLAYLISTS_CATALOG", "VIP_PERK_NO_ADS",
                                                "VIP_PERK_UP_TO_300_GAMES", "VIP_PERK_XP_NOTE",
                                                "VIP_PERK_EXCLUSIVE_PARTIES", "VIP_PERK_LONGER_CLIPS_BETTER_QUALITY"};

    explicit FancyBecomeVipInterstitial(InterstitialPtr interstitial);

    std::string trackingId() const override { return TRACKING_ID; }

private:
    void onSeePerks();
    void writePerks();
    void onUpgrade();
};

}  // namespace qx

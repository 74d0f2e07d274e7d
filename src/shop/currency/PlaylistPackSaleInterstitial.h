#pragma once

#include "shop/currency/PackSaleInterstitial.h"

namespace qx {

// The sale announcement of playlists ("playlistPackSale"), leading to the playlists shop.
class PlaylistPackSaleInterstitial : public PackSaleInterstitial {
public:
    static const Kind PLAYLISTS;

    explicit PlaylistPackSaleInterstitial(Value interstitial = {});

};

}  // namespace qx

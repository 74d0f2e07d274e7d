#pragma once

#include <string>
#include <string_view>

namespace qx {

// The promoType of promotion display and action events. The constants are the only instances.
class PromoTypeTracking {
public:
    // A moment at which a banner ad could be shown.
    static const PromoTypeTracking BANNER_OPPORTUNITY;
    // A moment at which an interstitial could be shown.
    static const PromoTypeTracking INTERSTITIAL_OPPORTUNITY;
    // A full-screen interstitial (own promotions, VIP and playlist interstitials, ad interstitials).
    static const PromoTypeTracking INTERSTITIAL;
    // A popup that has a tracking name, the consent popups, the share sheet.
    static const PromoTypeTracking POPUP;
    // A slide of the home carousel.
    static const PromoTypeTracking CAROUSEL;
    // An offer (interstitial, party, pick-a-playlist and shop offers).
    static const PromoTypeTracking OFFER;
    // The recommended playlist in the fourth slot of the playlist choice.
    static const PromoTypeTracking PLAYLIST_PROMOTION;
    // An interstitial ad.
    static const PromoTypeTracking INTERSTITIAL_AD;
    // The daily-bonus revive offer.
    static const PromoTypeTracking REVIVE;
    // A horizontal playlist list of the shop.
    static const PromoTypeTracking PLAYLISTS_LIST;
    // The settings button of the home screen.
    static const PromoTypeTracking SETTINGS;
    // A special-party interstitial.
    static const PromoTypeTracking SPECIAL_PARTY;
    // Reserved; nothing sends it.
    static const PromoTypeTracking GRAND_WINNER_PARTY;
    // A rewarded video (name and interaction from RewardedVideoType and RewardedVideoActionType).
    static const PromoTypeTracking REWARDED_VIDEO;
    // A step of the first-time tutorial.
    static const PromoTypeTracking FTUE_TUTORIAL;
    // A banner ad.
    static const PromoTypeTracking BANNER;
    // The VIP promotion offer popup.
    static const PromoTypeTracking VIP_PROMO;
    // Reserved; nothing sends it.
    static const PromoTypeTracking WEB_INTERSTITIAL;

    // The text sent as promoType.
    std::string toString() const { return std::string(_text); }

    friend bool operator==(const PromoTypeTracking& a, const PromoTypeTracking& b) { return a._text == b._text; }

private:
    constexpr explicit PromoTypeTracking(std::string_view text) : _text(text) {}

    std::string_view _text;
};

}  // namespace qx

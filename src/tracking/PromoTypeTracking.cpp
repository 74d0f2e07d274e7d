/*
 * Ties each promotion kind to the text that events carry. The constexpr constructor and literal
 * arguments let the constants be set up before any dynamic initialisation, so other static objects
 * can use them. Each holds only a view of its literal, and equality compares the texts, so two
 * constants must not share one.
 */
#include "tracking/PromoTypeTracking.h"

namespace qx {

const PromoTypeTracking PromoTypeTracking::BANNER_OPPORTUNITY{"banner_opportunity"};
const PromoTypeTracking PromoTypeTracking::INTERSTITIAL_OPPORTUNITY{"interstitial_opportunity"};
const PromoTypeTracking PromoTypeTracking::INTERSTITIAL{"interstitial"};
// The text differs from the constant's name; events carry "overlay".
const PromoTypeTracking PromoTypeTracking::POPUP{"overlay"};
const PromoTypeTracking PromoTypeTracking::CAROUSEL{"carousel"};
const PromoTypeTracking PromoTypeTracking::OFFER{"offer"};
// Here too the name and the text sent differ.
const PromoTypeTracking PromoTypeTracking::PLAYLIST_PROMOTION{"4thslot"};
const PromoTypeTracking PromoTypeTracking::INTERSTITIAL_AD{"interstitial_ad"};
const PromoTypeTracking PromoTypeTracking::REVIVE{"revive"};
const PromoTypeTracking PromoTypeTracking::PLAYLISTS_LIST{"playlists"};
const PromoTypeTracking PromoTypeTracking::SETTINGS{"settings"};
const PromoTypeTracking PromoTypeTracking::SPECIAL_PARTY{"special_party"};
const PromoTypeTracking PromoTypeTracking::GRAND_WINNER_PARTY{"grand_winner_party"};
const PromoTypeTracking PromoTypeTracking::REWARDED_VIDEO{"rewarded_video"};
const PromoTypeTracking PromoTypeTracking::FTUE_TUTORIAL{"ftue_tutorial"};
const PromoTypeTracking PromoTypeTracking::BANNER{"banner"};
const PromoTypeTracking PromoTypeTracking::VIP_PROMO{"vip_promo"};
const PromoTypeTracking PromoTypeTracking::WEB_INTERSTITIAL{"web_interstitial"};

}  // namespace qx

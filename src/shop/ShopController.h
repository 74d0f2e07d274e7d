#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/config/BuildSettings.h"
#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "server/AbstractController.h"
#include "server/IShopController.h"
#include "shop/VonoSubscriptionItem.h"

namespace qx {

class ScreenManager;

// The shop and the coin economy: the openers of the shop screens, the offer lists (refreshed at
// most every OFFERS_REFRESH_PERIOD unless forced, kept in OffersProxy and pushed to the shop
// screens and popups), the choice of VIP offers and the order of regions. Made by the game
// object and installed while it lives.
class ShopController final : public AbstractController, public IShopController {
public:
    // The age the offer lists must pass before an unforced refresh asks for them again.
    static constexpr double OFFERS_REFRESH_PERIOD = 900000;
    // The monthly VIP offers by store id: with a free first month, and without.
    static constexpr std::string_view VIP_MONTHLY_SUBSCRIPTION_WITH_TRIAL_ID_ANDROID =
        BuildSettings::VIP_MONTHLY_WITH_TRIAL_ID_ANDROID;
    static constexpr std::string_view VIP_MONTHLY_SUBSCRIPTION_WITH_TRIAL_ID_IOS = BuildSettings::VIP_MONTHLY_WITH_TRIAL_ID_IOS;
    static constexpr std::string_view VIP_MONTHLY_SUBSCRIPTION_WITH_TRIAL_ID_FACEBOOK =
        BuildSettings::VIP_MONTHLY_WITH_TRIAL_ID_FACEBOOK;
    static constexpr std::string_view VIP_MONTHLY_SUBSCRIPTION_WITHOUT_TRIAL_ID_ANDROID =
        BuildSettings::VIP_MONTHLY_WITHOUT_TRIAL_ID_ANDROID;
    static constexpr std::string_view VIP_MONTHLY_SUBSCRIPTION_WITHOUT_TRIAL_ID_IOS =
        BuildSettings::VIP_MONTHLY_WITHOUT_TRIAL_ID_IOS;
    static constexpr std::string_view VIP_MONTHLY_SUBSCRIPTION_WITHOUT_TRIAL_ID_FACEBOOK =
        BuildSettings::VIP_MONTHLY_WITHOUT_TRIAL_ID_FACEBOOK;
    // The discounted week, never listed in the shop.
    static constexpr std::string_view VIP_1WEEK_DISCOUNTED_OFFER_ID = "vono.vip.1week_discounted";
    // The user flag that counts the playlist-shop openings from the playlist choice (up to 2).
    static constexpr const char* NUM_TIMES_CLICKED_GET_MORE_PLAYLISTS = "numTimesClickedGetMorePlaylists";
    // The source that offers to play the playlist bought.
    static constexpr const char* FROM_PICK_A_PLAYLIST = "pick a playlist";
    static constexpr const char* TICKETS_LIST_PATH = "api/v3/shop/tickets/list";

    // The installed controller; null while there is none.
    static ShopController* instance();

    ShopController();
    ~ShopController() override;
    ShopController(const ShopController&) = delete;
    ShopController& operator=(const ShopController&) = delete;

    // Whether the thank-you popup after a coin purchase of a playlist offers to play it.
    bool proposeToPlayWithTheBoughtPlaylist() const { return _proposeToPlayWithTheBoughtPlaylist; }
    void setProposeToPlayWithTheBoughtPlaylist(bool propose) override { _proposeToPlayWithTheBoughtPlaylist = propose; }

    // The playlist shop: offers to play the playlist bought only from the playlist choice, marks
    // the new playlists as seen, lays the VIP offer over the shop at the second counted opening
    // from the playlist choice (VIP upsells allowed), then refreshes the offer lists when due.
    // doTrack is not used.
    void openPlaylistShop(const std::string& from = "", bool doTrack = true);
    // The coin, power-up and ticket shop screens, each followed by a refresh when due.
    void openCashShop(const std::string& from = "");
    void openPowerupShop(const std::string& from = "");
    void openTicketShop(const std::string& from = "");
    // The VIP shop screen; no refresh.
    void openVipShop(const std::string& from = "", bool keepPrevious = false, bool disableTabs = false) override;
    // The player's own playlists, under the loading screen while the own profile details are
    // fetched; nothing more when they cannot be had. ref is not used.
    void openOwnedPlaylistScreen(bool isInPickAPlaylistMode, bool isInEditMode = false, const Value& ref = {});

    // Outdated lists (forced, or asked for more than OFFERS_REFRESH_PERIOD ago on the app clock)
    // are asked for again once the session has started (power-ups; tickets with the VIP offers;
    // then coins), pushing the kept ones first when useCacheIfRefreshing; lists within the period
    // are pushed as they are. No fetch is tracked: each reply replaces its list.
    void refreshOffersListsIfNecessary(bool useCacheIfRefreshing = true, bool forceRefresh = false) override;

    // Buys a power-up pack (`productId`, `price` in coins, `amount`) with coins. Too few coins
    // fail at once and open the coin popup for the pack. Otherwise succeeds with the reply once
    // an accepted one (with "cash") has set the coins, the power-ups, the refill offer
    // ("powerupPack", absent: none) and the sale status ("status"); a refused or unreadable
    // reply fails with its error after the purchase error popup.
    FuturePtr makePowerUpPurchase(const Value& powerup, const std::string& pageName, const std::string& source);

    // The stored VIP offers without the discounted week, shortest first; no server call.
    std::vector<VonoSubscriptionItemPtr> getShopVipItems() const;
    // The monthly VIP offer of that variant (a reference) or null: from the stored offers when
    // there are any, else from a new fetch, whose failure fails it.
    FuturePtr fetchMonthlySubscriptionVipItem(bool withTrial);
    // Whether the item is a monthly offer of that variant, on any platform (in a web browser, by
    // the path of its store id read as an address).
    static bool isValidVipItem(bool withTrial, const VonoSubscriptionItem& item);
    // Orders two locale codes by their countries' names (-1, 0 or 1); a code without a name is
    // equal to any other.
    static int sortWithCountryNames(const std::string& a, const std::string& b);

private:
    static ScreenManager* screens();
    // The kept coin, power-up and ticket lists to the screens, in that order.
    void pushCachedLists();
    void fetchOffersLists();
    void requestCashList();
    void onPowerupsReply(const std::string& text);
    void onTicketsReply(const Value& reply);
    void onCashReply(const std::string& text);

    bool _proposeToPlayWithTheBoughtPlaylist = false;
    Lifetime _lifetime;
};

}  // namespace qx

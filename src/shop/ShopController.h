#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/BuildSettings.h"
#include "core/native/IInAppPurchaseBridge.h"
#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "server/AbstractController.h"
#include "server/IShopController.h"
#include "server/ServerCallEvent.h"
#include "shop/VonoSubscriptionItem.h"

namespace qx {

class FeaturedPlaylist;
class Genre;
class PartyPackOffer;
class ScreenManager;

// The shop and the coin economy: the openers of the shop screens, the offer lists (refreshed at
// most every OFFERS_REFRESH_PERIOD unless forced, kept in OffersProxy and pushed to the shop
// screens and popups), the choice of VIP offers and the order of regions; and the spending of
// coins: the balance checks, the coin purchase of playlists and power-up packs, the switching
// of owned playlists on and off, the playlist details and the playlist tried for free. The
// server decides every balance change: the controller checks first, sends, and applies the
// reply. Made by the game object and installed while it lives. ShopControllerOffers.cpp holds
// the offer lists, ShopControllerSpending.cpp the purchases, ShopControllerPlaylists.cpp the
// activation, the details and the playlist to try.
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
    // The report of a refused promotional coin offer.
    static constexpr const char* CASH_OFFER_PING_PATH = "/api/v3/shop/cash/offer-ping";
    // The page name of the details screen's activation switch.
    static constexpr const char* PLAYLIST_INFO_PAGE = "playlist info";
    // The songs of the first page of the playlist details.
    static constexpr int DETAILS_SONGS_PER_PAGE = 30;

    // What parsePurchasedPlaylistInfo read: the reply object (null when it could not be read)
    // and whether it was accepted (no "error", has "cash", a player signed in): only then were
    // the balance and the playlist applied.
    struct PurchasedPlaylistInfo {
        Value reply;
        bool accepted = false;
    };
    using LoadCallback = std::function<void(const ServerCallEventPtr&)>;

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
    void openPlaylistShop(const std::string& from = "", bool doTrack = true) override;
    // The coin, power-up and ticket shop screens, each followed by a refresh when due.
    void openCashShop(const std::string& from = "") override;
    void openPowerupShop(const std::string& from = "") override;
    void openTicketShop(const std::string& from = "") override;
    // The VIP shop screen; no refresh.
    void openVipShop(const std::string& from = "", bool keepPrevious = false, bool disableTabs = false) override;
    // The player's own playlists, under the loading screen while the own profile details are
    // fetched; nothing more when they cannot be had. ref is not used.
    void openOwnedPlaylistScreen(bool isInPickAPlaylistMode, bool isInEditMode = false, const Value& ref = {}) override;

    // Outdated lists (forced, or asked for more than OFFERS_REFRESH_PERIOD ago on the app clock)
    // are asked for again once the session has started (power-ups; tickets with the VIP offers;
    // then coins), pushing the kept ones first when useCacheIfRefreshing; lists within the period
    // are pushed as they are. No fetch is tracked: each reply replaces its list.
    void refreshOffersListsIfNecessary(bool useCacheIfRefreshing = true, bool forceRefresh = false) override;

    // The stored VIP offers without the discounted week, shortest first; no server call.
    std::vector<VonoSubscriptionItemPtr> getShopVipItems() const;
    // The monthly VIP offer of that variant (a reference) or null: from the stored offers when
    // there are any, else from a new fetch, whose failure fails it.
    FuturePtr fetchMonthlySubscriptionVipItem(bool withTrial);
    // Whether the item is a monthly offer of that variant, on any platform (in a web browser, by
    // the path of its store id read as an address).
    static bool isValidVipItem(bool withTrial, const VonoSubscriptionItem& item);
    // Orders two locale codes by their countries' names as plain text (-1, 0 or 1); a code
    // without a name compares as the code itself.
    static int sortWithCountryNames(const std::string& a, const std::string& b);

    // --- Coin spending

    // Affordable: a price above 0 that the coins reach, or a free-playlist token left.
    static bool isAffordable(const Genre& genre);
    // Affordable: onSuccess, and nothing else. Otherwise onFail first, then the promotional coin
    // popup for coinPack (handed purchaseCallback; the offer's display tracked), or the coin
    // shop popup: at the next "popup_removed" when waitForPreviousPopupToBeRemoved, else at once.
    void checkEnoughCash(const std::shared_ptr<Genre>& genre, std::function<void()> onSuccess,
                         std::function<void()> onFail, const Value& coinPack = {},
                         std::function<void()> purchaseCallback = nullptr, bool waitForPreviousPopupToBeRemoved = false);
    // The same test as a future: succeeded when affordable, else the coin shop popup's result
    // (also failed when the popup leaves by itself, through the overlay or the back key,
    // without settling it).
    FuturePtr checkEnoughCashWithPopup(const std::shared_ptr<Genre>& genre);
    // The buy-playlist confirmation popup: onSuccess after its yes, onFail after any other close.
    void askConfirmationForPlaylistPurchase(const std::shared_ptr<Genre>& genre, std::function<void()> onSuccess,
                                            std::function<void()> onFail);
    // Sends the coin purchase of the playlist (the free offer when a token is left, the trial
    // price when discounted) and dispatches playlistsPendingUpdate. onComplete gets the reply's
    // load event, onError a transport failure; without onError the registry's popup shows.
    // refScreen is not used.
    void purchasePlaylistOnServer(const std::shared_ptr<Genre>& genre, bool isDiscounted, const std::string& refScreen,
                                  LoadCallback onComplete, LoadCallback onError = nullptr);
    // Reads a purchase reply: shows the error popups, applies an accepted reply to the player
    // (coins, the playlist owned, the details screen and the cached profile details told).
    PurchasedPlaylistInfo parsePurchasedPlaylistInfo(const ServerCallEventPtr& loadEvent);
    // The thank-you popup (offering to play at once when proposeToPlayWithTheBoughtPlaylist);
    // onClickCallback runs once, when the popup closes in any way.
    void showPlaylistBoughtThankYouPopup(const std::shared_ptr<Genre>& genre, const std::string& tracking,
                                         std::function<void()> onClickCallback);
    // Dispatches playlistsUpdated.
    void onPlaylistsUpdated();
    // The signed-in player's coins; 0 without one.
    int getUserCash() const;
    // Buys a power-up pack ({"productId", "price", "amount"}) with coins: fails at once with the
    // coin shop popup when short, and with PURCHASE_IN_PROGRESS (nothing sent, no popup) while
    // another power-up purchase runs; succeeds with the reply once its balances were applied;
    // fails on a refused reply (after the purchase error popup) or a transport failure.
    FuturePtr makePowerUpPurchase(const Value& pack, const std::string& pageName, const std::string& source);

    // --- Real-money purchases through the platform store (ShopControllerStorePurchases.cpp)

    // Where a paid store transaction is sent for crediting; the server credits a transaction
    // once and answers the balances ("cash", "tickets") and the sale "status".
    static constexpr const char* STORE_PURCHASE_CONFIRM_PATH = "api/v3/shop/purchase/confirm";
    // The failure of a purchase while another runs.
    static constexpr const char* PURCHASE_IN_PROGRESS = "PURCHASE_IN_PROGRESS";
    // Buys a coin pack from the store under the loading overlay: succeeds with the server's
    // reply once the coins are credited; fails with the store's or the server's error. Every
    // failure but the player's cancelling shows the purchase error popup, and onErrorComplete
    // runs when it closes. productName, productPriceDollar and isPromo are carried for the
    // record only.
    FuturePtr makeCoinsPurchase(const std::string& productId, int productAmount, const std::string& productName,
                                double productPriceDollar, const std::string& pageName, const std::string& source,
                                std::function<void()> onErrorComplete = nullptr, bool isPromo = false);
    // The same for the ticket pack of the offer object.
    FuturePtr makeTicketPurchaseWithDollars(const Value& ticket, const std::string& pageName, const std::string& source,
                                            std::function<void()> onErrorComplete = nullptr);
    // Buys the party pack from the store the same way: succeeds once the server credited it and
    // the player's balances (coins, tickets with the unlimited-ticket time, power-ups, badges)
    // are those of its reply, the party service's current offer being cleared by then; fails
    // otherwise. onErrorComplete runs when the shop's own handling of a failure has ended.
    FuturePtr purchasePartyPack(const std::shared_ptr<PartyPackOffer>& pack, const std::string& pageName,
                                const std::string& source, std::function<void()> onErrorComplete = nullptr);
    // Buys the bundle of the server's "globalPack" object from the store (ShopControllerGlobalPack.cpp):
    // succeeds with the reply once its coins, tickets and power-ups are credited and the bundle
    // is cleared; fails as makeCoinsPurchase does.
    FuturePtr purchaseGlobalPack(const Value& globalPack, const std::string& pageName, const std::string& source,
                                 std::function<void()> onErrorComplete = nullptr);
    // The failure of a VIP purchase without an item to buy.
    static constexpr const char* NO_VIP_ITEM = "NO_VIP_ITEM";
    // Subscribes to the VIP item (a VonoSubscriptionItem reference) through the shop service
    // under the loading overlay: succeeds once the server credited the subscription, whose VIP
    // record the player's own profile then holds; fails with the store's or the server's error
    // (the purchase error popup shown for any but the player's cancelling), and at once with
    // NO_VIP_ITEM, buying nothing, without an item. The own profile is announced again when it
    // ends, either way. pageName and source are carried for the record only.
    FuturePtr makeVipPurchase(const Value& item, const std::string& pageName, const std::string& source);
    // The store's side of ShopService::subscribe: the store's subscription to the item, then the
    // server's crediting, as every real-money purchase (one at a time; an unfinished one is sent
    // again at the next start).
    FuturePtr subscribeFromStore(const VonoSubscriptionItemPtr& item);
    // Sends the store's paid but unfinished transactions (a purchase cut off before it was
    // credited) for crediting, each once; a credited one is finished. Run at the first offer
    // refresh after start.
    void resumeUnfinishedPurchases();

    // --- Playlist activation, details, the playlist to try (ShopControllerPlaylists.cpp)

    // One playlist switched on or off from the details screen; a failure sets the screen's
    // switch back and shows the popup of its error.
    FuturePtr setPlaylistActivation(const std::shared_ptr<Genre>& genre, bool activate) override;
    // Sends the switches (an id in both lists ends off); two empty lists succeed with {} and
    // send nothing. The reply's coins and states are applied, then the future succeeds.
    FuturePtr savePlaylistActivation(const std::vector<std::string>& toActivate,
                                     const std::vector<std::string>& toDeactivate, const std::string& pageName);
    // Shows the details screen and fills it from the server's details (profileDetails: another
    // player's ProfileDetails reference, or null). dismissCallback is not used.
    void showPlaylistInfo(const std::string& genreId, const std::string& tracking, const Value& discoveryTracking = {},
                          bool showOnOffButton = true, std::function<void()> dismissCallback = nullptr,
                          const Value& profileDetails = {}) override;
    // The playlist tried for free; setting it stops the offer to play the playlist bought.
    void setPlaylistToTry(std::shared_ptr<FeaturedPlaylist> playlist) override;
    std::shared_ptr<FeaturedPlaylist> getPlaylistToTry() const override { return _playlistToTry; }
    // Forgets it; whether there was one.
    bool deletePlaylistToTry() override;
    void clear() override { deletePlaylistToTry(); }
    // Reports a refused promotional coin offer; succeeds when any reply arrives.
    FuturePtr pingPromoCoinsPurchaseRefused();
    // Copies each of the player's playlist records' activation into the catalogue.
    void updatePlaylistsStatusBasedOnUserProfile() override;

    // Dispatched by onPlaylistsUpdated.
    Signal<> playlistsUpdated;
    // Dispatched right after a coin purchase of a playlist was sent.
    Signal<> playlistsPendingUpdate;

private:
    static ScreenManager* screens();
    // The kept coin, power-up and ticket lists to the screens, in that order.
    void pushCachedLists();
    void fetchOffersLists();
    void requestCashList();
    void onPowerupsReply(const std::string& text);
    void onTicketsReply(const Value& reply);
    void onCashReply(const std::string& text);
    void onActivationReply(const ServerCallEventPtr& event, const std::vector<std::string>& toActivate,
                           const std::vector<std::string>& toDeactivate, const std::string& pageName,
                           const TriggerFuturePtr& result);
    void onPlaylistDetailsReply(const ServerCallEventPtr& event, const std::string& genreId);
    void fillPlaylistDetails(const std::shared_ptr<Genre>& genre, const Value& raceInfo);

    FuturePtr buyFromStore(const std::string& productId, const std::string& pageName, const std::string& source,
                           std::function<void()> onErrorComplete,
                           InAppProductKind kind = InAppProductKind::Product);
    // Sends one paid transaction; succeeds with the reply once its balances were applied and the
    // transaction finished.
    FuturePtr confirmTransaction(const struct InAppTransaction& transaction);

    bool _proposeToPlayWithTheBoughtPlaylist = false;
    bool _storePurchaseRunning = false;
    bool _powerUpPurchaseRunning = false;
    bool _unfinishedPurchasesResumed = false;
    // Transactions sent for crediting and not yet answered.
    std::vector<std::string> _confirming;
    std::shared_ptr<FeaturedPlaylist> _playlistToTry;
    Lifetime _lifetime;
};

}  // namespace qx

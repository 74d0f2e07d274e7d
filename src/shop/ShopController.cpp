/*
 * Opens the shop screens, picks the VIP subscriptions to offer and orders countries by name. The
 * openers go through the installed ScreenManager, and those for playlists, cash, power-ups and
 * tickets then refresh the offer lists, even when there is no manager to show a screen. The VIP
 * queries read ShopService's cached items, and the monthly one fetches when that cache is empty.
 * The constructor installs the controller and registers it as the service's subscription store,
 * and the destructor undoes both.
 */
#include "shop/ShopController.h"

#include <algorithm>
#include <memory>

#include "app/Game.h"
#include "app/GameServiceFactories.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/sdk/Vono.h"
#include "server/IGameHost.h"
#include "server/ProfileDetails.h"
#include "server/ProfileId.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "shop/ShopService.h"
#include "ui/IProfileController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

namespace {

// The game object makes the controller at start-up; it is installed while the game keeps it.
const bool shopControllerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("shopController", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<ShopController>();
    return made;
});

// The path of an address ("/a/b" of "https://host/a/b?x"); a text without a scheme is a path.
std::string uriPath(const std::string& text) {
    std::size_t start = 0;
    const std::size_t colon = text.find(':');
    const auto isSchemeChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
               c == '.';
    };
    // Testing colon > 0 first guarantees that text[0] exists. A colon that follows a slash, as in
    // "a/b:c", makes no scheme, so that text is treated as a path.
    const bool hasScheme = colon != std::string::npos && colon > 0 &&
                           ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z')) &&
                           std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), isSchemeChar);
    if (hasScheme) {
        start = colon + 1;
        if (text.compare(start, 2, "//") == 0) start = std::min(text.find_first_of("/?#", start + 2), text.size());
    }
    const std::size_t end = std::min(text.find_first_of("?#", start), text.size());
    return text.substr(start, end - start);
}

}  // namespace

// Null when nothing is installed or when the installed IShopController is of another class, so
// callers must test the result.
ShopController* ShopController::instance() { return dynamic_cast<ShopController*>(IShopController::installed()); }

ShopController::ShopController() {
    IShopController::install(this);
    // The store callback captures this, so it must not stay registered after the controller is
    // destroyed.
    ShopService::setSubscriptionStore([this](const VonoSubscriptionItemPtr& item) { return subscribeFromStore(item); });
}

ShopController::~ShopController() {
    // When another controller has taken over, the registered store is that one's, so both
    // registrations are left alone.
    if (IShopController::installed() == this) {
        IShopController::install(nullptr);
        ShopService::setSubscriptionStore(nullptr);
    }
}

ScreenManager* ShopController::screens() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

// --- Openers

void ShopController::openPlaylistShop(const std::string& from, bool /*doTrack*/) {
    _proposeToPlayWithTheBoughtPlaylist = from == FROM_PICK_A_PLAYLIST;
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    if (user) user->updatePlaylistIdsSeenInShop();
    bool showVipOverlay = false;
    const Game* game = Game::current();
    if (_proposeToPlayWithTheBoughtPlaylist && user && game && game->shouldShowVipUpsellPromos()) {
        if (!user->hasFlag(NUM_TIMES_CLICKED_GET_MORE_PLAYLISTS)) user->setFlag(NUM_TIMES_CLICKED_GET_MORE_PLAYLISTS, Value(0));
        // Counts openings from the playlist picker. The first stores 1 and shows no overlay, the
        // second stores 2 and shows it; from the third on times is 3, so nothing is stored and the
        // overlay stays away.
        const std::int64_t times = user->getFlagValue(NUM_TIMES_CLICKED_GET_MORE_PLAYLISTS).toInt() + 1;
        if (times < 3) {
            showVipOverlay = times == 2;
            UserFlagsController::instance().setFlag(NUM_TIMES_CLICKED_GET_MORE_PLAYLISTS, Value(times), true);
        }
    }
    if (ScreenManager* manager = screens()) manager->showShopScreen(Value(from), showVipOverlay);
    refreshOffersListsIfNecessary();
}

void ShopController::openCashShop(const std::string& from) {
    if (ScreenManager* manager = screens()) manager->showCashScreen(Value(from));
    refreshOffersListsIfNecessary();
}

void ShopController::openPowerupShop(const std::string& from) {
    if (ScreenManager* manager = screens()) manager->showPowerUpsScreen(Value(from));
    refreshOffersListsIfNecessary();
}

void ShopController::openTicketShop(const std::string& from) {
    if (ScreenManager* manager = screens()) manager->showTicketsScreen(Value(from));
    refreshOffersListsIfNecessary();
}

void ShopController::openVipShop(const std::string& from, bool keepPrevious, bool disableTabs) {
    if (ScreenManager* manager = screens()) manager->showVipShop(Value(from), keepPrevious, disableTabs);
}

void ShopController::openOwnedPlaylistScreen(bool isInPickAPlaylistMode, bool isInEditMode, const Value& /*ref*/) {
    IGameHost* host = IGameHost::installed();
    if (host) host->showLoadingScreen();
    const std::optional<std::string> userId = SessionProxy::instance().getUserId();
    IProfileController* profiles = IProfileController::installed();
    // A missing player or profile controller becomes a failed future, so the listener below
    // removes the loading screen in that case too.
    FuturePtr details = userId && profiles ? profiles->fetchProfileDetails(ProfileId::createFromId(*userId))
                                           : Future::failed(Value("no signed-in player or profile controller"));
    details->onResult([guard = _lifetime.guard(), isInPickAPlaylistMode, isInEditMode](const Either& result) {
        // Comes before the guard test because the overlay must go even if the controller has been
        // destroyed or the fetch has failed. It touches no member.
        if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
        if (guard.expired() || result.isLeft()) return;
        const Value& found = result.getRight();
        const auto profile = found.as<ProfileDetails>();
        // The id stays an empty Value when the result is no ProfileDetails or has no id; the
        // screen is still opened.
        const Value id = profile && profile->getId() ? Value(*profile->getId()) : Value();
        if (ScreenManager* manager = screens()) manager->showOwnedPlaylistsScreen(id, found, isInPickAPlaylistMode, isInEditMode);
    });
}

// --- VIP offers

std::vector<VonoSubscriptionItemPtr> ShopController::getShopVipItems() const {
    ShopService* service = Vono::shopService();
    if (!service) return {};
    std::vector<VonoSubscriptionItemPtr> items = service->getCachedSubscriptionItems();
    // Null entries have to go before the sort, whose comparison dereferences both items.
    std::erase_if(items, [](const VonoSubscriptionItemPtr& item) { return !item || item->id() == VIP_1WEEK_DISCOUNTED_OFFER_ID; });
    // Smallest quantity first: 12, 1, 3 becomes 1, 3, 12. Items of equal quantity keep the order
    // they had in the cache.
    std::stable_sort(items.begin(), items.end(),
                     [](const VonoSubscriptionItemPtr& a, const VonoSubscriptionItemPtr& b) { return a->quantity() < b->quantity(); });
    return items;
}

bool ShopController::isValidVipItem(bool withTrial, const VonoSubscriptionItem& item) {
    // On the web the store id may be a full address, so only its path is compared; elsewhere the
    // id is used as it is.
    const std::string storeId = DeviceUtil::isWeb() ? uriPath(item.storeID()) : item.storeID();
    // The ids of all three stores are tried whatever the platform, so withTrial alone decides
    // which set can match.
    const std::string_view ids[] = {
        withTrial ? VIP_MONTHLY_SUBSCRIPTION_WITH_TRIAL_ID_ANDROID : VIP_MONTHLY_SUBSCRIPTION_WITHOUT_TRIAL_ID_ANDROID,
        withTrial ? VIP_MONTHLY_SUBSCRIPTION_WITH_TRIAL_ID_IOS : VIP_MONTHLY_SUBSCRIPTION_WITHOUT_TRIAL_ID_IOS,
        withTrial ? VIP_MONTHLY_SUBSCRIPTION_WITH_TRIAL_ID_FACEBOOK : VIP_MONTHLY_SUBSCRIPTION_WITHOUT_TRIAL_ID_FACEBOOK};
    return std::find(std::begin(ids), std::end(ids), storeId) != std::end(ids);
}

FuturePtr ShopController::fetchMonthlySubscriptionVipItem(bool withTrial) {
    ShopService* service = Vono::shopService();
    if (!service) return Future::failed(Value("no shop service"));
    // Returns the first matching item, or an empty Value when there is none. It captures withTrial
    // by value because the copy in the map callback may run after this method has returned.
    const auto firstValid = [withTrial](const auto& items) -> Value {
        for (const auto& item : items)
            if (item && isValidVipItem(withTrial, *item)) return Value(item);
        return Value();
    };
    const std::vector<VonoSubscriptionItemPtr> cached = service->getCachedSubscriptionItems();
    // Any cached item at all settles the answer. A filled cache without a match completes with an
    // empty Value and starts no fetch, so callers must handle an empty success.
    if (!cached.empty()) return Future::completed(firstValid(cached));
    return service->getPurchasableVipItems()->map([firstValid](const Value& fetched) {
        std::vector<VonoSubscriptionItemPtr> items;
        // A result that is not a list leaves items empty, and entries of another type are skipped,
        // so odd data ends as "no item" and not as an error.
        if (const Value::List* list = fetched.asList())
            for (const Value& entry : *list)
                if (auto item = entry.as<VonoSubscriptionItem>()) items.push_back(item);
        return firstValid(items);
    });
}

// --- Regions

int ShopController::sortWithCountryNames(const std::string& a, const std::string& b) {
    const auto nameOf = [](const std::string& code) -> const std::string* {
        // Binding by reference matters: the address of name is returned, and it has to point into
        // the table and not at a loop copy.
        for (const auto& [locale, name] : TranslationManager::COUNTRY_NAMES)
            if (locale == code) return &name;
        return nullptr;
    };
    // A code without a country name sorts under the code itself, so the order stays total.
    const std::string* nameA = nameOf(a);
    const std::string* nameB = nameOf(b);
    const int order = (nameA ? *nameA : a).compare(nameB ? *nameB : b);
    // compare() promises only the sign of its result, so it is reduced to -1, 0 or 1 for callers
    // that test exact values.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace qx

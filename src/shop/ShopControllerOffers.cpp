// The offer lists of the shop controller: the refresh, its requests and their replies.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "app/config/GameConstants.h"
#include "core/log/Logger.h"
#include "core/sdk/Vono.h"
#include "core/value/Json.h"
#include "opponents/ICurrencyManager.h"
#include "platform/Loop.h"
#include "server/QXVonoServerRequest.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "shop/OffersProxy.h"
#include "shop/ShopController.h"
#include "shop/ShopService.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

constexpr const char* LIST_ERROR_POPUP_TITLE = "LIST_ERROR_POPUP_TITLE";
constexpr const char* LIST_ERROR_POPUP_BODY = "LIST_ERROR_POPUP_BODY";

// Sorts the list in place by the key of each entry, ascending; entries without a number keep
// their order after the others (packs of equal keys in no promised order).
void sortBy(const Value& list, const std::function<double(const Value&)>& key) {
    // The entries are reordered through this pointer, so the caller's Value keeps the sorted list
    // and nothing is returned. A Value that is no list is left as it is.
    Value::List* entries = list.asList();
    if (!entries) return;
    // The key is read once for each entry here, and not again at each comparison of the sort.
    std::vector<std::pair<double, Value>> keyed;
    keyed.reserve(entries->size());
    for (const Value& entry : *entries) keyed.emplace_back(key(entry), entry);
    // A plain "less than" on NaN would give the sort no consistent order, so NaN is handled first:
    // it goes before nothing, and a number goes before it. Keys 5, NaN, 2 end as 2, 5, NaN.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (std::isnan(a.first)) return false;
        return std::isnan(b.first) || a.first < b.first;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) (*entries)[i] = std::move(keyed[i].second);
}

// Gives the log a readable line for either form of a reply's "error": a text as it stands,
// anything else as JSON.
std::string describeError(const Value& error) { return error.isText() ? error.text() : Json::stringify(error); }

// The reply text read as JSON: null for an empty text, and for text that is not JSON after
// logging it under notJsonTitle.
Value readReply(const std::string& text, const char* notJsonTitle) {
    // The characters are taken as unsigned because isspace is undefined for negative values. A
    // text of blanks only counts as empty too, and returns null without the log entry below.
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); })) return Value();
    const Either parsed = Json::parse(text);
    if (parsed.isLeft()) {
        Logger::deprecatedError(notJsonTitle, "Wrong data sent");
        return Value();
    }
    return parsed.getRight();
}

}  // namespace

void ShopController::refreshOffersListsIfNecessary(bool useCacheIfRefreshing, bool forceRefresh) {
    OffersProxy& offers = OffersProxy::instance();
    const double now = static_cast<double>(Loop::current().now());
    // The age must exceed the period. With a last refresh at 100000, a call at 1000000 has an age
    // of exactly 900000 and pushes the kept lists; at 1000001 it asks again.
    const bool outdated = forceRefresh || now - offers.getLastRefreshTime() > OFFERS_REFRESH_PERIOD;
    if (!outdated) {
        pushCachedLists();
        return;
    }
    // The time is recorded when the lists are asked for, not when they arrive, so another unforced
    // call made while the replies are pending pushes the kept lists and sends nothing.
    offers.setLastRefreshTime(now);
    SessionProxy::instance().isSessionStarted()->onSuccess([this, guard = _lifetime.guard()] {
        if (!guard.expired()) fetchOffersLists();
    });
    if (useCacheIfRefreshing) pushCachedLists();
}

void ShopController::pushCachedLists() {
    // Without a screen manager nothing is pushed and nothing is lost: the lists stay in
    // OffersProxy for a later push.
    ScreenManager* manager = screens();
    if (!manager) return;
    const OffersProxy& offers = OffersProxy::instance();
    manager->updateCashList(offers.getCoinsList());
    manager->updatePowerUpList(offers.getPowerupsList());
    manager->updateTicketsList(offers.getTicketsList());
}

void ShopController::fetchOffersLists() {
    const Guard guard = _lifetime.guard();
    // The flag is set before the call, so this controller resumes the purchases once, however many
    // refreshes follow, forced ones included.
    if (!_unfinishedPurchasesResumed) {
        _unfinishedPurchasesResumed = true;
        resumeUnfinishedPurchases();
    }
    ServerCallManager::instance().getPowerUpsList([this, guard](const ServerCallEventPtr& event) {
        // A missing event is passed on as an empty text, which the handler treats as a reply
        // without a body.
        if (!guard.expired()) onPowerupsReply(event ? event->target.data : std::string());
    });

    Value ticketFields = Value::object({{"deviceType", OffersProxy::getDeviceTypeForOffers()}});
    if (const std::optional<std::string> userId = SessionProxy::instance().getUserId()) ticketFields.set("userId", *userId);
    if (!GameConstants::isMobile) ticketFields.set("currency", ICurrencyManager::currentLocalCurrency());
    const FuturePtr tickets = QXVonoServerRequest::call(TICKETS_LIST_PATH, std::move(ticketFields));
    // Without a shop service an already failed future stands in for the VIP offers. The join below
    // then still ends, and the coin list is requested all the same.
    ShopService* service = Vono::shopService();
    const FuturePtr vipItems = service ? service->getPurchasableVipItems() : Future::failed(Value("no shop service"));

    // The tickets have a handler of their own, so they are shown even when the VIP offers fail. A
    // failed ticket request leaves the kept list in place.
    tickets->onSuccess([this, guard](const Value& reply) {
        if (!guard.expired()) onTicketsReply(reply);
    });
    // The coins once both have succeeded, or as soon as either fails.
    tickets->join(vipItems)->onResult([this, guard] {
        if (!guard.expired()) requestCashList();
    });
}

void ShopController::requestCashList() {
    ServerCallManager::instance().getCashList(
        ICurrencyManager::currentLocalCurrency(), [this, guard = _lifetime.guard()](const ServerCallEventPtr& event) {
            if (!guard.expired()) onCashReply(event ? event->target.data : std::string());
        });
}

void ShopController::onPowerupsReply(const std::string& text) {
    const Value reply = readReply(text, "Powerup error");
    if (reply.isNull()) {
        Logger::deprecatedError("Powerup error", "No body");
        showErrorPopup(LIST_ERROR_POPUP_TITLE, LIST_ERROR_POPUP_BODY);
        return;
    }
    if (reply.has("error")) {
        Logger::deprecatedError("Powerup error", describeError(reply.get("error")));
        showErrorPopup(LIST_ERROR_POPUP_TITLE, LIST_ERROR_POPUP_BODY);
        return;
    }
    // A reply with neither an error nor the list changes nothing and shows no popup; the kept list
    // stays.
    if (!reply.has("powerupList")) return;
    OffersProxy& offers = OffersProxy::instance();
    offers.setPowerupsList(reply.get("powerupList"));
    if (ScreenManager* manager = screens()) manager->updatePowerUpList(offers.getPowerupsList());
}

void ShopController::onTicketsReply(const Value& reply) {
    if (!reply.has("liveEventItems")) return;
    const Value list = reply.get("liveEventItems");
    // Smallest pack first. A pack without a numeric amount gets NaN as its key and goes last:
    // amounts 50, none, 10 end as 10, 50, none.
    sortBy(list, [](const Value& pack) { return pack.get("amount").toNumber(std::nan("")); });
    OffersProxy& offers = OffersProxy::instance();
    offers.setTicketsList(list);
    if (ScreenManager* manager = screens()) manager->updateTicketsList(offers.getTicketsList());
}

void ShopController::onCashReply(const std::string& text) {
    Value reply = readReply(text, "Cash error");
    if (reply.isNull()) {
        Logger::deprecatedError("cashlist error", "No body");
        showErrorPopup(LIST_ERROR_POPUP_TITLE, LIST_ERROR_POPUP_BODY);
        return;
    }
    if (reply.has("error")) {
        Logger::deprecatedError("cashlist error", describeError(reply.get("error")));
        showErrorPopup(LIST_ERROR_POPUP_TITLE, LIST_ERROR_POPUP_BODY);
        return;
    }
    if (!reply.has("cashList")) return;
    OffersProxy& offers = OffersProxy::instance();
    const Value list = reply.get("cashList");
    // The kept tickets are added to the coin reply so that setupCurrency gets both lists in one
    // object. This must come before that call.
    reply.set("liveEventItems", offers.getTicketsList());
    // The coin packs are sorted by local price, so the currency is set up before the sort. Without
    // a currency manager they are kept in the order the server sent.
    if (ICurrencyManager* prices = ICurrencyManager::installed()) {
        prices->setupCurrency(reply);
        sortBy(list, [prices](const Value& pack) { return prices->getLocalPrice(pack); });
    }
    offers.setCoinsList(list);
    if (ScreenManager* manager = screens()) manager->updateCashList(offers.getCoinsList());
}

}  // namespace qx

// The shop: the power-up, ticket and coin offer lists and the VIP offers of the stores. Each
// player's offers are kept in the state ("offers"), made from the server's standard offers the
// first time the player asks.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "localserver/EndpointTable.h"
#include "localserver/Labels.h"
#include "localserver/PlayerReplies.h"


namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

Json pack(const char* productId, int amount, double price, const char* globalId, bool isHot = false,
          bool bestValue = false) {
    return Json{{"productId", productId}, {"amount", amount},    {"price", price},       {"globalId", globalId},
                {"storeType", "consumable"}, {"isHot", isHot},  {"bestValue", bestValue}, {"vipOnly", false},
                {"isThankYou", false}};
}

// The VIP offers, by kind; the store ids of the monthly ones are the stores' products.
Json vipOffer(const char* id, const char* kind, double price, int quantity, const char* billingPeriod,
              const char* title) {
    return Json{{"id", id},         {"kind", kind},           {"price", price},
                {"quantity", quantity}, {"billingPeriod", billingPeriod}, {"isSubscription", true},
                {"title", title},   {"description", std::string(title) + " of VIP: any playlist, no ads"}};
}

// The offers a player starts with. The lists come in no particular order (the client sorts them).
Json standardOffers() {
    Json coins = Json::array({pack("coins.pack.1500", 1500, 4.99, "coins_1500", true),
                              pack("coins.pack.500", 500, 1.99, "coins_500"),
                              pack("coins.pack.10000", 10000, 19.99, "coins_10000"),
                              pack("coins.pack.4000", 4000, 9.99, "coins_4000", false, true)});
    Json tickets = Json::array({pack("tickets.pack.10", 10, 2.99, "tickets_10", true),
                                pack("tickets.pack.2", 2, 0.99, "tickets_2"),
                                pack("tickets.pack.100", 100, 19.99, "tickets_100", false, true)});
    Json powerups = Json::array({Json{{"productId", "powerups.pack.3"}, {"amount", 3}, {"price", 100}},
                                 Json{{"productId", "powerups.pack.10"}, {"amount", 10}, {"price", 300}},
                                 Json{{"productId", "powerups.pack.25"}, {"amount", 25}, {"price", 600}}});
    Json vip = Json::array({vipOffer("vono.vip.1week", "weekly", 1.99, 7, "P1W", "One week"),
                            vipOffer("vono.vip.1month_trial", "monthlyTrial", 4.99, 30, "P1M", "One month"),
                            vipOffer("vono.vip.1month", "monthly", 4.99, 30, "P1M", "One month"),
                            vipOffer("vono.vip.1year", "yearly", 29.99, 365, "P1Y", "One year"),
                            vipOffer("vono.vip.1week_discounted", "weeklyDiscounted", 0.99, 7, "P1W", "One week")});
    return Json{{"cashList", coins}, {"liveEventItems", tickets}, {"powerupList", powerups}, {"vip", vip}};
}

// The player's offers, made from the standard ones on first use.
const Json& offersOf(EndpointContext& c) {
    Json& all = c.game.section("offers");
    if (!all.contains(c.userId)) all[c.userId] = standardOffers();
    return all[c.userId];
}

// The product id of a VIP offer in a store (the monthly ones are the build's store products, given
// by CMake); for the web store, an address of this server whose path is the product's.
std::string storeIdOf(const std::string& store, const std::string& kind, const std::string& rootUrl) {
    const bool trial = kind == "monthlyTrial";
    const bool monthly = trial || kind == "monthly";
    if (store == "GooglePlay") {
        if (monthly)
            return trial ? QX_LOCALSERVER_VIP_MONTHLY_WITH_TRIAL_ID_ANDROID : QX_LOCALSERVER_VIP_MONTHLY_WITHOUT_TRIAL_ID_ANDROID;
        return "invalid.quavix.app.vip." + kind;
    }
    if (store == "AppStore") {
        if (monthly) return trial ? QX_LOCALSERVER_VIP_MONTHLY_WITH_TRIAL_ID_IOS : QX_LOCALSERVER_VIP_MONTHLY_WITHOUT_TRIAL_ID_IOS;
        return "invalid.quavix.ios.vip." + kind;
    }
    std::string path = monthly ? std::string(trial ? QX_LOCALSERVER_VIP_MONTHLY_WITH_TRIAL_ID_FACEBOOK
                                                   : QX_LOCALSERVER_VIP_MONTHLY_WITHOUT_TRIAL_ID_FACEBOOK)
                               : "/quavix/vip/" + kind + ".html";
    return rootUrl + path.substr(path.starts_with('/') ? 1 : 0);
}

ApiReply powerupsList(EndpointContext& c) { return ApiReply::json(Json{{"powerupList", offersAsSold(c, "powerupList")}}); }

ApiReply ticketsList(EndpointContext& c) {
    c.require("deviceType");
    return ApiReply::json(Json{{"liveEventItems", offersAsSold(c, "liveEventItems")}});
}

ApiReply cashList(EndpointContext& c) {
    c.require("deviceType");
    c.require("currency");
    return ApiReply::json(Json{{"cashList", offersAsSold(c, "cashList")}});
}

// The VIP offers of the platform stores asked for ("Local" sells none of them).
ApiReply vipList(EndpointContext& c) {
    const Json stores = c.requireJson("stores");
    if (!stores.is_array() || !std::all_of(stores.begin(), stores.end(), [](const Json& s) { return s.is_string(); }))
        EndpointContext::fail("INVALID_INPUT", "stores is not a list of store names");
    c.require("appBuildKind");
    const Json& offers = memberOf(offersOf(c), "vip");
    Json items = Json::array();
    for (const Json& store : stores) {
        const std::string name = store.get<std::string>();
        if (name != "AppStore" && name != "GooglePlay" && name != "Facebook") continue;
        for (const Json& offer : offers) {
            Json item = offer;
            const std::string kind = item["kind"];
            item.erase("kind");
            item["type"] = "vipOffer";
            item["storeName"] = name;
            item["storeId"] = storeIdOf(name, kind, c.rootUrl);
            item["owned"] = false;
            items.push_back(std::move(item));
        }
    }
    return ApiReply::json(Json{{"shopItem", items}});
}

// --- The timed sale and the power-up refill

constexpr const char* SALE_ID = "local.sale.1";
constexpr int SALE_MAX_PURCHASES = 3;
// What the sale takes off every kind of goods, in percent.
constexpr int SALE_PERCENT_OFF = 40;
// A coin or ticket pack at its sale price is a product of its own: the pack's id with this.
constexpr const char* SALE_PRODUCT_SUFFIX = ".sale";

// An offer list of the player's offers and the sale's code and purchase count of its packs.
struct SaleKind {
    const char* list;
    const char* code;
    const char* count;
    bool inCoins;
};
constexpr SaleKind SALE_KINDS[] = {{"cashList", "co", "coins", false},
                                   {"liveEventItems", "tkt", "tickets", false},
                                   {"powerupList", "pu", "powerups", true}};

const SaleKind* saleKindOf(const std::string& list) {
    for (const SaleKind& kind : SALE_KINDS)
        if (list == kind.list) return &kind;
    return nullptr;
}

// A dollar price less the sale's share, to the cent below ($1.99 -> $1.19); a coin price less
// the sale's share rounded up (750 -> 450).
double saleDollars(double price) { return std::floor(price * (100 - SALE_PERCENT_OFF) + 1e-6) / 100; }
int saleCoins(int price) { return price - (price * SALE_PERCENT_OFF + 99) / 100; }

// The pack at its sale price: a power-up pack with its regular price as "oldPrice", a coin or
// ticket pack as its sale product with its regular price as "basePrice".
Json atSalePrice(const Json& pack, bool inCoins) {
    Json sale = pack;
    if (inCoins) {
        const int price = pack.value("price", 0);
        sale["price"] = saleCoins(price);
        sale["oldPrice"] = price;
    } else {
        const double price = pack.value("price", 0.0);
        sale["productId"] = pack.value("productId", "") + SALE_PRODUCT_SUFFIX;
        sale["price"] = saleDollars(price);
        sale["basePrice"] = price;
    }
    return sale;
}

Json& salePurchasesOf(EndpointContext& c) {
    Json& purchases = c.game.section("sales")["purchases"];
    if (!purchases.is_object()) purchases = Json::object();
    if (!purchases.contains(c.userId)) purchases[c.userId] = Json{{"coins", 0}, {"tickets", 0}, {"powerups", 0}};
    return purchases[c.userId];
}

bool saleCovers(const Json& sale, const char* kind, double now) {
    const Json& types = memberOf(sale, "saleTypes");
    const bool covers = types.is_array() && std::find(types.begin(), types.end(), Json(kind)) != types.end();
    return covers && sale.value("startDate", 0.0) < now && now <= sale.value("endDate", 0.0) + 1;
}

// Whether the running sale sells the player this kind's packs at their sale prices now: it
// covers them and the player has sale-price purchases of them left.
bool salePricesFor(EndpointContext& c, const SaleKind& kind) {
    const Json sale = currentSale(c);
    if (!saleCovers(sale, kind.code, c.nowSeconds())) return false;
    const int most = sale.value("maxPurchases", 0);
    return most <= 0 || salePurchasesOf(c).value(kind.count, 0) < most;
}

// The sale-price purchases of the player in the current sale.
ApiReply saleStatus(EndpointContext& c) {
    if (c.require("campaignId") != currentSale(c)["id"].get<std::string>())
        EndpointContext::fail("SALE_NOT_FOUND", "no sale of that id runs");
    return ApiReply::json(Json{{"status", salePurchasesOf(c)}});
}

// The player passed on the refill offer: it comes back a day later.
ApiReply powerupOfferPing(EndpointContext& c) {
    Json offer = powerupOfferOf(c, c.userId);
    if (!offer.is_null()) {
        offer["nextTime"] = c.wholeSeconds() + 86400;
        c.game.section("powerupOffers")[c.userId] = offer;
    }
    return ApiReply::json(Json{{"powerupPack", offer}});
}

// A label object with its English text also as the template.
Json withTemplate(Json label) {
    label["template"] = label["en"];
    return label;
}

}  // namespace

Json startingOffers() { return standardOffers(); }

Json currentSale(EndpointContext& c) {
    Json& sales = c.game.section("sales");
    if (!sales.contains("current")) {
        const std::int64_t now = c.wholeSeconds();
        // One share off everything: the power-up packs as the percentage is read from them,
        // and every priced playlist of the catalogue.
        Json packPrices = Json::array();
        const Json offers = standardOffers();
        for (const Json& pack : offers["powerupList"]) {
            const Json sale = atSalePrice(pack, true);
            packPrices.push_back(Json{{"price", sale["price"]}, {"oldPrice", sale["oldPrice"]}});
        }
        Json playlists = Json::array();
        for (const auto& playlist : c.catalogue.playlists())
            if (playlist.price > 0) playlists.push_back(Json{{"id", playlist.genreId}, {"price", saleCoins(playlist.price)}});
        sales["current"] = Json{{"id", SALE_ID},
                                {"name", "Local sale"},
                                {"saleTypes", Json::array({"co", "tkt", "pu", "pl"})},
                                {"startDate", now - 3600},
                                {"endDate", now + 7 * 86400},
                                {"color", "#FF8800"},
                                {"localizedText", withTemplate(Labels::instance().object("Local sale"))},
                                {"packPrices", packPrices},
                                {"maxPurchases", SALE_MAX_PURCHASES},
                                {"saleOffPercents", Json{{"pl", SALE_PERCENT_OFF}, {"co", SALE_PERCENT_OFF}}},
                                {"salePlaylists", playlists}};
    }
    return sales["current"];
}

Json offersAsSold(EndpointContext& c, const std::string& list, bool madeOnFirstUse) {
    const SaleKind* kind = saleKindOf(list);
    const bool onSale = kind && salePricesFor(c, *kind);
    Json packs = madeOnFirstUse ? memberOf(offersOf(c), list)
                                : memberOf(memberOf(std::as_const(c.game).section("offers"), c.userId), list);
    if (!onSale || !packs.is_array()) return packs;
    for (Json& pack : packs)
        if (pack.is_object() && !pack.value("isThankYou", false)) pack = atSalePrice(pack, kind->inCoins);
    return packs;
}

Json saleProductsOf(const Json& packs) {
    Json products = Json::array();
    if (!packs.is_array()) return products;
    for (const Json& pack : packs)
        if (pack.is_object() && !pack.value("isThankYou", false) && pack.value("price", Json()).is_number())
            products.push_back(atSalePrice(pack, false));
    return products;
}

bool isSaleProductOf(const std::string& productId, const Json& pack) {
    return productId == pack.value("productId", "") + SALE_PRODUCT_SUFFIX && !pack.value("isThankYou", false);
}

Json countSalePurchase(EndpointContext& c, const std::string& list, bool atSale) {
    const SaleKind* kind = saleKindOf(list);
    if (!kind) return Json();
    const Json sale = currentSale(c);
    if (!saleCovers(sale, kind->code, c.nowSeconds())) return Json();
    Json& purchases = salePurchasesOf(c);
    const int most = sale.value("maxPurchases", 0);
    const int made = purchases.value(kind->count, 0);
    if (atSale && (most <= 0 || made < most)) purchases[kind->count] = made + 1;
    return purchases;
}

std::map<std::string, int> playlistsOnSale(EndpointContext& c) {
    std::map<std::string, int> prices;
    const Json sale = currentSale(c);
    if (!saleCovers(sale, "pl", c.nowSeconds())) return prices;
    for (const Json& entry : memberOf(sale, "salePlaylists"))
        if (entry.is_object() && entry.value("id", Json()).is_string() && entry.value("price", Json()).is_number_integer())
            prices.emplace(entry["id"].get<std::string>(), entry["price"].get<int>());
    return prices;
}

int playlistPriceNow(EndpointContext& c, const Catalogue::Playlist& playlist) {
    const std::map<std::string, int> prices = playlistsOnSale(c);
    const auto found = prices.find(playlist.genreId);
    return found == prices.end() ? playlist.price : found->second;
}

// The bundle offered to a player: made the first time it is asked for, running three days, and
// gone once bought or past its expiry.
Json globalPackOf(EndpointContext& c, const std::string& userId) {
    Json& packs = c.game.section("globalPacks");
    if (!packs.contains(userId))
        packs[userId] = Json{{"productId", "bundle.global.pack.new"},
                             {"globalId", "global.pack.new"},
                             {"type", "bundle"},
                             {"title", "Beginner bundle"},
                             {"description", "Power-ups, tickets and coins"},
                             {"price", 4.99},
                             {"imageUrl", ""},
                             {"offerExpiration", c.wholeSeconds() + 3 * 86400},
                             {"equivalent", Json{{"coins.pack.1500", 1}, {"tickets.pack.10", 1}}},
                             {"items", Json{{"coins", 1500}, {"tickets", 10}, {"powerUps", 10}}}};
    const Json& pack = packs[userId];
    if (pack.value("bought", false) || pack.value("offerExpiration", std::int64_t{0}) <= c.wholeSeconds()) return nullptr;
    return pack;
}

bool creditGlobalPack(EndpointContext& c, const std::string& userId, const std::string& productId) {
    const Json pack = globalPackOf(c, userId);
    if (!pack.is_object() || pack.value("productId", "") != productId) return false;
    Json& player = c.game.player(userId);
    const Json items = pack.value("items", Json::object());
    player["cash"] = player.value("cash", 0) + items.value("coins", 0);
    player["tickets"] = player.value("tickets", 0) + items.value("tickets", 0);
    player["powerups"] = player.value("powerups", 0) + items.value("powerUps", 0);
    c.game.section("globalPacks")[userId]["bought"] = true;
    return true;
}

Json powerupOfferOf(EndpointContext& c, const std::string& userId) {
    Json& offers = c.game.section("powerupOffers");
    if (!offers.contains(userId))
        offers[userId] = Json{{"amount", 3}, {"nextTime", c.wholeSeconds()}, {"price", 60}, {"oldPrice", 120},
                              {"productId", "powerups.refill.3"}};
    return offers[userId];
}

// --- The free ticket of a watched video: one per VIDEO_AD_INTERVAL seconds per player.

ApiReply claimVideoTicket(EndpointContext& c) {
    c.require("shouldConfirm");
    Json& player = c.game.player(c.userId);
    if (c.nowSeconds() < player.value("nextVideoAdTime", 0.0))
        EndpointContext::fail("VIDEO_TICKET_NOT_AVAILABLE", "the next free ticket is not due yet");
    player["tickets"] = player.value("tickets", 10) + 1;
    player["nextVideoAdTime"] = c.nowSeconds() + VIDEO_AD_INTERVAL;
    return ApiReply::json(Json{{"tickets", videoTicketsOf(player, c.nowSeconds())}});
}

void addShopEndpoints(EndpointTable& table) {
    table.add("api/v3/shop/tickets/claim", Access::Session, claimVideoTicket);
    table.add("api/v3/me/sales", Access::Session, saleStatus);
    table.add("api/v3/shop/powerups/offer-ping", Access::Session, powerupOfferPing);
    table.add("api/v3/shop/powerups/list", Access::Session, powerupsList);
    table.add("api/v3/shop/tickets/list", Access::Session, ticketsList);
    table.add("api/v3/shop/cash/list", Access::Session, cashList);
    table.add("api/v3/shop/vip/list", Access::Session, vipList);
}

}  // namespace qx::localserver

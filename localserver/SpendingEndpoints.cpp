// The spending of coins on playlists, the switching of owned playlists on and off, the playlist
// details, the refused coin offer and the playlist recommendation. Each player's playlists are
// the "genres" of the player's state (id -> {level, activated}), as the refresh sends them; the
// coins are its "cash", the free-playlist tokens its "numberOfFreePlaylistsAvailable".
#include <algorithm>
#include <optional>
#include <string>

#include "localserver/EndpointTable.h"
#include "localserver/PlayerReplies.h"
#include "localserver/StoreSandbox.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

constexpr int RACE_ENTRY_POWERUPS = 5;

const Catalogue::Playlist& playlistOf(EndpointContext& c, const std::string& genreId) {
    const Catalogue::Playlist* playlist = c.catalogue.playlist(genreId);
    if (!playlist) EndpointContext::fail("GenreNotAvailable", "no playlist " + genreId);
    return *playlist;
}

Json playlistRecord(const Catalogue::Playlist& playlist, const Json& owned) {
    return Json{{"genreId", playlist.genreId},
                {"genreName", playlist.genreName},
                {"price", playlist.price},
                {"level", owned.is_object() ? owned.value("level", 0) : 0},
                {"activated", owned.is_object() && owned.value("activated", false)}};
}

// Buys the playlist with a free-playlist token (when the client says so and one is left), else
// with coins: the trial price is half the price. The playlist is owned and switched on.
ApiReply purchasePlaylist(EndpointContext& c) {
    const Catalogue::Playlist& playlist = playlistOf(c, c.require("genreId"));
    // The price first: the sale's section comes before the player is taken.
    const int priceNow = playlistPriceNow(c, playlist);
    Json& player = c.game.player(c.userId);
    if (!player["genres"].is_object()) player["genres"] = Json::object();
    if (player["genres"].contains(playlist.genreId)) EndpointContext::fail("GenreAlreadyOwned", "already owned");
    const int tokens = player.value("numberOfFreePlaylistsAvailable", 0);
    const bool free = c.request.text("purchasedWithFreeOffer") == "true" && tokens >= 1;
    const int price = c.request.text("purchaseWithTrialPrice") == "true" ? std::min(playlist.price / 2, priceNow) : priceNow;
    const int cash = player.value("cash", 0);
    if (free) {
        player["numberOfFreePlaylistsAvailable"] = tokens - 1;
    } else {
        if (price <= 0 || cash < price) EndpointContext::fail("NotEnoughtCash", "too few coins");
        player["cash"] = cash - price;
    }
    player["genres"][playlist.genreId] = Json{{"level", 0}, {"activated", true}};
    Json reply = playlistRecord(playlist, player["genres"][playlist.genreId]);
    reply["cash"] = player["cash"];
    reply["freePlaylists"] = player.value("numberOfFreePlaylistsAvailable", 0);
    return ApiReply::json(reply);
}

// Buys a power-up pack of the player's offers at the price it is sold at now, or the player's
// refill offer, with coins. During a power-up sale the reply has the player's sale purchases
// ("status"); a pack bought at its sale price counts one of them, the refill none.
ApiReply purchasePowerUp(EndpointContext& c) {
    const std::string productId = c.require("productId");
    Json pack;
    for (const Json& offer : offersAsSold(c, "powerupList", false))
        if (offer.is_object() && offer.value("productId", "") == productId) pack = offer;
    const bool atSalePrice = pack.is_object() && pack.contains("oldPrice") && pack["oldPrice"] != pack["price"];
    const Json refill = pack.is_object() ? Json() : powerupOfferOf(c, c.userId);
    const bool isRefill = refill.is_object() && refill.value("productId", "") == productId;
    if (isRefill) pack = refill;
    if (!pack.is_object()) EndpointContext::fail("ProductNotFound", "no power-up pack " + productId);
    Json& player = c.game.player(c.userId);
    const int price = pack.value("price", 0);
    const int cash = player.value("cash", 0);
    if (cash < price) EndpointContext::fail("NotEnoughtCash", "too few coins");
    player["cash"] = cash - price;
    player["powerups"] = player.value("powerups", 0) + pack.value("amount", 0);
    if (isRefill) c.game.section("powerupOffers")[c.userId] = nullptr;
    Json reply{{"cash", player["cash"]}, {"powerup", player["powerups"]}, {"powerupPack", nullptr}};
    if (Json status = countSalePurchase(c, "powerupList", atSalePrice && !isRefill); !status.is_null())
        reply["status"] = std::move(status);
    return ApiReply::json(reply);
}

// The monthly VIP subscription of an app store's product id: its store and whether it is the one
// with the free month; none for any other product.
struct VipProduct {
    const char* store;
    bool trial;
};
std::optional<VipProduct> vipProductOf(const std::string& productId) {
    if (productId == QX_LOCALSERVER_VIP_MONTHLY_WITH_TRIAL_ID_ANDROID) return VipProduct{"GooglePlay", true};
    if (productId == QX_LOCALSERVER_VIP_MONTHLY_WITHOUT_TRIAL_ID_ANDROID) return VipProduct{"GooglePlay", false};
    if (productId == QX_LOCALSERVER_VIP_MONTHLY_WITH_TRIAL_ID_IOS) return VipProduct{"AppStore", true};
    if (productId == QX_LOCALSERVER_VIP_MONTHLY_WITHOUT_TRIAL_ID_IOS) return VipProduct{"AppStore", false};
    return std::nullopt;
}

// A month of VIP from now (or from the end of the VIP still running), as an active subscription
// that renews at its end; the free month only while the player may still take it.
void creditVipMonth(EndpointContext& c, Json& player, const std::string& productId, const VipProduct& product) {
    Json vip = player.contains("vip") && player["vip"].is_object() ? player["vip"] : Json::object();
    if (product.trial && !vip.value("canUseTrial", true))
        EndpointContext::fail("TRIAL_NOT_AVAILABLE", "the free VIP month was already taken");
    const std::int64_t now = c.wholeSeconds();
    const std::int64_t from = std::max(vip.value("isActive", false) ? vip.value("endDate", std::int64_t{0}) : now, now);
    const std::int64_t end = from + 30 * 86400;
    vip["isActive"] = true;
    vip["canUseTrial"] = false;
    vip["endDate"] = end;
    vip["subscription"] = Json{{"isTrial", product.trial},
                               {"nextBillDate", end},
                               {"productId", productId},
                               {"quantity", 30},
                               {"state", "active"},
                               {"store", product.store},
                               {"storeUrl", std::string(product.store) == "AppStore"
                                                ? "https://apps.apple.com/account/subscriptions"
                                                : "https://play.google.com/store/account/subscriptions"}};
    player["vip"] = vip;
}

// Credits a paid store transaction of a coin or ticket pack of the player's offers (or of its
// sale product, which counts a sale-price purchase and is answered with the player's sale
// purchases, "status"), or of a monthly VIP subscription (answered with the player's new "vip"
// record), once: a transaction already credited is answered with the balances and credits
// nothing. The receipt is checked first (StoreSandbox::checkReceipt). A thank-you pack waits a
// week before it can be bought again.
ApiReply confirmStorePurchase(EndpointContext& c) {
    const std::string productId = c.require("productId");
    const std::string transactionId = c.require("transactionId");
    StoreSandbox::checkReceipt(c, productId, transactionId, c.require("receipt"));
    Json& credited = c.game.section("storeTransactions")[c.userId];
    if (!credited.is_array()) credited = Json::array();
    Json& player = c.game.player(c.userId);
    const auto reply = [&player] {
        Json tickets{{"balance", player.value("tickets", 0)}};
        if (player.contains("unlimitedUntil")) tickets["unlimitedUntil"] = player["unlimitedUntil"];
        return Json{{"credited", true}, {"cash", player.value("cash", 0)}, {"tickets", tickets},
                    {"powerups", player.value("powerups", 0)}};
    };
    for (const Json& id : credited)
        if (id == transactionId) {
            Json again = reply();
            if (vipProductOf(productId) && player.contains("vip")) again["vip"] = player["vip"];
            return ApiReply::json(again);
        }
    if (const std::optional<VipProduct> vip = vipProductOf(productId)) {
        creditVipMonth(c, player, productId, *vip);
        credited.push_back(transactionId);
        Json vipReply = reply();
        vipReply["vip"] = player["vip"];
        return ApiReply::json(vipReply);
    }
    if (creditGlobalPack(c, c.userId, productId)) {
        credited.push_back(transactionId);
        Json bundleReply = reply();
        bundleReply["powerups"] = player.value("powerups", 0);
        return ApiReply::json(bundleReply);
    }
    Json& offers = c.game.section("offers")[c.userId];
    for (const char* list : {"cashList", "liveEventItems"}) {
        if (!offers.is_object() || !offers[list].is_array()) continue;
        for (Json& pack : offers[list]) {
            const bool atSalePrice = isSaleProductOf(productId, pack);
            if (pack.value("productId", "") != productId && !atSalePrice) continue;
            if (pack.value("isThankYou", false)) {
                if (pack.value("availableTimestamp", std::int64_t{0}) > c.wholeSeconds())
                    EndpointContext::fail("PACK_NOT_AVAILABLE", "the thank-you pack is not available yet");
                pack["availableTimestamp"] = c.wholeSeconds() + 7 * 86400;
            }
            const char* balance = std::string(list) == "cashList" ? "cash" : "tickets";
            player[balance] = player.value(balance, 0) + pack.value("amount", 0);
            credited.push_back(transactionId);
            Json packReply = reply();
            if (Json status = countSalePurchase(c, list, atSalePrice); !status.is_null()) packReply["status"] = std::move(status);
            return ApiReply::json(packReply);
        }
    }
    // The player's party pack offer: its tickets (or hours of unlimited tickets from now, or
    // from the end of those still running) and power-ups; the offer ends with the purchase.
    Json& packs = c.game.section("partyPackOffers");
    if (packs.contains(c.userId) && packs[c.userId].is_object() && packs[c.userId].value("productId", "") == productId) {
        const Json pack = packs[c.userId];
        const Json items = pack.value("items", pack);
        player["tickets"] = player.value("tickets", 0) + items.value("tickets", 0);
        player["powerups"] = player.value("powerups", 0) + items.value("powerUps", 0);
        if (const double duration = items.value("unlimitedTicketsDuration", 0.0); duration > 0) {
            const double from = std::max(player.value("unlimitedUntil", 0.0), c.nowSeconds());
            player["unlimitedUntil"] = from + duration;
        }
        packs.erase(c.userId);
        credited.push_back(transactionId);
        return ApiReply::json(reply());
    }
    EndpointContext::fail("ProductNotFound", "no coin, ticket or party pack " + productId);
}

// Switches owned playlists on (true) and off (false); one playlist already in the asked state
// is refused.
ApiReply activateBatch(EndpointContext& c) {
    const Json map = c.requireJson("activationMap");
    if (!map.is_object()) EndpointContext::fail("INVALID_INPUT", "activationMap is not an object");
    Json& player = c.game.player(c.userId);
    if (!player["genres"].is_object()) player["genres"] = Json::object();
    Json& genres = player["genres"];
    for (const auto& [id, on] : map.items()) {
        if (!on.is_boolean()) EndpointContext::fail("INVALID_INPUT", "the state of " + id + " is not a boolean");
        if (!genres.contains(id)) EndpointContext::fail("GenreNotAvailable", "playlist " + id + " is not owned");
        if (map.size() == 1 && genres[id].value("activated", false) == on.get<bool>())
            EndpointContext::fail("GenreAlreadyInAskedState", "playlist " + id + " is already so");
    }
    for (const auto& [id, on] : map.items()) genres[id]["activated"] = on.get<bool>();
    return ApiReply::json(Json{{"cash", player.value("cash", 0)}});
}

// The details of one playlist: its record with the player's level and switch, its pictures and
// the trial price (half the price) that a purchase with purchaseWithTrialPrice pays.
ApiReply playlistDetails(EndpointContext& c) {
    const Catalogue::Playlist& playlist = playlistOf(c, c.require("genreId"));
    const Json& genres = c.game.player(c.userId)["genres"];
    const Json owned = genres.is_object() && genres.contains(playlist.genreId) ? genres[playlist.genreId] : Json();
    Json details = playlistRecord(playlist, owned);
    details["picUrl"] = playlist.picUrl;
    details["dynamicPicUrl"] = c.rootUrl + playlist.picUrl + "?kind=playlist";
    details["discountedPrice"] = playlist.price / 2;
    Json albums = Json::array();
    for (const auto& song : playlist.songs)
        if (albums.size() < 4) albums.push_back(song.songId + ".png");
    details["albumPics"] = albums;
    Json songs = Json::array();
    for (const auto& song : playlist.songs) songs.push_back(Json{{"songId", song.songId}, {"title", song.title}, {"artist", song.artist}});
    details["songs"] = songs;
    Json reply{{"details", details}};
    // A race's standing: a new release's, or a re-release's once joined.
    if (playlist.newRelease || (playlist.rerelease && c.game.hasJoinedRace(c.userId, playlist.genreId)))
        reply["race"] = Json{{"user", Json{{"averageScore", 0}, {"roundCount", 0}, {"highScore", 0}, {"rank", 1}}},
                             {"global", Json{{"leaderboard", Json::array()}}}};
    return ApiReply::json(reply);
}

// Joins a re-released playlist's mastery race: 5 power-ups, and the player's mastery on it
// starts again from 0. Once per player and playlist.
ApiReply joinRace(EndpointContext& c) {
    const Catalogue::Playlist& playlist = playlistOf(c, c.require("playlistId"));
    if (!playlist.rerelease) EndpointContext::fail("not_rereleased", "no race on " + playlist.genreId);
    if (c.game.hasJoinedRace(c.userId, playlist.genreId)) EndpointContext::fail("already_reset", "already joined");
    Json& player = c.game.player(c.userId);
    const int powerups = player.value("powerups", 0);
    if (powerups < RACE_ENTRY_POWERUPS) EndpointContext::fail("INSUFFICIENT_FUNDS", "too few power-ups");
    player["powerups"] = powerups - RACE_ENTRY_POWERUPS;
    if (player["genres"].is_object() && player["genres"].contains(playlist.genreId)) player["genres"][playlist.genreId]["level"] = 0;
    if (!player["raceEntries"].is_array()) player["raceEntries"] = Json::array();
    player["raceEntries"].push_back(playlist.genreId);
    return ApiReply::json(Json{{"powerups", powerups - RACE_ENTRY_POWERUPS}});
}

// Any reply will do.
ApiReply received(EndpointContext&) { return ApiReply::json(Json::object()); }

// The first catalogue playlist for everyone that the player does not own, as a free trial;
// none when every one is owned. The collections are generated at the start of the UTC day.
ApiReply recommendation(EndpointContext& c) {
    c.require("action");
    const Json& genres = c.game.player(c.userId)["genres"];
    const std::int64_t day = c.wholeSeconds() - c.wholeSeconds() % 86400;
    for (const auto& playlist : c.catalogue.playlists())
        if (playlist.forEveryone() && (!genres.is_object() || !genres.contains(playlist.genreId)))
            return ApiReply::json(
                Json{{"playlistId", playlist.genreId}, {"slotType", "freeTrial"}, {"shopCollectionsLastGenerated", day}});
    return ApiReply::json(Json{{"shopCollectionsLastGenerated", day}});
}

}  // namespace

void addSpendingEndpoints(EndpointTable& table) {
    table.add("api/v3/playlist/purchase", Access::Session, purchasePlaylist);
    table.add("api/v3/shop/powerups/purchase", Access::Session, purchasePowerUp);
    table.add("api/v3/shop/purchase/confirm", Access::Session, confirmStorePurchase);
    table.add("api/v3/playlist/activation/batch", Access::Session, activateBatch);
    table.add("api/v3/playlist/details", Access::Session, playlistDetails);
    table.add("api/v3/playlist/mastery/reset", Access::Session, joinRace);
    table.add("api/v3/shop/cash/offer-ping", Access::Session, received);
    table.add("api/v3/playlist/recommendation/update", Access::Session, recommendation);
}

}  // namespace qx::localserver

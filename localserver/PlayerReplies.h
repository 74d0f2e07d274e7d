#pragma once

#include <map>
#include <string>

#include "localserver/EndpointTable.h"

namespace qx::localserver {

// The player-data reply that "api/v3/me/refresh" sends: the player's game state ("user"), the
// challenges ("pvp") with the profiles of their opponents ("users"), the configuration part and
// the server's times.
Json playerDataReply(EndpointContext& context, const std::string& userId);
// The player's configuration: the badges the server describes (`availableBadges`), the
// built-in ones as permanent and the rare ones of the packaged rare library.
Json badgeConfig();
// The session start's reply ("api/v3/account/start" and "create"): the player data with the own
// profile ("meData") of the session token.
// The player's ticket object: the balance and the wait before the next free video ticket.
Json videoTicketsOf(const Json& player, double nowSeconds);
// Seconds between two free video tickets.
constexpr double VIDEO_AD_INTERVAL = 1800;

Json sessionStartReply(EndpointContext& context, const std::string& userId, const std::string& token);
// The player's conversations as the player data lists them ("contacts"): per other player the
// latest visible message, the unread count and the notification flag.
Json chatContactsOf(EndpointContext& context, const std::string& userId);
// The chat permission of a game of that player's with opponent (a game's "chat" entry).
Json chatOfGame(EndpointContext& context, const std::string& userId, const std::string& opponent);
// Files a report of the session's player about reportedId ("reports" of the state).
Json reportPlayer(EndpointContext& context, const std::string& reportedId);

// What every reply that describes another player says of them, the same on every screen:
// Whether the player is online ({isOnline, lastOnline}): bots always, people when the server
// heard from them in the last five minutes ("lastOnline" of the player, the account's creation
// before the first request).
Json onlineStatus(const EndpointContext& context, const std::string& userId);
// The music match of two players in percent: the share of their playlists and liked songs that
// both have.
int musicCompatibility(const EndpointContext& context, const std::string& a, const std::string& b);
// The player's owned playlists as profile records, in the order they were bought, each with its
// name, level (experience) and switch.
Json ownedPlaylists(const EndpointContext& context, const Json& player);
// The player's most mastered playlists, the best first, at most four: the "playlists" of a
// description of the player in lists (best matches and the like).
Json bestPlaylists(const EndpointContext& context, const std::string& userId);

}  // namespace qx::localserver

namespace qx::localserver {

// The shop offers a player starts with ({cashList, liveEventItems, powerupList, vip}), as the
// offer lists give them before the player's own copy changes.
Json startingOffers();
// The timed sale of the client configuration ("sales"): one sale of every kind at one share
// off, made running (from an hour before the first ask to a week after) the first time it is
// asked for.
Json currentSale(EndpointContext& context);
// The player's offer list of that name ("cashList", "liveEventItems", "powerupList") as it is
// sold now: while the running sale covers its packs and the player has sale-price purchases of
// them left, every pack but the thank-you crate at its sale price (a coin or ticket pack as its
// sale product, with "basePrice"; a power-up pack with "oldPrice"). The player's offers are made
// on first use unless madeOnFirstUse is false (then a player without offers has none).
Json offersAsSold(EndpointContext& context, const std::string& list, bool madeOnFirstUse = true);
// The sale products of coin or ticket packs, as the store sells them.
Json saleProductsOf(const Json& packs);
// Whether productId is the sale product of the pack.
bool isSaleProductOf(const std::string& productId, const Json& pack);
// After a purchase of a pack of that offer list: counts one sale-price purchase when it was at
// a sale price and purchases are left; the player's sale-price purchases ({coins, tickets,
// powerups}) while the running sale covers the list's packs, else null.
Json countSalePurchase(EndpointContext& context, const std::string& list, bool atSalePrice);
// The playlists the running sale sells at a sale price (id -> price in coins); none while no
// playlist sale runs.
std::map<std::string, int> playlistsOnSale(EndpointContext& context);
// What a playlist costs now in coins: its sale price while the running sale lists it.
int playlistPriceNow(EndpointContext& context, const Catalogue::Playlist& playlist);
// The player's power-up refill offer ("powerupPack"), made the first time it is asked for; null
// once it was bought.
Json powerupOfferOf(EndpointContext& context, const std::string& userId);

// The player's bundle ("globalPack"), made the first time it is asked for; null once bought or
// expired.
Json globalPackOf(EndpointContext& context, const std::string& userId);
// Credits the player's bundle when productId is its product and it is still offered; false
// otherwise.
bool creditGlobalPack(EndpointContext& context, const std::string& userId, const std::string& productId);

// The record of one catalogue playlist, with the keys the client's catalogue reads (the player's
// race entry and this run's addresses in it).
Json playlistRecordOf(const EndpointContext& context, const Catalogue::Playlist& playlist);

// The address of a song's cover under rootUrl ("content/art/song-<songId>.png").
std::string songPictureUrl(const std::string& rootUrl, const std::string& songId);
// A stored round with the addresses of its clips and pictures under rootUrl, as the client
// reads a round: the clips are "content/clips/<songId>.mp3" and ".m4a" of this server.
Json roundWithAddresses(const Json& quiz, const std::string& rootUrl);

}  // namespace qx::localserver

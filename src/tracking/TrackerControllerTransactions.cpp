// The tracking facade's economic transactions.

#include "tracking/TrackerController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "tracking/RewardedVideoActionType.h"
#include "tracking/RewardedVideoType.h"
#include "tracking/TrackerControllerHelpers.h"

namespace qx {

namespace {

using tracker_helpers::textOrNull;

// Builds the descriptive half of an event: what happened, of what kind, and where. Leaving out
// source keeps it nullopt rather than an empty string, as weeklyTournamentTransaction and
// purchaseBadgeCraftingTransaction do. The strings are taken by value and moved in, so callers
// holding a string_view convert it to std::string first.
ExchangeTransaction header(std::string name, std::string type, std::string location,
                           std::optional<std::string> source = std::nullopt) {
    ExchangeTransaction transaction;
    transaction.name = std::move(name);
    transaction.type = std::move(type);
    transaction.location = std::move(location);
    transaction.source = std::move(source);
    return transaction;
}

// Builds one side's entry: an amount of a named resource. The sku fields stay nullopt unless
// given, which suits plain currencies such as coins or tickets; a caller that wants a product
// identified passes both an id and a display name.
ExchangeFlow flow(double amount, std::string resource, std::optional<std::string> skuId = std::nullopt,
                  std::optional<std::string> skuName = std::nullopt) {
    ExchangeFlow f;
    f.amount = amount;
    f.resource = std::move(resource);
    f.skuId = std::move(skuId);
    f.skuName = std::move(skuName);
    return f;
}

// A numbered builder's flow: amount n, resource, skuId base + infix + n, skuName n + suffix.
void numberedFlow(ExchangeFlow& f, std::int32_t amount, std::string_view base, const char* resource,
                  const char* infix, const char* suffix) {
    // The count is rendered once and used in both texts. With amount 5, base "spin", infix
    // ".coins." and suffix " coins", skuId becomes "spin.coins.5" and skuName "5 coins". The infix
    // brings its own dots and the suffix its own leading space, so nothing is added between the
    // parts here.
    const std::string n = std::to_string(amount);
    f.amount = amount;
    f.resource = resource;
    // Amount, resource, skuId and skuName are overwritten while skuMeta is left as it was, so pass
    // a fresh flow if old metadata must not carry over.
    f.skuId = std::string(base) + infix + n;
    f.skuName = n + suffix;
}

// Joins category names into the single string that skuMeta holds: {"art", "music"} gives
// "art,music", and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    // The separator depends on what has been written so far, which keeps a comma from appearing
    // before the first item. The parentheses matter: without them the + would bind to "," alone
    // and the first item would be dropped.
    for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
    return out;
}

}  // namespace

// Common exit for the transaction methods below: packs the header, what the user gave (ins) and
// what the user received (outs) into one "economicTransaction" event. A grant has empty ins. Extra
// fields such as playlistId or gameId come in through data and end up beside the three standard
// keys, at the top level of the event.
void TrackerController::sendExchangeTransaction(const ExchangeTransaction& transaction,
                                                const std::vector<ExchangeFlow>& ins,
                                                const std::vector<ExchangeFlow>& outs, Value data) {
    // The set calls below need an object, so a null or other non-object value is replaced with an
    // empty one. Callers without extras therefore need no special handling.
    if (!data.isObject()) data = Value::object();
    // Turns each flow into its object form, keeping the order. An empty vector becomes an empty
    // list, so both "ins" and "outs" are set even for one-sided transactions.
    const auto list = [](const std::vector<ExchangeFlow>& flows) {
        Value out = Value::list();
        for (const auto& f : flows) out.push(f.toObject());
        return out;
    };
    data.set("transaction", transaction.toObject());
    data.set("ins", list(ins));
    data.set("outs", list(outs));
    track("economicTransaction", data);
}

// First of a family of builders that differ only in their words. Each fixes the resource name, the
// skuId infix and the skuName suffix, while base names the origin of the reward, such as "spin" or
// "mastery".
void TrackerController::populateExchangeCoinFlow(ExchangeFlow& f, std::int32_t amount, std::string_view base) {
    numberedFlow(f, amount, base, "coins", ".coins.", " coins");
}
void TrackerController::populateExchangePowerupsFlow(ExchangeFlow& f, std::int32_t amount, std::string_view base) {
    numberedFlow(f, amount, base, "powerups", ".powerups.", " powerups");
}
void TrackerController::populateExchangeTicketFlow(ExchangeFlow& f, std::int32_t amount, std::string_view base) {
    numberedFlow(f, amount, base, "tickets", ".tickets.", " tickets");
}
// Counts days; populateExchangeVipMinutesFlow reports minutes under another resource name, so the
// two units are not mixed in one total. The resource has a space, but the skuId part uses an
// underscore: 3 days from "spin" give "spin.vip_days.3".
void TrackerController::populateExchangeVipFlow(ExchangeFlow& f, std::int32_t amount, std::string_view base) {
    numberedFlow(f, amount, base, "vip days", ".vip_days.", " vip days");
}
void TrackerController::populateExchangeStreakFlow(ExchangeFlow& f, std::int32_t amount, std::string_view base) {
    numberedFlow(f, amount, base, "streak", ".streak_bonus.", " streak bonus");
}
// Here the amount is a duration: 10 gives skuName "10 gold rush minutes" under the resource "gold
// rush". Coins earned during a game are reported separately as "gold rush coins" by
// coinsAfterGameTransaction.
void TrackerController::populateExchangeGoldRushFlow(ExchangeFlow& f, std::int32_t amount, std::string_view base) {
    numberedFlow(f, amount, base, "gold rush", ".gold_rush.", " gold rush minutes");
}
void TrackerController::populateExchangePartyTimeFlow(ExchangeFlow& f, std::int32_t amount, std::string_view base) {
    numberedFlow(f, amount, base, "party time", ".party_time.", " party time minutes");
}
void TrackerController::populateExchangeVipMinutesFlow(ExchangeFlow& f, std::int32_t amount, std::string_view base) {
    numberedFlow(f, amount, base, "vip minutes", ".vip_minutes.", " vip minutes");
}
void TrackerController::populateExchangeThankYouBadgeFlow(ExchangeFlow& f, std::int32_t amount,
                                                          std::string_view base) {
    numberedFlow(f, amount, base, "thank you badge", ".thank_you_badge.", " thank you badge");
}
void TrackerController::populateExchangeMasteryBadgeFlow(ExchangeFlow& f, std::int32_t amount,
                                                         std::string_view base) {
    numberedFlow(f, amount, base, "mastery badge", ".mastery_badge.", " mastery badge");
}

// Fills a playlist flow from a genre. The genre supplies id and name, but the categories come from
// the game's playlist with the same id, which is why this builder needs the controller's _game.
void TrackerController::populateExchangePlaylistFlow(ExchangeFlow& f, const ITrackedGenre& genre) const {
    f.amount = 1;
    f.resource = "playlist";
    f.skuId = genre.getId();
    f.skuName = genre.getName();
    // The lookup includes hidden playlists. Without a game, or when no playlist has this id,
    // skuMeta is left untouched and the flow still carries id and name.
    if (const auto playlist = _game ? _game->getPlaylistByIdIncludeHidden(genre.getId()) : nullptr)
        f.skuMeta = joined(playlist->categories());
}

// Variant for callers that already hold the playlist, so no lookup is needed. skuMeta is set only
// when there are categories, which leaves it untouched, not an empty string, for a playlist that
// has none.
void TrackerController::populateExchangePlaylistFlowWithPlaylist(ExchangeFlow& f, const ITrackedPlaylist& playlist) {
    f.amount = 1;
    f.resource = "playlist";
    f.skuId = playlist.id();
    f.skuName = playlist.name();
    if (const auto categories = playlist.categories(); !categories.empty()) f.skuMeta = joined(categories);
}

// Appends one flow per resource won and keeps what flows already holds. Null entries are skipped,
// so the result can be shorter than resourcesWon, or empty.
void TrackerController::populateExchangePartyResourceFlow(
    std::vector<ExchangeFlow>& flows, const std::vector<std::shared_ptr<const ITrackedPartyResource>>& resourcesWon) {
    for (const auto& resource : resourcesWon) {
        if (!resource) continue;
        const std::string type = resource->type();
        // Maps two type names to the resource names the other transactions use, so party prizes
        // count under the same resource: "powerUps" becomes "powerups" and "vipDays" becomes "vip
        // days". Any other type passes through unchanged.
        const std::string name = type == "powerUps" ? "powerups" : type == "vipDays" ? "vip days" : type;
        flows.push_back(flow(resource->amount(), name));
    }
}

// Wraps a copy of one flow in a vector, since sendExchangeTransaction takes lists for both sides.
std::vector<ExchangeFlow> TrackerController::createFlowList(const ExchangeFlow& f) { return {f}; }

// Reports a new user's starting inventory as a grant: coins, power-ups, then one flow per owned
// playlist. The amounts are the user's current balances, so call it before they change. Without a
// game or user the event is still sent, with empty outs.
void TrackerController::newUserInventoryGrantedTransaction() {
    std::vector<ExchangeFlow> outs;
    if (const auto user = _game ? _game->getUser() : nullptr) {
        outs.push_back(flow(user->cash(), "coins"));
        outs.push_back(flow(user->powerups(), "powerups"));
        for (const auto& info : user->getUserPlaylistInfos()) {
            // A user can be found only through a non-null _game, so it needs no second check here.
            // Playlists the game cannot find are left out of the grant.
            const auto playlist = _game->getPlaylistByIdIncludeHidden(info.id);
            if (!playlist) continue;
            ExchangeFlow f;
            populateExchangePlaylistFlowWithPlaylist(f, *playlist);
            outs.push_back(std::move(f));
        }
    }
    sendExchangeTransaction(header("new user grant", "new user grant", "sign up", "new user"), {}, outs);
}

// The grant is reported as a fixed 100 coins, not read from the user's balance, so this number
// must change together with the amount really given.
void TrackerController::returningUserInventoryGrantedTransaction(std::string_view pageName, std::string_view source) {
    sendExchangeTransaction(
        header("return user grant", "return user grant", std::string(pageName), std::string(source)), {},
        createFlowList(flow(100, "coins")));
}

// Reports the spin as received; dailyBonusTransaction and the two trade-in methods later report
// one "spin" as given, which balances this grant.
void TrackerController::dailyBonusGrantedTransaction() {
    sendExchangeTransaction(header("grant daily spin", "free daily spin", "daily spin", "login"), {},
                            createFlowList(flow(1, "spin")));
}

void TrackerController::dailyBonusFreeReviveTransaction() {
    sendExchangeTransaction(header("grant revive", "free revive", "daily spin", "login"), {},
                            createFlowList(flow(1, "spin")));
}

// Reports a claimed spin as one spin in and one reward out. The arguments are tried in a fixed
// order and the first match wins: with a genre set, or with coins at 20 and tickets at 2, the
// later values are not reported. Callers should therefore pass one reward and leave the rest at
// zero or null.
void TrackerController::dailyBonusTransaction(std::int32_t powerUp, std::int32_t coins, std::int32_t tickets,
                                              std::int32_t vipDays, std::int32_t streakLevel, std::int32_t goldRush,
                                              std::int32_t partyTime, std::int32_t vipMinutes,
                                              std::int32_t thankYouBadge, std::int32_t masteryBadge,
                                              const ITrackedGenre* genre) {
    constexpr std::string_view BASE = "spin";
    ExchangeFlow out;
    if (genre) {
        // The playlist flow is built from the genre alone, without the game lookup of
        // populateExchangePlaylistFlow, so skuMeta stays unset.
        out = flow(1, "playlist", genre->getId(), genre->getName());
    } else if (coins > 0) {
        populateExchangeCoinFlow(out, coins, BASE);
    } else if (powerUp > 0) {
        // For example, powerUp 3 with no genre and no coins gives skuId "spin.powerups.3" and
        // skuName "3 powerups".
        populateExchangePowerupsFlow(out, powerUp, BASE);
    } else if (tickets > 0) {
        populateExchangeTicketFlow(out, tickets, BASE);
    } else if (vipDays > 0) {
        populateExchangeVipFlow(out, vipDays, BASE);
    } else if (streakLevel > 0) {
        populateExchangeStreakFlow(out, streakLevel, BASE);
    } else if (goldRush > 0) {
        populateExchangeGoldRushFlow(out, goldRush, BASE);
    } else if (partyTime > 0) {
        populateExchangePartyTimeFlow(out, partyTime, BASE);
    } else if (vipMinutes > 0) {
        populateExchangeVipMinutesFlow(out, vipMinutes, BASE);
    } else if (thankYouBadge > 0) {
        populateExchangeThankYouBadgeFlow(out, thankYouBadge, BASE);
    } else if (masteryBadge > 0) {
        populateExchangeMasteryBadgeFlow(out, masteryBadge, BASE);
    }
    sendExchangeTransaction(header("claim spin bonus", "spin bonus", "daily spin", "daily spin"),
                            createFlowList(flow(1, "spin")), createFlowList(out));
}

// Trading in a won playlist uses the same header as an ordinary spin claim; the skuId
// "spin.playlist.tradein" tells them apart. The playlist given up goes into data as playlistId, or
// as null when the item has no genre id.
void TrackerController::dailyBonusTradePlaylistTransaction(std::int32_t tradeAmount,
                                                           const ITrackedDailyBonusItem& item) {
    Value data = Value::object();
    data.set("playlistId", textOrNull(item.genreId()));
    sendExchangeTransaction(
        header("claim spin bonus", "spin bonus", "daily spin", "daily spin"), createFlowList(flow(1, "spin")),
        createFlowList(flow(tradeAmount, "coins", "spin.playlist.tradein", std::to_string(tradeAmount) + " coins")),
        data);
}

// Two numbers are reported: the coins received as amount and skuName, and the item's reward amount
// at the end of the skuId. Trading 3 for 50 coins gives "spin.vip_days.tradein.3" and "50 coins".
void TrackerController::dailyBonusTradeVipTransaction(std::int32_t tradeAmount, const ITrackedDailyBonusItem& item) {
    sendExchangeTransaction(header("claim spin bonus", "spin bonus", "daily spin", "daily spin"),
                            createFlowList(flow(1, "spin")),
                            createFlowList(flow(tradeAmount, "coins",
                                                "spin.vip_days.tradein." + std::to_string(item.rewardAmount()),
                                                std::to_string(tradeAmount) + " coins")));
}

// Spends one power-up on the shuffle. The tracking id is passed on as the source and stays absent
// when there is none.
void TrackerController::shufflePlaylistsTransaction(const std::optional<std::string>& pvpTrackingId) {
    sendExchangeTransaction(header("shuffle playlists", "use powerup", "pick a playlist", pvpTrackingId),
                            createFlowList(flow(1, "powerups")), createFlowList(flow(1, "shuffle playlists")));
}

// The game id is sent twice: as the transaction's source, where a missing id stays absent, and as
// gameId in the extra data, where it becomes an explicit null.
void TrackerController::removeTwoTransaction(const std::optional<std::string>& gameId) {
    Value data = Value::object();
    data.set("gameId", textOrNull(gameId));
    sendExchangeTransaction(header("remove two", "use powerup", "game play", gameId),
                            createFlowList(flow(1, "powerups")), createFlowList(flow(1, "remove two")), data);
}

// Reports the end-of-game prize. Type 1 is a win, 0 a tie, and any other value a loss. Normal
// coins are sent even when zero; gold rush coins get a second event, only when positive, so the
// two amounts stay separate.
void TrackerController::coinsAfterGameTransaction(std::int32_t coins, std::int32_t goldRushCoins, std::int32_t type) {
    // Read once, so both events carry the same game id in their source and their data.
    const std::optional<std::string> gameId = getGameId();
    const ExchangeTransaction transaction =
        header(type == 1 ? "win game" : type == 0 ? "tie game" : "lost game", "end game prize", "game results", gameId);
    // Builds a new object per call because sendExchangeTransaction writes the header and flow
    // lists into the data it receives. Each event then starts with just gameId.
    const auto extra = [&gameId] {
        Value data = Value::object();
        data.set("gameId", textOrNull(gameId));
        return data;
    };
    sendExchangeTransaction(transaction, {}, createFlowList(flow(coins, "coins")), extra());
    if (goldRushCoins > 0)
        sendExchangeTransaction(transaction, {}, createFlowList(flow(goldRushCoins, "gold rush coins")), extra());
}

void TrackerController::weeklyTournamentTransaction(std::int32_t powerups) {
    sendExchangeTransaction(header("weekly pvp tournament", "tournament prize", "weekly pvp tournament results"), {},
                            createFlowList(flow(powerups, "powerups")));
}

// The count appears in the name and as the amount given: 3 invites give "invite 3 friends for
// playlist". The token received has the same resource name that useTokenForFreePlaylistTransaction
// later spends, so the two must stay identical.
void TrackerController::inviteFriendsForPlaylistTransaction(std::int32_t nbFriendsInvited) {
    sendExchangeTransaction(header("invite " + std::to_string(nbFriendsInvited) + " friends for playlist",
                                   "free playlist for activity", "interstitial", "inviteFBFriendsForPlaylist"),
                            createFlowList(flow(nbFriendsInvited, "friend invites")),
                            createFlowList(flow(1, "token for free playlist")));
}

void TrackerController::useTokenForFreePlaylistTransaction(const ITrackedGenre& genre, std::string_view pageName,
                                                           std::string_view source) {
    ExchangeFlow out;
    populateExchangePlaylistFlow(out, genre);
    sendExchangeTransaction(header("use token for free playlist", "use token for free playlist",
                                   std::string(pageName), std::string(source)),
                            createFlowList(flow(1, "token for free playlist")), createFlowList(out));
}

// The price is read from the genre while the event is built, so call this while getPrice still
// returns what the user paid. The playlist id appears in the outgoing flow and again as playlistId
// at the top level of the event.
void TrackerController::buyPlaylistTransaction(std::string_view pageName, const ITrackedGenre& genre,
                                               std::string_view source) {
    ExchangeFlow out;
    populateExchangePlaylistFlow(out, genre);
    Value data = Value::object();
    data.set("playlistId", genre.getId());
    sendExchangeTransaction(header("purchase playlist", "purchase", std::string(pageName), std::string(source)),
                            createFlowList(flow(genre.getPrice(), "coins")), createFlowList(out), data);
}

// Unlike the numbered builders, this takes the skuId from the caller as the product id; the count
// shows only in the amount and in the skuName, such as "10 powerups".
void TrackerController::buyPowerUpsTransaction(std::string_view pageName, std::int32_t coins, std::int32_t powerups,
                                               std::string_view powerupProductId, std::string_view source) {
    sendExchangeTransaction(
        header("purchase powerups", "purchase", std::string(pageName), std::string(source)),
        createFlowList(flow(coins, "coins")),
        createFlowList(flow(powerups, "powerups", std::string(powerupProductId), std::to_string(powerups) + " powerups")));
}

void TrackerController::usePowerUpForBestMatchTransaction() {
    sendExchangeTransaction(header("see new best match", "shuffle Best Match", "best match", "create game"),
                            createFlowList(flow(1, "powerups")),
                            createFlowList(flow(1, "opponent", "best.match.opponent", "best match opponent")));
}

void TrackerController::startPracticeGameTransaction(std::int32_t coinCost) {
    sendExchangeTransaction(header("practice game entry", "spent coin", "create game", "create game"),
                            createFlowList(flow(coinCost, "coins")), createFlowList(flow(1, "play")));
}

// Covers both entering and redoing a rounds party; isRedo selects the costs and the transaction
// name. Both costs are listed even when one is zero, so ins has two flows, tickets first.
void TrackerController::roundsPartyEntryTransaction(const ITrackedParty& party, bool isRedo) {
    const auto user = _game ? _game->getUser() : nullptr;
    // With an unlimited ticket the amount stays the party's ticket cost, but the resource name
    // changes, so these entries do not count as spent tickets. A missing game or user is reported
    // as ordinary tickets.
    const bool unlimited = user && user->hasUnlimitedTicket();
    std::vector<ExchangeFlow> ins{
        flow(isRedo ? party.ticketsToRedo() : party.ticketsToEnter(), unlimited ? "unlimited tickets" : "tickets"),
        flow(isRedo ? party.powerUpsToRedo() : party.powerUpsToEnter(), "powerups")};
    // The set of rounds is one flow whose amount is the number of rounds; each in-game power-up
    // the party includes follows as its own flow of 1.
    std::vector<ExchangeFlow> outs{flow(party.maxRounds(), "set of party rounds")};
    for (const auto& powerup : party.ingamePowerups()) outs.push_back(flow(1, powerup));
    Value data = Value::object();
    addPartyData(data, party);
    sendExchangeTransaction(header(isRedo ? "redo rounds party" : "enter rounds party", "rounds party", "party quiz",
                                   "party enter rounds popup"),
                            ins, outs, data);
}

// Reports the user's current ticket balance as the grant, so it belongs before any ticket is
// spent. Without a user the event goes out with empty outs.
void TrackerController::newPartyUserTicketGrantedTransaction() {
    const auto user = _game ? _game->getUser() : nullptr;
    std::vector<ExchangeFlow> outs;
    if (user) outs.push_back(flow(user->tickets(), "tickets"));
    sendExchangeTransaction(header("new user grant", "new user grant", "party list", "new user"), {}, outs);
}

// The chosen power-up's name serves as both the transaction name and the resource received. The
// cost is the caller's, while inGamePowerupPartyTransaction reports a fixed cost of one power-up.
void TrackerController::choosePowerUpTransaction(const ITrackedParty& party, std::string_view chosenPowerupName,
                                                 std::int32_t powerupCost) {
    Value data = Value::object();
    addPartyData(data, party);
    sendExchangeTransaction(
        header(std::string(chosenPowerupName), "use powerup", "party choose powerup", party.id()),
        createFlowList(flow(powerupCost, "powerups")), createFlowList(flow(1, std::string(chosenPowerupName))), data);
}

// The source is the quiz id here, not the party id as in the neighbouring party transactions; the
// party is described through the extra data.
void TrackerController::inGamePowerupPartyTransaction(std::string_view quizId, std::string_view powerupId,
                                                      const ITrackedParty& party) {
    Value data = Value::object();
    addPartyData(data, party);
    sendExchangeTransaction(header(std::string(powerupId), "use powerup", "party quiz", std::string(quizId)),
                            createFlowList(flow(1, "powerups")), createFlowList(flow(1, std::string(powerupId))), data);
}

// The caller states whether an unlimited ticket was used, whereas roundsPartyEntryTransaction asks
// the user object. The flag changes both the transaction type and the resource name, but
// ticketCost is reported either way.
void TrackerController::startPartyTransaction(const ITrackedParty& party, std::int32_t ticketCost,
                                              bool usingUnlimitedTicket) {
    Value data = Value::object();
    addPartyData(data, party);
    sendExchangeTransaction(
        header("tournament round entry", usingUnlimitedTicket ? "used unlimited ticket" : "spent ticket",
               "party details", party.id()),
        createFlowList(flow(ticketCost, usingUnlimitedTicket ? "unlimited tickets" : "tickets")),
        createFlowList(flow(1, "play")), data);
}

// Reports the prizes of one level, with the level itself as the transaction name. Null resources
// are dropped, and a level without prizes still sends its event with empty outs.
void TrackerController::levelUpPartyTransaction(
    const ITrackedParty& party, std::int32_t tournamentLevel,
    const std::vector<std::shared_ptr<const ITrackedPartyResource>>& resourcesWon, std::string_view location) {
    std::vector<ExchangeFlow> outs;
    populateExchangePartyResourceFlow(outs, resourcesWon);
    Value data = Value::object();
    addPartyData(data, party);
    // Three digits with leading zeros: the text of level + 1000 without its first character.
    const std::string name = std::to_string(static_cast<std::int64_t>(tournamentLevel) + 1000).substr(1);
    sendExchangeTransaction(header(name, "tournament level up", std::string(location), party.id()), {}, outs, data);
}

void TrackerController::endPartyTransaction(
    const ITrackedParty& party, const std::vector<std::shared_ptr<const ITrackedPartyResource>>& resourcesWon) {
    std::vector<ExchangeFlow> outs;
    populateExchangePartyResourceFlow(outs, resourcesWon);
    Value data = Value::object();
    addPartyData(data, party);
    sendExchangeTransaction(
        header("party tournament results", "tournament prize", "daily party tournament results", party.id()), {}, outs,
        data);
}

void TrackerController::purchaseBadgeCraftingTransaction(std::string_view pageName, std::int32_t fromLevel,
                                                         std::int32_t coinsUsed) {
    // The badge is named after the level reached, not the one left: fromLevel 2 gives
    // "badge3.upgrade" and "badge 3 upgrade". The sum is done in 64 bits so that the largest
    // 32-bit level cannot overflow.
    const std::string level = std::to_string(static_cast<std::int64_t>(fromLevel) + 1);
    sendExchangeTransaction(header("purchase badge", "purchase", std::string(pageName)),
                            createFlowList(flow(coinsUsed, "coins")),
                            createFlowList(flow(1, "badge", "badge" + level + ".upgrade", "badge " + level + " upgrade")));
}

void TrackerController::joinRereleaseRaceTransaction(std::string_view genreId, std::int32_t numPowerups) {
    // The empty location is only a placeholder, since header takes a plain string and cannot
    // express "no location". The next line replaces it with the current screen's name, or with
    // nullopt when there is no game.
    ExchangeTransaction transaction = header("join rerelease", "mastery race", "", std::string(genreId));
    transaction.location = _game ? _game->getCurrentScreenPageTrackingName() : std::nullopt;
    sendExchangeTransaction(transaction, createFlowList(flow(numPowerups, "powerups")),
                            createFlowList(flow(1, "xp reset", "xp reset", "xp reset")));
}

// Reports race rewards with nothing given in return. Null badges are skipped. A badge flow's
// amount is the badge's level, not a count, so one level 3 badge is reported as amount 3, with its
// genre id as skuId.
void TrackerController::masteryRaceTransaction(
    const std::vector<std::shared_ptr<const ITrackedPartyBadge>>& badgeRewards, std::int32_t powerupReward,
    std::string_view genreId) {
    std::vector<ExchangeFlow> outs;
    for (const auto& badge : badgeRewards)
        if (badge) outs.push_back(flow(badge->badgeLevel(), "badge", badge->genreId(), badge->translatedDisplayName()));
    // A race without a score reward pays no power-ups: no flow for them.
    if (powerupReward > 0) {
        ExchangeFlow powerups;
        // A reward of 5 gives skuId "mastery.powerups.5", which sets it apart from the "spin"
        // power-ups of the daily bonus.
        populateExchangePowerupsFlow(powerups, powerupReward, "mastery");
        outs.push_back(std::move(powerups));
    }
    sendExchangeTransaction(header("mastery race", "mastery race", "mastery race", std::string(genreId)), {}, outs);
}

// Sends two events for one watched video: the ticket grant first, then a promo action marking the
// rewarded video as completed. Call it once per finished video, since each call reports another
// ticket.
void TrackerController::grantTournamentTicketFromVideoAd(std::string_view pageName, std::string_view source) {
    sendExchangeTransaction(
        header("tickets earned videoAd", "tickets earned videoAd", std::string(pageName), std::string(source)), {},
        createFlowList(flow(1, "tickets", "ticket.earned.videoAd", "tickets earned videoAd")));
    promoAction(PromoTypeTracking::REWARDED_VIDEO, RewardedVideoType::TICKET.toString(),
                RewardedVideoActionType::COMPLETED.toString());
}

}  // namespace qx

/*
 * Holds one party's record and answers questions about its state, rewards, power-ups and
 * leaderboard. updateWithObject checks the kind of each simple value and passes it to
 * changeProperty under its name in fields(), while nested values such as rewards and shop go to
 * apply methods that replace a whole group at a time. Two lists derived from those groups are
 * built on first use and reset when their source is replaced. setMyTotalScore finishes with
 * storeAndRelease, and setLeaderboardEntries finishes with either that or the installed
 * PartyService, so the members must be up to date before those calls.
 */
#include "party/logic/Party.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSignalQueue.h"
#include "core/sdk/VonoUtil.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "party/badges/BadgeConfig.h"
#include "party/logic/PartyService.h"
#include "server/IMusicShopController.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

namespace {

// The kinds a party object's values must have; a value of another kind is skipped with an error.
enum class Kind { Number, Text, Flag };

// Kinds are matched loosely: the text "12" passes as a number, a number passes as text, and a
// number passes as a flag. Text that does not parse comes back as the NaN fallback and is refused.
bool fits(const Value& v, Kind kind) {
    switch (kind) {
        case Kind::Number:
            return v.isNumber() || (v.isText() && !std::isnan(v.toNumber(std::nan(""))));
        case Kind::Text:
            return v.isText() || v.isNumber();
        case Kind::Flag:
            return v.isBool() || v.isNumber();
    }
    return false;
}

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Number:
            return "number";
        case Kind::Text:
            return "text";
        case Kind::Flag:
            return "Boolean";
    }
    return "";
}

void wrongType(const std::string& partyId, std::string_view key, const Value& v, const char* expected) {
    Logger::deprecatedError("Party update: skipping " + std::string(key),
                            "party " + partyId + ": a " + v.typeName() + " is not a " + expected);
}

// For values inside nested objects: a missing or unusable amount counts as 0, with no error
// logged.
int partyIntOf(const Value& v) { return fits(v, Kind::Number) ? static_cast<int>(v.toInt()) : 0; }

std::optional<std::string> signedInUserId() {
    return SessionProxy::exists() ? SessionProxy::instance().getUserId() : std::nullopt;
}

}  // namespace

Party::Party(std::string id) : VonoModel(std::move(id)) {}

// An original badge maps to a local icon name, with the first dash turned into an underscore and
// the letters lowered: "Rock-1" gives "qx2_party_rock_1". Other badges use the URL from
// BadgeConfig, and an empty id gives no path.
std::optional<std::string> Party::getPushNotificationIconPath(const std::string& badgeId) {
    if (badgeId.empty()) return std::nullopt;
    if (!BadgeConfig::isOriginalBadge(badgeId)) return BadgeConfig::getNotificationAssetUrl(badgeId);
    std::string icon = badgeId;
    if (auto dash = icon.find('-'); dash != std::string::npos) icon[dash] = '_';
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(icon.begin(), icon.end(), icon.begin(), [](unsigned char c) { return std::tolower(c); });
    return "qx2_party_" + icon;
}

// Applies a partial update: a key that is absent leaves its member alone, apart from the values
// derived below. A wrong kind skips that key only, and the rest of the object is still applied.
void Party::updateWithObject(const Value& data) {
    if (!data.isObject()) {
        wrongType(id(), "party object", data, "object");
        return;
    }
    // The value of a present key of the right kind, else null (an error logged for a wrong kind).
    auto read = [&](std::string_view key, Kind kind) -> const Value* {
        if (!data.has(key)) return nullptr;
        const Value& v = data.get(key);
        if (fits(v, kind)) return &v;
        wrongType(id(), key, v, kindName(kind));
        return nullptr;
    };
    // Returns true when the key was present with a fitting value, even if that value equals the
    // old one. The badge colour below relies on this.
    auto apply = [&](std::string_view key, Kind kind, std::string_view field) {
        const Value* v = read(key, kind);
        if (v) changeProperty(field, *v);
        return v != nullptr;
    };

    apply("startTime", Kind::Number, "_startTime");
    apply("endTime", Kind::Number, "_endTime");
    // Must follow endTime, since the fallback adds COMPLETE_DELAY to the end time as just updated.
    if (!data.has("completeTime"))
        changeProperty("_completeTime", _endTime + COMPLETE_DELAY);
    else
        apply("completeTime", Kind::Number, "_completeTime");
    apply("name", Kind::Text, "_name");
    apply("description", Kind::Text, "_description");
    if (const Value* rank = read("myRank", Kind::Number)) {
        // Once a rank is known, -1 no longer replaces it. Any other number does, and -1 over -1
        // passes through without a warning.
        if (rank->toInt() == -1 && _myRank != -1)
            Logger::warn("Tried to set myRank to -1 after I finished a quiz");
        else
            changeProperty("_myRank", *rank);
    }
    apply("maxRounds", Kind::Number, "_maxRounds");
    apply("roundsPlayed", Kind::Number, "_roundsPlayed");
    apply("claimReward", Kind::Flag, "_shouldClaimReward");
    apply("paid", Kind::Flag, "_paid");
    // The colour is looked up from the member, so the badge id has to be applied first.
    if (apply("badgeId", Kind::Text, "_badgeId"))
        changeProperty("_color", static_cast<std::int64_t>(BadgeConfig::getBadgeColor(_badgeId)));
    apply("ticketCost", Kind::Number, "_ticketCost");
    // The price of a redo follows the price of entry unless the object names its own:
    // ticketsToEnter of 3 alone sets both to 3, and with ticketsToRedo of 1 they become 3 and 1.
    // ticketsToRedo is looked at only when ticketsToEnter is usable. The power-up prices below
    // work the same way.
    if (const Value* enter = read("ticketsToEnter", Kind::Number)) {
        changeProperty("_ticketsToEnter", *enter);
        if (!data.has("ticketsToRedo"))
            changeProperty("_ticketsToRedo", *enter);
        else
            apply("ticketsToRedo", Kind::Number, "_ticketsToRedo");
    }
    if (const Value* enter = read("powerUpsToEnter", Kind::Number)) {
        changeProperty("_powerUpsToEnter", *enter);
        if (!data.has("powerUpsToRedo"))
            changeProperty("_powerUpsToRedo", *enter);
        else
            apply("powerUpsToRedo", Kind::Number, "_powerUpsToRedo");
    }
    if (data.has("myBucketId")) {
        const Value& bucket = data.get("myBucketId");
        if (!bucket.isNull() && !fits(bucket, Kind::Text))
            wrongType(id(), "myBucketId", bucket, "text");
        else if (_myBucketId.empty() && !bucket.toText().empty())
            changeProperty("_myBucketId", bucket);
    }
    if (data.has("playlists")) applyPlaylists(data.get("playlists"));
    if (data.has("rewards")) applyRewards(data.get("rewards"));
    if (data.has("shop")) applyShop(data.get("shop"));
    if (data.has("requirements") && _requirements.setData(data.get("requirements"))) markChanged();
    if (data.has("grandWinnerData")) applyGrandWinnerData(data.get("grandWinnerData"));
    // Last: the total's setter stores the record and announces it, by then fully applied.
    if (const Value* score = read("myScore", Kind::Number)) setMyTotalScore(static_cast<int>(score->toInt()));
}

// Replaces the party's playlists, taking each from the catalogue when it knows the id. Otherwise
// the record is copied, tagged with its id as genreId and offered to the catalogue. A record that
// is not an object still yields a playlist, made from an empty object plus the id.
void Party::applyPlaylists(const Value& playlists) {
    const ValueObject* records = playlists.asObject();
    if (!records) {
        wrongType(id(), "playlists", playlists, "object");
        return;
    }
    IMusicShopController* catalogue = IMusicShopController::installed();
    Value::List list;
    for (const auto& [playlistId, record] : *records) {
        PlaylistPtr playlist = catalogue ? catalogue->getPlaylistByIdIncludeHidden(playlistId) : nullptr;
        if (!playlist) {
            // A deep copy, because ids are written into it and the caller's data must stay as it
            // was.
            Value copy = record.isObject() ? record.deepCopy() : Value::object();
            copy.set("genreId", playlistId);
            if (catalogue) playlist = catalogue->storePlaylistData(copy);
            if (!playlist) {
                // No catalogue to keep it: a playlist of this party alone.
                copy.set("id", playlistId);
                playlist = Playlist::fromObject(copy);
            }
        }
        list.emplace_back(playlist);
    }
    // Goes through changeProperty because _playlists is in the fields() table, unlike the rewards
    // and the shop, which call markChanged themselves.
    changeProperty("_playlists", Value::list(std::move(list)));
}

// Builds the new bands aside and swaps them in at the end, so data that is not a list leaves the
// old rewards in place. A band that is not an object is dropped with an error and the others are
// kept.
void Party::applyRewards(const Value& rewards) {
    const Value::List* bands = rewards.asList();
    if (!bands) {
        wrongType(id(), "rewards", rewards, "list");
        return;
    }
    std::vector<PartyReward> out;
    for (const Value& band : *bands) {
        if (!band.isObject()) {
            wrongType(id(), "rewards band", band, "object");
            continue;
        }
        PartyReward reward(partyIntOf(band.get("fromRank")), partyIntOf(band.get("toRank")), partyIntOf(band.get("coins")),
                           partyIntOf(band.get("powerUps")), partyIntOf(band.get("vipDays")), partyIntOf(band.get("xp")),
                           partyIntOf(band.get("tickets")), band.get("badges"));
        // The podium (ranks 1 to 3) and the ranks from 4 on never share a band.
        if (reward.fromRank() < 4 && reward.toRank() >= 4) {
            out.emplace_back(reward.fromRank(), 3, reward.coins(), reward.powerUps(), reward.vipDays(),
                             reward.xpBonus(), reward.tickets(), reward.badges());
            out.emplace_back(4, reward.toRank(), reward.coins(), reward.powerUps(), reward.vipDays(),
                             reward.xpBonus(), reward.tickets(), reward.badges());
        } else {
            out.push_back(std::move(reward));
        }
    }
    _rewards = std::move(out);
    // The list derived from the old bands must go with them, or rewardsBelowTopThree would keep
    // returning it.
    _rewardsBelowTopThree.reset();
    markChanged();
}

// Sorts the shop's items by key prefix: "preGame" items become mods with a cost and a resource,
// "inGame" items are kept as ids, and other keys are ignored. The new shop replaces the old one
// completely, so an item missing from it is no longer offered.
void Party::applyShop(const Value& shop) {
    const ValueObject* items = shop.asObject();
    if (!items) {
        wrongType(id(), "shop", shop, "object");
        return;
    }
    _pregamePowerups.clear();
    _pregamePowerupOrder.clear();
    _ingamePowerups.clear();
    for (const auto& [key, entry] : *items) {
        if (key.starts_with("preGame")) {
            const Value& resource = entry.get("resource");
            _pregamePowerups[key] = std::make_shared<const PartyQuizMod>(
                key, partyIntOf(entry.get("cost")), fits(resource, Kind::Text) ? resource.toText() : std::string());
            // The ids are also listed separately so that pregamePowerupIds returns them in the
            // order the shop was read.
            _pregamePowerupOrder.push_back(key);
        } else if (key.starts_with("inGame")) {
            _ingamePowerups.push_back(key);
        }
    }
    _orderedPregamePowerups.reset();
    markChanged();
}

void Party::applyGrandWinnerData(const Value& data) {
    // Parsed into a local first, so data of the wrong format leaves the previous winner data
    // untouched.
    PartyGrandWinnerData grandWinner;
    if (!grandWinner.init(data)) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "grandWinnerData wrong format: " + Json::stringify(data));
        return;
    }
    _grandWinnerData = std::move(grandWinner);
    markChanged();
}

// A negative time stands for the current server time. Both bounds belong to the running party:
// with start 100, end 200 and completion 260, times 100 to 200 are current, 201 to 260 are
// waiting, and 261 is collect.
std::string Party::getState(double now) const {
    if (now < 0) now = TimeUtil::serverTime();
    if (now < _startTime) return std::string(STATE_FUTURE);
    if (now > _endTime && now > _completeTime) return std::string(STATE_COLLECT);
    if (now > _endTime) return std::string(STATE_WAITING);
    return std::string(STATE_CURRENT);
}

// Strictly after the end, in line with getState: at the end time itself the party has not ended
// yet.
bool Party::isEnded(double now) const { return (now < 0 ? TimeUtil::serverTime() : now) > _endTime; }

bool Party::isComplete(double now) const { return (now < 0 ? TimeUtil::serverTime() : now) > _completeTime; }

// Names the duration by the window it falls in, with both edges excluded: 3550 seconds lies
// between 3500 and 3700 and counts as the one-hour type, while 3500 does not. A length outside all
// four windows gives an empty string.
std::string Party::durationType() const {
    const double d = durationSeconds();
    auto within = [d](double centre, double margin) { return centre - margin < d && d < centre + margin; };
    if (within(3600, 100)) return std::string(DURATION_FLASH_1);
    if (within(86400, 3600)) return std::string(DURATION_DAILY_24);
    if (within(14400, 300)) return std::string(DURATION_LIGHTNING_4);
    if (within(21600, 300)) return std::string(DURATION_LIGHTNING_6);
    return {};
}

void Party::setMyTotalScore(int score) {
    changeProperty("_myTotalScore", score);
    storeAndRelease();
}

std::optional<std::string> Party::myBucketId() const {
    if (_myBucketId.empty()) return std::nullopt;
    return _myBucketId;
}

PlaylistPtr Party::getPlaylistById(const std::string& playlistId) const {
    auto it = std::find_if(_playlists.begin(), _playlists.end(),
                           [&](const PlaylistPtr& p) { return p && p->id() == playlistId; });
    return it == _playlists.end() ? nullptr : *it;
}

// Filtered on the first call and kept until applyRewards resets it. Callers get a copy, so they
// cannot alter the kept list.
std::vector<PartyReward> Party::rewardsBelowTopThree() const {
    if (!_rewardsBelowTopThree) {
        _rewardsBelowTopThree.emplace();
        std::copy_if(_rewards.begin(), _rewards.end(), std::back_inserter(*_rewardsBelowTopThree),
                     [](const PartyReward& band) { return band.fromRank() > 3; });
    }
    return *_rewardsBelowTopThree;
}

bool Party::willIGetReward() const {
    return std::any_of(_rewards.begin(), _rewards.end(), [this](const PartyReward& band) { return band.covers(_myRank); });
}

// Adds up every band that covers the rank, so overlapping bands all pay: 50 and 20 coins give 70.
// Their badge counts are summed as well and become one badge object carrying the total, or null
// when the sum is 0.
PartyRewardResult Party::getRewardResultForRank(int rank) const {
    PartyResourceGroup totals;
    int badges = 0;
    for (const PartyReward& band : _rewards) {
        if (!band.covers(rank)) continue;
        totals.add(band);
        badges += band.badge();
    }
    PartyBadgePtr badge = badges > 0 ? std::make_shared<PartyBadge>(_badgeId, 1, 0, badges) : nullptr;
    // Null when no shared_ptr owns this party. The const cast is needed because a const method
    // only gets a pointer to const from weak_from_this.
    auto self = std::static_pointer_cast<Party>(std::const_pointer_cast<Object>(weak_from_this().lock()));
    return PartyRewardResult(std::move(self), totals.coins(), totals.powerUps(), totals.vipDays(), totals.xpBonus(),
                             totals.tickets(), std::move(badge));
}

std::shared_ptr<const PartyQuizMod> Party::getPregamePowerup(const std::string& boostId) const {
    auto it = _pregamePowerups.find(boostId);
    return it == _pregamePowerups.end() ? nullptr : it->second;
}

std::vector<std::string> Party::pregamePowerupIds() const { return _pregamePowerupOrder; }

// The order comes from the id list here, not from the shop, and pre-game items with other ids are
// left out. The list is built once and reset by applyShop.
std::vector<std::shared_ptr<const PartyQuizMod>> Party::getPregamePowerups() const {
    if (!_orderedPregamePowerups) {
        _orderedPregamePowerups.emplace();
        for (std::string_view boostId : {PartyQuizMod::ID_DOUBLE_DOWN, PartyQuizMod::ID_XP_BOOST})
            if (auto boost = getPregamePowerup(std::string(boostId))) _orderedPregamePowerups->push_back(boost);
    }
    return *_orderedPregamePowerups;
}

bool Party::hasIngamePowerup(const std::string& powerupId) const {
    return std::find(_ingamePowerups.begin(), _ingamePowerups.end(), powerupId) != _ingamePowerups.end();
}

std::vector<LeaderboardEntry> Party::leaderboardEntries() const {
    return _leaderboardEntries ? *_leaderboardEntries : std::vector<LeaderboardEntry>();
}

// Replaces the rows. When the signed-in player has a row and a service is installed, the row's
// score and rank go to the service and this method stores nothing itself. Without a session, an
// own row or a service, it ends in storeAndRelease.
void Party::setLeaderboardEntries(std::vector<LeaderboardEntry> rows) {
    _leaderboardEntries = std::move(rows);
    markChanged();
    if (const auto me = signedInUserId()) {
        for (const LeaderboardEntry& row : *_leaderboardEntries) {
            if (row.userId() != *me) continue;
            if (PartyService* service = PartyService::installed()) {
                service->updatePartyProperties(id(), Value::object({{"myScore", row.score()}, {"myRank", row.rank()}}));
                return;
            }
            break;
        }
    }
    storeAndRelease();
}

// Puts a score on the player's own row at once, ranks the rows again and returns a copy of that
// row. Without a leaderboard only the total score changes: there is no result, and neither the
// service nor storeAndRelease is called.
std::optional<LeaderboardEntry> Party::setVirtualScore(int score) {
    changeProperty("_myTotalScore", score);
    if (!_leaderboardEntries) return std::nullopt;
    std::vector<LeaderboardEntry>& rows = *_leaderboardEntries;
    const std::string me = signedInUserId().value_or("");
    auto mine = [&me](const LeaderboardEntry& row) { return row.userId() == me; };
    auto row = std::find_if(rows.begin(), rows.end(), mine);
    if (row == rows.end()) {
        std::string picture, name;
        if (MyProfileSummaryPtr profile = ProfileService::me()) {
            picture = profile->pictureUrl().value_or("");
            name = VonoUtil::getVonoDisplayName(profile->firstName().value_or(""), profile->lastName().value_or(""),
                                                profile->shortName())
                       .value_or("");
        }
        const auto& user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
        rows.emplace_back(me, name, picture, 0, user ? user->displayBadge() : nullptr);
        // Taken anew because emplace_back may have moved the rows, which makes the earlier
        // iterator invalid.
        row = rows.end() - 1;
    }
    // For the rounds set next: with a limit of 3 and 4 rounds played, 4 % 3 + 1 = 2, the second
    // round of the second run. Without a limit it would be 5.
    row->setScore(_myTotalScore);
    // A limited party counts the rounds of the current run, so a new run's first round is 1.
    row->setRoundsPlayed((hasLimitedRounds() ? _roundsPlayed % _maxRounds : _roundsPlayed) + 1);
    std::sort(rows.begin(), rows.end(), PartyService::sortByScore);
    // Ranks follow the position in the sorted list from 1, so rows with equal scores still get
    // different ranks.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].setRank(static_cast<int>(i) + 1);
    // Looked up again because after sorting the old iterator may point at another player's row.
    // The copy stays valid whatever later happens to the rows.
    LeaderboardEntry result = *std::find_if(rows.begin(), rows.end(), mine);
    markChanged();
    if (PartyService* service = PartyService::installed())
        service->updatePartyProperties(id(), Value::object({{"myScore", _myTotalScore},
                                                            {"myRank", result.rank()},
                                                            {"roundsPlayed", result.roundsPlayed()}}));
    else
        storeAndRelease();
    return result;
}

// The record is stored before the queued signals are released, so listeners they reach find the
// new state in the store. The release happens even when there is no model to store.
void Party::storeAndRelease() {
    if (VonoModelPtr model = self()) Vono::store().updateModel(model);
    Vono::signalQueue().releaseSignalDispatchQueue();
}

// Built once, on the first call. The names must match those given to changeProperty in this class.
// Rewards, shop, requirements, winner data and leaderboard are not in the table, which is why the
// code changing them calls markChanged.
const ModelFields& Party::fields() const {
    static const ModelFields table = ModelFields::extending(VonoModel::fields())
                                         .add("_startTime", &Party::_startTime)
                                         .add("_endTime", &Party::_endTime)
                                         .add("_completeTime", &Party::_completeTime)
                                         .add("_name", &Party::_name)
                                         .add("_description", &Party::_description)
                                         .add("_myRank", &Party::_myRank)
                                         .add("_myTotalScore", &Party::_myTotalScore)
                                         .add("_maxRounds", &Party::_maxRounds)
                                         .add("_roundsPlayed", &Party::_roundsPlayed)
                                         .add("_shouldClaimReward", &Party::_shouldClaimReward)
                                         .add("_paid", &Party::_paid)
                                         .add("_badgeId", &Party::_badgeId)
                                         .add("_color", &Party::_color)
                                         .add("_ticketCost", &Party::_ticketCost)
                                         .add("_ticketsToEnter", &Party::_ticketsToEnter)
                                         .add("_ticketsToRedo", &Party::_ticketsToRedo)
                                         .add("_powerUpsToEnter", &Party::_powerUpsToEnter)
                                         .add("_powerUpsToRedo", &Party::_powerUpsToRedo)
                                         .add("_myBucketId", &Party::_myBucketId)
                                         .add("_playlists", &Party::_playlists);
    return table;
}

}  // namespace qx

/*
 * Holds the player's state and merges server replies and the locally stored copy into it. Both go
 * through updateWithObject, where an absent key leaves its field alone and a value of the wrong
 * type is logged and skipped. Balances, scores and playlist counts are announced through signals
 * shared by the whole class, not by one player. Many setters end in storeLocally to persist the
 * change, while balance updates are also copied to the client cache or the party service. Work
 * that finishes later is tied to _lifetime, so it does not touch a destroyed player.
 */
#include "server/User.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/VonoTools.h"
#include "core/util/Balance.h"
#include "core/sdk/Vono.h"
#include "core/util/TextUtil.h"
#include "core/util/TimeUtil.h"
#include "core/value/TimeSpan.h"
#include "core/value/Json.h"
#include "dailyBonus/DailyBonus.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/PartyBadge.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "pvp/PvPStatus.h"
#include "quiz/Genre.h"
#include "quiz/Quiz.h"
#include "results/WeeklyResetData.h"
#include "server/CachedServerCallManager.h"
#include "server/IDailyBonusController.h"
#include "server/IGameHost.h"
#include "server/IPartyManager.h"
#include "server/IPartyService.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/ISpecialEventScreenController.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/UserConfig.h"
#include "server/UserFlagsController.h"
#include "server/UserHelpers.h"
#include "shop/PowerUpError.h"
#include "shop/UserPlaylistInfo.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

using user_helpers::contains;
using user_helpers::listOf;
using user_helpers::readTexts;
using user_helpers::storage;

// What belongs to the class: the region of this run and the signals the displays follow.
struct UserClassState {
    std::optional<std::string> userRegion;
    Signal<int> cashChanged;
    Signal<int> powerupsChanged;
    Signal<int> ticketsChanged;
    Signal<int> genreCountChanged;
    Signal<int> bestWeeklyScoreChanged;
    Signal<> dailyBonusAccepted;
    Signal<> weeklyResetFetched;
};

std::unique_ptr<UserClassState>& userState() {
    static auto s = std::make_unique<UserClassState>();
    return s;
}

// Swapping the whole state forgets the resolved region and drops the listeners of the old signals.
// A signal reference obtained before the reset dangles afterwards, so fetch it again through the
// accessors.
void resetClassState() { userState() = std::make_unique<UserClassState>(); }

const InstanceResets::Registration userResetRegistration(InstanceResets::Game, &resetClassState);

constexpr const char* UPDATE_TITLE = "User update";
constexpr int MASTERED_XP = 2000;

// Logs the key and the type found, but not the value, and does not throw: the caller goes on with
// the next key.
void wrongType(std::string_view key, const Value& v, const char* expected) {
    Logger::customError(ErrorType::ERROR_GAME_STATE_PROCESS_USER_DATA, std::string(UPDATE_TITLE) + ": skipping " +
                                                                           std::string(key) + ", a " + v.typeName() +
                                                                           " is not a " + expected);
}

bool isScalar(const Value& v) { return !v.isList() && !v.isObject() && !v.isRef(); }

// The readers of a present key: false when the key is absent or its value does not fit the
// field (an error logged); the field is left as it is then.
bool read(const Value& data, std::string_view key, std::optional<std::string>& field) {
    if (!data.has(key)) return false;
    const Value& v = data.get(key);
    if (!isScalar(v)) {
        wrongType(key, v, "text");
        return false;
    }
    // Null and absent differ here: a present null clears the field, while an absent key has
    // already returned above. Numbers and switches are accepted and kept as text.
    if (v.isNull())
        field.reset();
    else
        field = v.toText();
    return true;
}

// An identity field (the player id, the login): only a non-empty text replaces it; anything
// else (null, empty, a number, a switch) is an error and leaves it as it is, so no reply leaves
// a player that cannot load.
bool readIdentity(const Value& data, std::string_view key, std::optional<std::string>& field) {
    if (!data.has(key)) return false;
    const Value& v = data.get(key);
    if (!v.isText() || v.text().empty()) {
        wrongType(key, v, "non-empty text");
        return false;
    }
    field = v.toText();
    return true;
}

// Shared by the double and int readers. It writes to a separate output so that they can still
// refuse the value before their field changes. A present null counts as 0, which lets a reply
// reset a counter.
bool readNumber(const Value& data, std::string_view key, double& out) {
    if (!data.has(key)) return false;
    const Value& v = data.get(key);
    if (v.isNull()) {
        out = 0;
        return true;
    }
    const double d = isScalar(v) ? v.toNumber(std::nan("")) : std::nan("");
    // NaN marks a failed conversion, as for a list or unreadable text, unless the value is itself
    // a number. A genuine NaN passes on to the caller; the int reader refuses it, the double
    // reader stores it.
    if (std::isnan(d) && !v.isNumber()) {
        wrongType(key, v, "number");
        return false;
    }
    out = d;
    return true;
}

bool read(const Value& data, std::string_view key, double& field) {
    double d = 0;
    if (!readNumber(data, key, d)) return false;
    field = d;
    return true;
}

bool read(const Value& data, std::string_view key, int& field) {
    double d = 0;
    if (!readNumber(data, key, d)) return false;
    // Truncation comes before the range test, so 3.9 becomes 3 and 2147483647.5 still fits as
    // 2147483647, while 2147483648 is refused. The test must precede the cast, as casting a double
    // that is out of range is undefined.
    d = std::trunc(d);
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
        wrongType(key, data.get(key), "32-bit integer");
        return false;
    }
    field = static_cast<int>(d);
    return true;
}

bool read(const Value& data, std::string_view key, bool& field) {
    if (!data.has(key)) return false;
    const Value& v = data.get(key);
    if (!isScalar(v)) {
        wrongType(key, v, "Boolean");
        return false;
    }
    field = v.toBool();
    return true;
}

// An object field: an object, or null.
bool readObject(const Value& data, std::string_view key, Value& field) {
    // Null is stored as it is, so a caller whose field must stay an object has to replace it
    // afterwards, as updateWithObject does for the flags and the playlists seen in the shop.
    if (!data.has(key)) return false;
    const Value& v = data.get(key);
    if (!v.isObject() && !v.isNull()) {
        wrongType(key, v, "object");
        return false;
    }
    field = v;
    return true;
}

// The old list form of `genres`: elements {genreId, level, activated} by id.
Value convertGenreList(const Value& list) {
    // Produces the keyed form that applyGenres walks: {genreId: 12, level: 3, activated: true}
    // becomes "12": {level: 3, activated: true}. Elements without an id are left out, so the
    // result can be smaller than the list.
    Value out = Value::object();
    for (const Value& element : *list.asList()) {
        const Value& id = element.get("genreId");
        if (!id.isSet()) continue;
        out.set(id.toText(), Value::object({{"level", element.get("level").toInt()},
                                            {"activated", element.get("activated").toBool()}}));
    }
    return out;
}

}  // namespace

const std::vector<std::string>& User::SUPPORTED_REGIONS() {
    static const std::vector<std::string> regions{"en-US", "fr-FR", "en-GB", "de-DE", "it-IT", "es-ES", "pt-BR",
                                                  "ja-JP", "sv-SE", "nb-NO", "es-MX", "es-AR", "en-AU"};
    return regions;
}

const std::vector<std::string>& User::EUROPE_REGIONS() {
    static const std::vector<std::string> regions{"cs-CZ", "da-DK", "nl-NL", "fi-FI", "hu-HU", "pl-PL", "pt-PT"};
    return regions;
}

User::User() = default;
User::~User() = default;

Signal<int>& User::cashChanged() { return userState()->cashChanged; }
Signal<int>& User::powerupsChanged() { return userState()->powerupsChanged; }
Signal<int>& User::ticketsChanged() { return userState()->ticketsChanged; }
Signal<int>& User::genreCountChanged() { return userState()->genreCountChanged; }
Signal<int>& User::bestWeeklyScoreChanged() { return userState()->bestWeeklyScoreChanged; }
Signal<>& User::dailyBonusAccepted() { return userState()->dailyBonusAccepted; }
Signal<>& User::weeklyResetFetched() { return userState()->weeklyResetFetched; }

// The shared empty string lets the function return a reference even when the field is unset. A
// reference to a set field lasts no longer than that field's value.
const std::string& User::text(const std::optional<std::string>& field) {
    static const std::string empty;
    return field ? *field : empty;
}

// --- Creation and identity ---

std::string User::getUserCurrentRegion() {
    // The first answer is kept until the class state is reset, so a later change of device locale
    // goes unnoticed. For example, "sv-SE" is supported and stays, "nl-NL" maps to "en-GB", and
    // "zh-CN", found in neither list, falls back to "en-US".
    auto& region = userState()->userRegion;
    if (region) return *region;
    std::string locale;
    if (VonoTools* tools = Vono::tools())
        locale = tools->getDeviceLocale();
    else
        locale = VonoTools(nullptr, nullptr).getDeviceLocale();
    if (contains(SUPPORTED_REGIONS(), locale))
        region = locale;
    else if (contains(EUROPE_REGIONS(), locale))
        region = "en-GB";
    else
        region = "en-US";
    return *region;
}

UserPtr User::getStoredUser() {
    auto store = storage();
    if (!store) return nullptr;
    const Value stored = store->loadObject(std::string(FILE_URI));
    if (!stored.isObject()) return nullptr;
    // A stored record without a login, id or token is treated as no stored player at all, and the
    // caller gets null.
    for (const char* key : {"login", "id", "token"})
        if (stored.get(key).isNull()) return nullptr;
    auto user = std::make_shared<User>();
    for (const auto& [key, missing] : {std::pair{"id", "No user id found"}, std::pair{"login", "No login found"},
                                       std::pair{"email", "No email found"}}) {
        if (!stored.has(key)) {
            Logger::deprecatedError("CreateUser", missing);
            return user;
        }
    }
    // The data has just come from storage, so writing it back is switched off.
    user->updateWithObject(stored, false);
    return user;
}

// Shortens the last name to its first character: "Ann" and "Lee" give "Ann L.".
std::string User::getFbName(const std::string& firstName, const std::string& lastName) {
    return firstName + " " + std::string(TextUtil::firstCharacter(lastName)) + ".";
}

void User::updateWithProfileSummary(const std::shared_ptr<MyProfileSummary>& summary) {
    if (!summary) return;
    // All four fields are replaced, even by unset ones; unlike readIdentity, this path does not
    // protect an existing id. Nothing is written to storage here.
    _id = summary->id();
    _fuid = summary->facebookId();
    _firstName = summary->firstName();
    _lastName = summary->lastName();
}

// Merges a partial update, so a reply may carry just the keys that changed. The order matters:
// flags come before tickets, because setTickets looks at a flag to decide whether a new player's
// first tickets have already been recorded.
void User::updateWithObject(const Value& data, bool shouldStoreLocally) {
    if (data.has("flags")) {
        if (readObject(data, "flags", _flags)) {
            if (_flags.isNull()) _flags = Value::object();
            // Completes once, with the first usable flags, and releases the work that setTickets
            // has queued on it. Later replies replace the flags but must not complete it again.
            if (!_flagsLoaded->isComplete()) _flagsLoaded->complete();
        }
    }
    if (data.has("settings")) _userSettings.fromObject(data.get("settings"));
    // An absent key also reads as null, so the inner has() separates "not sent" from an explicit
    // null, which is passed on to the settings.
    if (const Value& categories = data.get("disabledNotifCategories"); categories.isList() || categories.isNull()) {
        if (data.has("disabledNotifCategories")) _userSettings.setDisabledNotificationCategoriesFromServer(categories);
    } else {
        wrongType("disabledNotifCategories", categories, "list");
    }
    if (bool push = true; read(data, "pushEnabled", push)) _userSettings.setLegacyPushNotifEnabled(push);
    readIdentity(data, "id", _id);
    readIdentity(data, "login", _login);
    read(data, "email", _email);
    // Null, empty or non-text tokens are ignored and the present one stays. A new token is also
    // given to the own profile, but just when that has none, so a profile's existing token is not
    // overwritten.
    if (const Value& token = data.get("token"); token.isText() && !token.text().empty()) {
        _token = token.text();
        if (auto me = ProfileService::me(); me && !me->authToken()) {
            me->update(Value::object({{"authToken", token.text()}}));
            ProfileService::instance().saveMeData();
        }
    }
    read(data, "validatedEmail", _validatedEmail);
    readObject(data, "startedQuizzes", _startedQuizzes);

    // Taken by value because the list form is replaced by its converted object below. Null or
    // absent genres leave the owned playlists as they are.
    if (Value genres = data.get("genres"); genres.isObject() || genres.isList()) {
        if (genres.isList()) {
            genres = convertGenreList(genres);
            Value incoming = data;
            incoming.set("genres", genres);
        }
        applyGenres(genres, _userPlaylistInfos);
        genreCountChanged().dispatch(static_cast<int>(genres.size()));
    } else if (!genres.isNull()) {
        wrongType("genres", genres, "object or list");
    }
    if (const Value& notOwned = data.get("notOwnGenres"); notOwned.isObject()) {
        applyGenres(notOwned, _notOwnedPlaylistInfos);
    } else if (data.has("notOwnGenres")) {
        // A present key with null or a wrong type empties the not-owned list, whereas an absent
        // key keeps it. Null is a valid way to clear it, so it is not logged.
        if (!notOwned.isNull()) wrongType("notOwnGenres", notOwned, "object");
        _notOwnedPlaylistInfos.clear();
    }
    read(data, "lastPlaylistId", _lastPlaylistIdPlayed);
    read(data, "lastSavedPlaylistId", _lastSavedPlaylistId);
    readTexts(data, "playlistIdsTried", _playlistIdsTried);
    // Signals go out while the update is still under way: a listener that runs at once on the cash
    // signal sees the new cash, but tickets and names from before this reply.
    if (const auto cash = Balance::read(data, "cash")) setCash(*cash);
    if (const auto powerups = Balance::read(data, "powerups")) setPowerups(*powerups);
    if (data.has("tickets")) updateTickets(data.get("tickets"));
    read(data, "fuid", _fuid);
    read(data, "firstName", _firstName);
    read(data, "lastName", _lastName);
    read(data, "gender", _gender);
    read(data, "age", _age);
    if (read(data, "bestWeeklyScore", _bestWeeklyScore)) bestWeeklyScoreChanged().dispatch(_bestWeeklyScore);
    read(data, "locationShown", _userSettings.userLocationShown);
    read(data, "lastDailyTrackingTimestamp", _lastDailyTrackingTimestamp);
    read(data, "lastSeenNewReleaseIds", _lastSeenNewReleaseIds);
    read(data, "created", _creationTimestamp);
    read(data, "masteryBonusTier", _masteryBonusTier);
    if (const Value& bonusData = data.get("dailyBonus"); bonusData.has("calendar")) {
        auto bonus = DailyBonus::getFromObject(bonusData);
        // Just a strictly newer bonus is taken, so a late or repeated reply cannot bring back an
        // older state. With a kept timestamp of 500, a bonus stamped 500 is discarded and one
        // stamped 501 accepted. The fields are set before the signal, so its listeners read the
        // new bonus.
        if (bonus->lastUpdateTimestamp() > _dailyBonusTimestamp) {
            _dailyBonus = bonus;
            _dailyBonusTimestamp = bonus->lastUpdateTimestamp();
            if (auto* controller = IDailyBonusController::installed())
                controller->setNextRewardTime(bonus->nextRewardTimestamp());
            dailyBonusAccepted().dispatch();
        } else {
            Logger::warn("User update: discarding daily bonus");
        }
    }
    read(data, "goldRushExpiration", _goldRushExpiration);
    read(data, "hasSeenThreeStarInterstitial", _hasSeenThreeStarInterstitial);
    read(data, "hasSeenFourStarInterstitial", _hasSeenFourStarInterstitial);
    read(data, "hasSeenFiveStarInterstitial", _hasSeenFiveStarInterstitial);
    read(data, "countGamesPlayedWithSamePlaylists", _countGamesPlayedWithSamePlaylists);
    read(data, "shopOpenCount", _shopOpenCount);
    read(data, "gamesSinceValidateEmailPopUp", _gamesSinceValidateEmailPopUp);
    read(data, "numberOfFreePlaylistsAvailable", _numberOfFreePlaylistsAvailable);
    read(data, "badAnswersAmount", _badAnswersAmount);
    read(data, "cashSpent", _cashSpent);
    read(data, "centSpent", _centSpent);
    read(data, "goodAnswersAmount", _goodAnswersAmount);
    read(data, "displayBadgeId", _displayBadgeId);
    readObject(data, "badges", _badges);
    // An empty object replaces null, so the field keeps the keyed form that
    // getNumUnseenPlaylistIds looks ids up in.
    if (readObject(data, "newPlaylistIdsSeenInShop", _newPlaylistIdsSeenInShop) && _newPlaylistIdsSeenInShop.isNull())
        _newPlaylistIdsSeenInShop = Value::object();
    readTexts(data, "liveEventTypesToNotify", _partyTypesToNotify);
    if (bool party = true; read(data, "partyNotificationEnabled", party)) _userSettings.setLegacyPartyNotifEnabled(party);
    read(data, "soundsFX", _userSettings.soundsFX);
    read(data, "shouldPostOGActions", _userSettings.shouldPostOGAction);
    read(data, "opponentAnswerShown", _userSettings.opponentAnswerShown);
    // Only a present key moves the chat filter: a safety filter never switches off by itself.
    read(data, "chatFiltered", _userSettings.chatFiltered);
    // The key states the opposite of the setting: shouldRemainOffline true means that the online
    // status is not shown.
    if (bool offline = false; read(data, "shouldRemainOffline", offline)) _userSettings.userOnlineStatusShown = !offline;
    read(data, "country", _countryCode);
    read(data, "lastPurchaseTimestamp", _lastPurchaseTimestamp);
    // Null is treated like an absent key, so a language once chosen is not cleared by a reply
    // without one.
    if (!data.get("selectedLanguage").isNull()) read(data, "selectedLanguage", _selectedLanguage);
    // The week id moves forward only. With 10 kept and 12 received, 12 is stored; the reset data
    // is then requested if the server clock is already in week 13, but not if it is still in week
    // 12.
    if (int week = 0; read(data, "lastResetWeekId", week) && week > _lastResetWeekId) {
        _lastResetWeekId = week;
        // On the next turn of the loop: a player read from storage is not the session's yet, and
        // the request asks the session for its player.
        if (TimeUtil::getWeekId(TimeUtil::serverTime()) > week)
            Loop::current().callLater(0, [this] { fetchWeeklyReset(); }, _lifetime);
    }
    read(data, "askedBirthYear", _askedBirthYear);
    read(data, "askedGender", _askedGender);

    if (shouldStoreLocally) storeLocally();
}

void User::fetchWeeklyReset() {
    // The reply can arrive after this player is destroyed, for instance once another has replaced
    // it. The guard is tested before anything else touches this.
    const Guard alive = _lifetime.guard();
    ServerCallManager::instance().getWeeklyResetData()->onSuccess([this, alive](const Value& reply) {
        if (alive.expired()) return;
        // The data is processed before the signal and the event screen, so both find the new reset
        // state.
        processWeeklyResetData(reply);
        weeklyResetFetched().dispatch();
        if (auto* events = ISpecialEventScreenController::installed()) events->displaySpecialEventIfNecessary();
    });
}

// Rebuilds one list from an object keyed by playlist id; genres must be an object, since
// asObject() is dereferenced unchecked. The shared map is added to but not cleared, so records
// that have left the list can still be found there. Membership of the map therefore does not prove
// ownership.
void User::applyGenres(const Value& genres, std::vector<std::shared_ptr<UserPlaylistInfo>>& list) {
    list.clear();
    for (const auto& [id, record] : *genres.asObject()) {
        auto info = UserPlaylistInfo::createFromObject(id, record);
        list.push_back(info);
        putInMap(info);
    }
}

void User::putInMap(const std::shared_ptr<UserPlaylistInfo>& info) { _allPlaylistInfoMap[info->id()] = info; }

std::string User::getResourceString() const {
    return "tickets:" + std::to_string(_tickets) + " coins:" + std::to_string(_cash) +
           " powerups:" + std::to_string(_powerups) + " playlists:" + std::to_string(getUserPlaylistCount());
}

// --- Playlist records ---

bool User::isOwningGenreId(const std::string& id) const { return getOwnedPlaylistInfo(id) != nullptr; }

std::shared_ptr<UserPlaylistInfo> User::getOwnedPlaylistInfo(const std::string& id) const {
    auto it = _allPlaylistInfoMap.find(id);
    if (it == _allPlaylistInfoMap.end()) return nullptr;
    // Compares record pointers, not ids: the map also holds not-owned and merely created records,
    // and just the one that sits in the owned list counts.
    const bool owned = std::find(_userPlaylistInfos.begin(), _userPlaylistInfos.end(), it->second) !=
                       _userPlaylistInfos.end();
    return owned ? it->second : nullptr;
}

std::shared_ptr<UserPlaylistInfo> User::getUserPlaylistInfo(const std::string& id, bool createIfNotPresent) {
    auto it = _allPlaylistInfoMap.find(id);
    if (it != _allPlaylistInfoMap.end()) return it->second;
    if (!createIfNotPresent) return nullptr;
    // The new record enters the map but neither list, so later lookups share it while
    // isOwningGenreId still answers false for the id.
    auto info = std::make_shared<UserPlaylistInfo>(id, 0, false);
    putInMap(info);
    return info;
}

std::vector<std::shared_ptr<UserPlaylistInfo>> User::getUserPlaylistInfos(bool includeNotOwned) const {
    auto out = _userPlaylistInfos;
    if (includeNotOwned) out.insert(out.end(), _notOwnedPlaylistInfos.begin(), _notOwnedPlaylistInfos.end());
    return out;
}

std::vector<std::string> User::getUserPlaylistIds() const {
    std::vector<std::string> out;
    for (const auto& info : _userPlaylistInfos) out.push_back(info->id());
    return out;
}

int User::getMasteredPlaylistCount() const {
    // Counts over the map, so playlists that are not owned are included. A record with 1999 XP
    // does not count, one with 2000 does.
    return static_cast<int>(std::count_if(_allPlaylistInfoMap.begin(), _allPlaylistInfoMap.end(),
                                          [](const auto& entry) { return entry.second->xp() >= MASTERED_XP; }));
}

void User::addGenre(Genre& genre) {
    // The old record must leave both lists while the map still points to it. Once putInMap has
    // replaced the entry, the old pointer could no longer be found this way and the playlist would
    // be listed twice.
    if (auto it = _allPlaylistInfoMap.find(genre.getId()); it != _allPlaylistInfoMap.end()) {
        std::erase(_userPlaylistInfos, it->second);
        std::erase(_notOwnedPlaylistInfos, it->second);
    }
    genre.setIsOwned(true);
    auto info = UserPlaylistInfo::createFromOwnedGenre(genre);
    _userPlaylistInfos.push_back(info);
    putInMap(info);
    genreCountChanged().dispatch(getUserPlaylistCount());
}

void User::updatePlaylistActivation(const Genre& genre) {
    // An id without a record is ignored; no record is created for it.
    if (auto it = _allPlaylistInfoMap.find(genre.getId()); it != _allPlaylistInfoMap.end())
        it->second->setActivated(genre.isActivated());
}

// --- Flags ---

Value User::getFlags() const { return _flags.isObject() ? _flags : Value::object(); }

bool User::hasFlag(const std::string& name) const { return _flags.has(name); }

Value User::getFlagValue(const std::string& name) const { return _flags.get(name); }

// Changes the flags in memory; unlike setFlags, it does not write to local storage. Flags that are
// not an object are first replaced by an empty one so that the value has somewhere to go.
void User::setFlag(const std::string& name, const Value& value) {
    if (!_flags.isObject()) _flags = Value::object();
    _flags.set(name, value);
}

void User::deleteFlag(const std::string& name) { _flags.remove(name); }

void User::setFlags(const Value& flags) {
    _flags = flags.isObject() ? flags : Value::object();
    storeLocally();
}

bool User::getShouldShowWeeklyMatchup() const {
    const Value& flag = _flags.get("shouldShowWeeklyMatchup");
    // No flag, or a null one, means the matchup is shown. Otherwise it takes a real Boolean true:
    // false hides it, and so does a number such as 1.
    if (flag.isNull()) return true;
    return flag.isBool() && flag.toBool();
}

// --- Balances ---

void User::setCash(int value) {
    // The field is written first, so listeners that read the player see the new balance. Unlike
    // setTickets, an equal value is still announced.
    _cash = value;
    cashChanged().dispatch(value);
}

void User::updateAndCacheCoins(int value) {
    setCash(value);
    if (auto* party = IPartyService::installed()) party->updateCoinBalanceCache(value);
}

void User::setPowerups(int value) {
    _powerups = value;
    powerupsChanged().dispatch(value);
}

// Null means success. With 1 left, the first call brings the count to 0 and returns null; the next
// returns NOT_ENOUGH_POWER_UP and leaves the count at 0.
std::shared_ptr<PowerUpError> User::usePowerUp() {
    if (_powerups <= 0) return std::make_shared<PowerUpError>(PowerUpError::NOT_ENOUGH_POWER_UP);
    setPowerups(_powerups - 1);
    return nullptr;
}

void User::updateAndCachePowerups(int value) {
    setPowerups(value);
    if (auto* party = IPartyService::installed()) party->updatePowerupBalanceCache(value);
    CachedServerCallManager::instance().updateClientCache([value](Value& cached) {
        // The local is a handle to the cached object, so setting a key on it changes the cache
        // itself. The key is overwritten just where the cache already has it.
        Value user = cached.get("user");
        if (user.has("powerups")) user.set("powerups", value);
    });
}

void User::setTickets(int value) {
    // Stops here on an unchanged balance, so neither the signal nor the new-player check below
    // runs again for it.
    if (value == _tickets) return;
    _tickets = value;
    ticketsChanged().dispatch(value);
    const int roundsPlayed = IPartyManager::installed() ? IPartyManager::installed()->getNumPartyRoundsPlayed() : 0;
    // The new-player step is for someone who has played no party rounds and does not carry the
    // flag. Without an installed party manager the round count is taken as 0.
    if (hasFlag(UserFlagsController::NEW_USER_TICKETS_COLLECTED) || roundsPlayed != 0) return;
    const Guard alive = _lifetime.guard();
    _flagsLoaded->onSuccess([this, alive] {
        // The flag is tested again because the first test may have run before the flags were
        // loaded. Several ticket changes can also queue several callbacks: the first marks the
        // player, and the others stop here, so the grant is tracked once.
        if (alive.expired() || hasFlag(UserFlagsController::NEW_USER_TICKETS_COLLECTED)) return;
        UserFlagsController::instance().setFlag(UserFlagsController::NEW_USER_TICKETS_COLLECTED);
        // The controller marks the session's player; this one is marked too should they differ.
        if (!hasFlag(UserFlagsController::NEW_USER_TICKETS_COLLECTED))
            setFlag(UserFlagsController::NEW_USER_TICKETS_COLLECTED, Value());
        if (auto* tracker = TrackerController::instance()) tracker->newPartyUserTicketGrantedTransaction();
    });
}

// Accepts two forms: an object with the balance and the unlimited period, or a bare balance. The
// bare form leaves the unlimited period as it is.
void User::updateTickets(const Value& value) {
    if (value.isObject()) {
        if (const auto balance = Balance::read(value, "balance")) setTickets(*balance);
        auto registry = NativeServiceRegistry::instance();
        if (auto video = registry ? registry->videoService() : nullptr) video->updateFromServer(value);
        // Cleared before reading, so an object without a usable unlimitedUntil ends an earlier
        // unlimited period instead of leaving it running.
        _unlimitedTicketExpiration = -1;
        read(value, "unlimitedUntil", _unlimitedTicketExpiration);
        CachedServerCallManager::instance().updateClientCache([value](Value& cached) {
            Value user = cached.get("user");
            if (user.isObject()) user.set("tickets", value);
        });
        // Passes the field, not the reply's balance: if the object had no valid balance, _tickets
        // still holds the last known one.
        if (auto* party = IPartyService::installed()) party->updateTicketBalanceCache(_tickets);
        return;
    }
    const std::optional<std::int32_t> checked = Balance::of(value, "tickets");
    if (!checked) return;
    const int balance = *checked;
    setTickets(balance);
    // Only the balance inside the cached tickets object is changed, which keeps its other keys,
    // such as the unlimited period.
    CachedServerCallManager::instance().updateClientCache([balance](Value& cached) {
        Value tickets = cached.get("user").get("tickets");
        if (tickets.isObject()) tickets.set("balance", balance);
    });
}

// The comparison is strict, so the period is over at the very second it expires, and the cleared
// value -1 lies in the past.
bool User::hasUnlimitedTicket() const { return _unlimitedTicketExpiration > TimeUtil::serverTime(); }

double User::unlimitedTicketTimeLeft() const {
    return hasUnlimitedTicket() ? _unlimitedTicketExpiration - TimeUtil::serverTime() : 0;
}

void User::setBestWeeklyScore(int value) {
    _bestWeeklyScore = value;
    bestWeeklyScoreChanged().dispatch(value);
}

// --- Started rounds ---

Value User::getQuizProgressWith(const std::string& opponentId, const std::string& roundId) const {
    const Value& saved = _startedQuizzes.get(opponentId).get(roundId);
    // Builds a new list, so adding answers to the result does not extend the saved one. Without
    // saved progress the result is an empty list, not null.
    Value::List items;
    if (const Value::List* list = saved.asList()) items = *list;
    return Value::list(std::move(items));
}

bool User::hasStartedQuizProgressWith(const std::string& opponentId, const std::string& roundId) const {
    // Tests for the key, not for answers: a round saved with an empty list counts as started,
    // although getQuizProgressWith returns the same empty list as for an unknown round.
    return _startedQuizzes.get(opponentId).has(roundId);
}

void User::setQuizProgressWith(const std::string& opponentId, const std::string& roundId, const Value& answers,
                               int goldRushStartTime) {
    if (!_startedQuizzes.isObject()) _startedQuizzes = Value::object();
    Value opponent = _startedQuizzes.get(opponentId);
    if (!opponent.isObject()) {
        opponent = Value::object();
        // The new object is attached before it is filled. This works because Value copies of an
        // object share its contents, so the round set below also appears in _startedQuizzes.
        _startedQuizzes.set(opponentId, opponent);
    }
    opponent.set(roundId, answers);
    // The start time is kept inside the first answer, so it needs at least one answer and a
    // positive time. The write goes through the shared object and is therefore visible in the
    // caller's answers too.
    if (answers.isList() && !answers.empty() && goldRushStartTime > 0) {
        Value first = answers[0];
        first.set("goldRushStartTime", goldRushStartTime);
    }
    storeLocally();
}

void User::clearQuizProgressWith(const std::string& opponentId) {
    if (!_startedQuizzes.has(opponentId)) return;
    _startedQuizzes.remove(opponentId);
    storeLocally();
}

// --- Recent playlists ---

bool User::hasTriedPlaylist(const std::string& playlistId) const {
    if (contains(_playlistIdsTried, playlistId)) return true;
    if (!SessionProxy::exists()) return false;
    // The local keeps the challenges alive while the loop walks the list inside it. A playlist
    // also counts as tried when a current challenge uses it and it is the player's first turn
    // there.
    const Value challenges = SessionProxy::instance().getPvpStatusArray();
    for (const Value& item : *challenges.asList()) {
        auto status = item.as<PvPStatus>();
        const auto& quiz = status ? status->getQuiz() : nullptr;
        if (quiz && quiz->getPlaylistId() == playlistId && quiz->getIsFirstUserTurn()) return true;
    }
    return false;
}

// Adds without looking for duplicates, unlike setLastPlayedPlaylistId; a repeated id does not
// change what hasTriedPlaylist answers.
void User::addTriedPlaylist(const std::string& playlistId) { _playlistIdsTried.push_back(playlistId); }

std::string User::getLastPlayedPlaylistId() const {
    // The playlist picked in this run wins over the saved id, which updateWithObject may replace
    // at any time with a server value.
    return _lastPickedPlaylistId ? *_lastPickedPlaylistId : text(_lastPlaylistIdPlayed);
}

void User::setLastPlayedPlaylistId(const std::string& playlistId) {
    _lastPickedPlaylistId = playlistId;
    if (!contains(_playlistIdsTried, playlistId)) _playlistIdsTried.push_back(playlistId);
    // Storage is written when the played id changes, so replaying the same playlist costs no
    // write.
    if (_lastPlaylistIdPlayed != playlistId) {
        _lastPlaylistIdPlayed = playlistId;
        storeLocally();
    }
}

void User::setLastSavedPlaylistId(const std::string& playlistId) {
    if (_lastSavedPlaylistId == playlistId) return;
    _lastSavedPlaylistId = playlistId;
    storeLocally();
}

void User::setLastSeenNewReleaseIds(const std::string& ids) {
    _lastSeenNewReleaseIds = ids;
    storeLocally();
}

int User::getNumUnseenPlaylistIds() const {
    if (!SessionProxy::exists()) return 0;
    const auto& ids = SessionProxy::instance().getUserConfig()->getNewPlaylistsIds();
    // With new playlists a, b and c and just a marked as seen, the result is 2. Without a session
    // there is no list to compare, and the answer is 0.
    return static_cast<int>(
        std::count_if(ids.begin(), ids.end(), [this](const std::string& id) { return !_newPlaylistIdsSeenInShop.has(id); }));
}

void User::updatePlaylistIdsSeenInShop() {
    // Starts from an empty object instead of adding to the old one, so ids that are no longer new
    // drop out. Right after this call getNumUnseenPlaylistIds gives 0 for the same configuration.
    Value seen = Value::object();
    if (SessionProxy::exists())
        for (const std::string& id : SessionProxy::instance().getUserConfig()->getNewPlaylistsIds()) seen.set(id, true);
    _newPlaylistIdsSeenInShop = seen;
    storeLocally();
}

// --- Counters, marks and other values ---

void User::setCountGamesPlayedWithSamePlaylists(int value) {
    // An unchanged value skips the storage write; the increment below has no such test, as it
    // changes the count by definition.
    if (value == _countGamesPlayedWithSamePlaylists) return;
    _countGamesPlayedWithSamePlaylists = value;
    storeLocally();
}

void User::incrementCountGamesPlayedWithSamePlaylists() {
    ++_countGamesPlayedWithSamePlaylists;
    storeLocally();
}

void User::setGamesSinceValidateEmailPopUp(int value) {
    if (value == _gamesSinceValidateEmailPopUp) return;
    _gamesSinceValidateEmailPopUp = value;
    storeLocally();
}

void User::incrementGamesSinceValidateEmailPopUp() {
    ++_gamesSinceValidateEmailPopUp;
    storeLocally();
}

void User::incrementGamesPlayedDuringSessionAsVIP() {
    // Without an installed host nobody is known to be VIP, and nothing is counted. The count
    // covers the session and is not stored from here.
    if (IGameHost* host = IGameHost::installed(); host && host->isCurrentUserVip()) ++_gamesPlayedDuringSessionAsVIP;
}

void User::clearDailyBonus(bool hasReset) {
    // updateWithObject accepts just bonuses newer than this timestamp. Setting it to 0 lets a
    // bonus older than the last one through after a reset; without the reset, the bonus just
    // cleared would be discarded if it came again.
    if (hasReset) _dailyBonusTimestamp = 0;
    _dailyBonus.reset();
    if (auto* controller = IDailyBonusController::installed()) controller->getOrFetchDailyBonusData();
}

bool User::goldRushActive() const { return TimeUtil::serverTime() < _goldRushExpiration; }

void User::processWeeklyResetData(const Value& reply, bool replaceLastResetWeekId) {
    // A reply that lacks either key holds no reset to show, so earlier data is dropped while the
    // week id and the best score stay.
    if (!reply.has("lastResetWeekId") || !reply.has("nextClaimDate")) {
        _weeklyResetData.reset();
        return;
    }
    _weeklyResetData = WeeklyResetData::fromReply(reply);
    // When false, just the reset data is replaced: the week id, the best score and the client
    // cache keep their values.
    if (!replaceLastResetWeekId) return;
    _lastResetWeekId = static_cast<int>(_weeklyResetData->lastResetWeekId());
    const int week = _lastResetWeekId;
    const Value& best = reply.get("user").get("bestWeeklyScore");
    const bool hasBest = reply.get("user").has("bestWeeklyScore");
    if (hasBest) _bestWeeklyScore = static_cast<int>(best.toInt());
    // Copied to a local because the cache update takes plain values and captures neither this nor
    // the reply.
    const int bestScore = _bestWeeklyScore;
    if (hasBest) bestWeeklyScoreChanged().dispatch(bestScore);
    CachedServerCallManager::instance().updateClientCache([week, hasBest, bestScore](Value& cached) {
        Value user = cached.get("user");
        // Just keys that the cached user already has are overwritten, and the score only if the
        // reply brought one.
        if (user.has("lastResetWeekId")) user.set("lastResetWeekId", week);
        if (hasBest && user.has("bestWeeklyScore")) user.set("bestWeeklyScore", bestScore);
    });
}

void User::setLastPurchaseTimestamp(double value) {
    _lastPurchaseTimestamp = value;
    storeLocally();
}

bool User::isD7User() const {
    auto me = ProfileService::me();
    // The install date is divided by 1000 to match the server time in seconds. Without an own
    // profile it counts as 0, which gives a number of days far above 7 and so the answer false.
    const double installed = me ? me->installDate() / 1000.0 : 0;  // epoch ms
    const auto days = TimeSpan::fromSeconds(TimeUtil::serverTime() - installed).days();
    // An install 3 days ago qualifies, one 8 days ago does not. A negative count, from an install
    // date ahead of the server clock, is refused as well.
    return days >= 0 && days <= 7;
}

}  // namespace qx

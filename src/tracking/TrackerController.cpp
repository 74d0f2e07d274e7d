#include "tracking/TrackerController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/async/TriggerFuture.h"
#include "core/native/DeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/VonoTools.h"
#include "core/sdk/Vono.h"
#include "core/log/Logger.h"
#include "core/util/GUID.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "platform/InstanceResets.h"
#include "tracking/ClientLog.h"
#include "tracking/ClientLogTracker.h"
#include "tracking/DurationLog.h"
#include "tracking/LogContext.h"
#include "tracking/RewardedVideoActionType.h"
#include "tracking/RewardedVideoType.h"
#include "tracking/ServerRequestLog.h"
#include "tracking/ServerRequestTracker.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {

namespace {

const InstanceResets::Registration registration(InstanceResets::Tracking, &TrackerController::resetInstance);

// What belongs to the class rather than to one facade.
struct ClassState {
    TrackerController* instance = nullptr;
    // Handed out by created() while no facade exists.
    TriggerFuturePtr created;
    std::optional<std::string> tournamentId;
    std::optional<std::string> gameId;
    std::optional<std::string> practiceQuizId;
};

ClassState& state() {
    static ClassState s;
    return s;
}

Value textOrNull(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }
Value textOrNull(const std::optional<std::string_view>& text) { return text ? Value(*text) : Value(); }

bool isNoneOrEmpty(const std::optional<std::string_view>& text) { return !text || text->empty(); }

// The usage counters the session-start and practice events read.
constexpr const char* COUNTER_NUM_SESSIONS = "counter_numSessions";
constexpr const char* COUNTER_NUM_PRACTICE_QUIZZES_PLAYED = "counter_numPracticeQuizzesPlayed";
constexpr const char* COUNTER_NUM_PVP_QUIZZES_PLAYED = "counter_numPvPQuizzesPlayed";

// A challenge counts as active while its quiz is younger than this, in seconds.
constexpr double ACTIVE_PVP_SECONDS = 86400;

// A real as a 32-bit integer with the fraction cut, held within the 32-bit range; NaN gives
// fallback.
std::int32_t truncToInt32(double value, std::int32_t fallback) {
    if (std::isnan(value)) return fallback;
    const double cut = std::trunc(value);
    if (cut <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (cut >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(cut);
}

// The tracking id as it may be sent: a JSON object (the challenge flow passes its request's
// data, which carries the auth token) loses its credential values.
std::string sendableTrackingId(std::string_view trackingId) {
    const Either parsed = Json::parse(trackingId);
    if (parsed.isRight() && parsed.getRight().isObject()) return Logger::redactText(trackingId);
    return std::string(trackingId);
}

ExchangeTransaction header(std::string name, std::string type, std::string location,
                           std::optional<std::string> source = std::nullopt) {
    ExchangeTransaction transaction;
    transaction.name = std::move(name);
    transaction.type = std::move(type);
    transaction.location = std::move(location);
    transaction.source = std::move(source);
    return transaction;
}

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
    const std::string n = std::to_string(amount);
    f.amount = amount;
    f.resource = resource;
    f.skuId = std::string(base) + infix + n;
    f.skuName = n + suffix;
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
    return out;
}

}  // namespace

TrackerController::TrackerController(std::shared_ptr<ITrackerGameAccess> game) : _game(std::move(game)) {
    auto& s = state();
    if (s.instance && s.instance != this) s.instance->disconnect();
    s.instance = this;
    onNewSessionStarted();
    TrackingService::instance().sessionStarted.add([this] { onNewSessionStarted(); }, _lifetime);
    ServerRequestTracker::instance().setReceiver(this);
    // Hands over the client logs made before any facade existed, in order.
    ClientLogTracker::instance().setReceiver(this);
    if (TriggerFuturePtr pending = std::exchange(s.created, nullptr)) pending->complete();
}

TrackerController::~TrackerController() {
    disconnect();
    if (state().instance == this) state().instance = nullptr;
}

TrackerController* TrackerController::instance() { return state().instance; }

FuturePtr TrackerController::created() {
    auto& s = state();
    if (s.instance) return Future::completed();
    if (!s.created) s.created = std::make_shared<TriggerFuture>();
    return s.created;
}

void TrackerController::resetInstance() { state() = ClassState(); }

void TrackerController::disconnect() {
    _lifetime.end();
    if (ClientLogTracker::instance().receiver() == this) ClientLogTracker::instance().setReceiver(nullptr);
    if (ServerRequestTracker::instance().receiver() == this) ServerRequestTracker::instance().setReceiver(nullptr);
}

void TrackerController::onNewSessionStarted() {
    _hasSentSessionData = false;
    LogContext::onNewSessionStarted();
    ServerRequestLog::onNewSessionStarted();
    const auto registry = NativeServiceRegistry::instance();
    if (const auto& push = registry ? registry->pushNotificationManager() : nullptr) push->updateTrackingInfoForPushNotif();
}

void TrackerController::generateGameId() { state().gameId = GUID::create(); }

std::optional<std::string> TrackerController::getGameId() const { return state().gameId; }

void TrackerController::resetGameId() { state().gameId.reset(); }

std::string TrackerController::getPracticeQuizId() {
    auto& id = state().practiceQuizId;
    if (!id) id = GUID::create();
    return *id;
}

void TrackerController::resetPracticeQuizId() { state().practiceQuizId.reset(); }

void TrackerController::clearTournamentId() { state().tournamentId.reset(); }

void TrackerController::track(const std::string& eventName, Value data) {
    TrackingService::instance().trackEvent(eventName, std::move(data));
}

void TrackerController::pageView(std::optional<std::string_view> pageName, std::optional<std::string_view> pageSource,
                                 const std::optional<PageViewTrackingContext>& context) {
    if (isNoneOrEmpty(pageName)) return;
    Value data = Value::object();
    addsUserLevelTrackingOfMe(data);
    data.set("pageName", *pageName);
    data.set("pageSource", textOrNull(pageSource));
    if (context) {
        data.set("gameId", textOrNull(context->gameId()));
        data.set("tournamentId", textOrNull(context->tournamentId()));
        if (context->inboxCount() >= 0) data.set("inboxCount", context->inboxCount());
        if (context->playlistId() && !context->playlistId()->empty()) data.set("playlistId", *context->playlistId());
    }
    addsDeviceIds(data);
    if (const auto user = _game ? _game->getUser() : nullptr) data.set("country", user->countryCode());
    const std::string page(*pageName);
    track("pageView", data);
    LogContext::addPageToStack(page);
}

void TrackerController::pageAction(std::optional<std::string_view> pageName, std::string_view pageItemAction,
                                   std::optional<std::string_view> pageItemRef,
                                   std::optional<std::string_view> pageSource) {
    if (isNoneOrEmpty(pageName)) return;
    Value data = Value::object();
    addsUserLevelTrackingOfMe(data);
    std::optional<std::string> source;
    if (!isNoneOrEmpty(pageSource))
        source = std::string(*pageSource);
    else if (const IPageTracking* previous = _game ? _game->getPreviousScreen() : nullptr)
        source = previous->getTrackingName();
    data.set("pageName", *pageName);
    data.set("pageItemAction", pageItemAction);
    data.set("pageItemRef", textOrNull(pageItemRef));
    data.set("pageSource", textOrNull(source));
    track("pageAction", data);
}

void TrackerController::promoDisplay(const PromoTypeTracking& promoType, std::string_view promoName,
                                     std::optional<std::string_view> promoRef) {
    promo("promoDisplay", promoType, promoName, std::nullopt, promoRef);
}

void TrackerController::promoAction(const PromoTypeTracking& promoType, std::string_view promoName,
                                    std::string_view promoInteraction, std::optional<std::string_view> promoRef) {
    promo("promoAction", promoType, promoName, promoInteraction, promoRef);
}

void TrackerController::promo(const std::string& eventName, const PromoTypeTracking& promoType,
                              std::string_view promoName, const std::optional<std::string_view>& promoInteraction,
                              const std::optional<std::string_view>& promoRef) {
    Value data = Value::object();
    addsUserLevelTrackingOfMe(data);
    if (promoName.starts_with("gdpr")) addsDeviceIds(data);
    data.set("promoType", promoType.toString());
    data.set("promoName", promoName);
    if (promoInteraction) data.set("promoInteraction", *promoInteraction);
    data.set("promoRef", isNoneOrEmpty(promoRef) ? std::string_view() : *promoRef);
    data.set("pageName", textOrNull(_game ? _game->getCurrentScreenPageTrackingName() : std::nullopt));
    if (const auto pvpStatus = _game ? _game->getActivePvpStatus() : nullptr) {
        const auto quiz = pvpStatus->getQuiz();
        data.set("quizId", quiz ? quiz->getQuizUId() : getPracticeQuizId());
    }
    data.set("tournamentId", textOrNull(state().tournamentId));
    track(eventName, data);
}

void TrackerController::notificationClicked(std::string_view category, std::string_view trackingId) {
    Value data = Value::object();
    data.set("origin", "notif");
    data.set("platform_os", DeviceUtil::isiOS() ? "iOS" : "Android");
    data.set("sourceRef", category);
    if (_game && _game->hasMe()) {
        const Value userId = textOrNull(_game->getUserId());
        data.set("sourceUserId", userId);
        data.set("userId", userId);
    }
    data.set("url", "");
    if (!trackingId.empty()) data.set("trackingId", trackingId);
    if (!category.empty()) data.set("category", category);
    data.set("appState", "inactive");
    track("pushNotifClicked", data);
}

void TrackerController::partyReminderActivated(std::string_view badgeId, std::string_view pageName,
                                               std::string_view tournamentId) {
    partyReminder("partyReminderActivated", badgeId, pageName, tournamentId);
}

void TrackerController::partyReminderDeactivated(std::string_view badgeId, std::string_view pageName,
                                                 std::string_view tournamentId) {
    partyReminder("partyReminderDeactivated", badgeId, pageName, tournamentId);
}

void TrackerController::partyReminder(const std::string& eventName, std::string_view badgeId,
                                      std::string_view pageName, std::string_view tournamentId) {
    Value data = Value::object();
    data.set("badgeId", badgeId);
    data.set("pageName", pageName);
    data.set("tournamentId", tournamentId);
    const auto user = _game ? _game->getUser() : nullptr;
    addsUserLevelTracking(data, user.get());
    track(eventName, data);
}

void TrackerController::experiments(const Value& data) { track("experiment", data); }

void TrackerController::clientLog(const ClientLog& log) { track("clientLog", log.toObject()); }

void TrackerController::durationLog(const DurationLog& log) { track("durationLog", log.toObject()); }

void TrackerController::serverRequestLog(const ServerRequestLog& log) { track("serverRequest", log.toObject()); }

void TrackerController::addLegacyTracker(std::shared_ptr<ITracker> tracker) {
    if (tracker) _trackers.push_back(std::move(tracker));
}

void TrackerController::initLegacyTracking() {
    for (const auto& tracker : _trackers) tracker->init();
}

void TrackerController::setLegacyUserId(const std::string& userId) {
    for (const auto& tracker : _trackers) tracker->setUserId(userId);
}

void TrackerController::setLegacyUserInfo(std::int32_t age, const std::string& gender) {
    for (const auto& tracker : _trackers) tracker->setUserInfo(age, gender);
}

void TrackerController::addsUserLevelTrackingOfMe(Value& data) const {
    if (!_game || !_game->hasMe()) return;
    const auto user = _game->getUser();
    addsUserLevelTracking(data, user.get());
}

void TrackerController::addsUserLevelTracking(Value& data, const ITrackedUser* user) const {
    data.set("userStarLevel", _game && user ? Value(_game->getGlobalMasteryXp(*user)) : Value());
}

void TrackerController::addsPlaylistTracking(Value& data, std::string_view playlistId, std::string_view playlistName,
                                             std::int32_t playlistUserXp) const {
    data.set("playlistId", playlistId);
    data.set("playlistName", playlistName);
    data.set("userPlaylistStars", playlistUserXp);
    data.set("userPlaylistStarsLevel", _game ? Value(_game->getMasteryLevelFromXp(playlistUserXp)) : Value());
    addsPlaylistMetaTracking(data, playlistId);
}

void TrackerController::addsPlaylistMetaTracking(Value& data, std::string_view playlistId) const {
    if (playlistId.empty() || !_game) return;
    const auto playlist = _game->getPlaylistByIdIncludeHidden(std::string(playlistId));
    if (!playlist) return;
    std::string meta;
    for (const auto& category : playlist->categories()) meta += (meta.empty() ? "" : ",") + category;
    data.set("playlistMeta", meta);
    data.set("playlistType", playlist->isArtistPlaylist() ? "artist" : "curated");
}

void TrackerController::addsPvpStatusTracking(Value& data, const ITrackedPvPStatus& pvpStatus,
                                              const std::optional<std::string>& gameId) const {
    if (const auto quiz = pvpStatus.getQuiz()) data.set("quizId", quiz->getQuizUId());
    if (gameId && !gameId->empty()) data.set("gameId", *gameId);
    data.set("pvpTrackingId", pvpStatus.getTrackingId());
    const std::string opponentId = pvpStatus.getOpponentId();
    data.set("opponentId", opponentId);
    const bool bot = _game && _game->isPracticeBot({opponentId});
    data.set("pvpSource", bot ? std::string("bot") : pvpStatus.getOrigin());
    data.set("pvpIsNew", pvpStatus.isFirstChallenge() ? 1 : 0);
    data.set("pvpGamesWeek", pvpStatus.getUserScore() + pvpStatus.getOpponentScore());
    data.set("pvpGamesLifetime", pvpStatus.getGlobalUserScore() + pvpStatus.getGlobalOpponentScore());
    if (pvpStatus.isInfluencerBot()) data.set("influencerBotQXId", opponentId);
}

void TrackerController::addsPartyBadgeTracking(Value& data,
                                               const std::vector<std::shared_ptr<const ITrackedPartyBadge>>& badges,
                                               const ITrackedPartyBadge* currentBadge) const {
    data.set("nbBadge", static_cast<std::int64_t>(badges.size()));
    if (currentBadge) {
        data.set("badgeId", currentBadge->genreId());
        data.set("badgeName", currentBadge->translatedDisplayName());
    }
    Value owned = Value::object();
    std::int64_t all = 0;
    for (const auto& badge : badges) {
        if (!badge) continue;
        owned.set(badge->genreId(), badge->timesEarned());
        all += badge->timesEarned();
    }
    owned.set("All", all);
    data.set("badgeOwned", Json::stringify(owned));
}

void TrackerController::addPartyData(Value& data, const ITrackedParty& party) const {
    const std::string id = party.id();
    state().tournamentId = id;
    data.set("tournamentId", id);
    data.set("tournamentBadgeId", party.badgeId());
    const std::string durationType = party.durationType();
    data.set("tournamentType", party.hasLimitedRounds() ? std::string("roundsBased")
                               : !durationType.empty() ? durationType
                                                       : std::string("normal"));
    data.set("tournamentName", party.name());
    const ITrackedParty::Requirements requirements = party.requirements();
    data.set("requirements", requirements.vipStatus ? "vip" : !requirements.badges.empty() ? "badge" : "none");
    if (const auto bucket = party.myBucketId()) data.set("myBucketId", *bucket);
}

void TrackerController::addsDeviceIds(Value& data) const {
    if (VonoTools* tools = Vono::tools()) {
        tools->applyDeviceIDs(data, true);
        return;
    }
    data.set("device_idfa", Value());
    data.set("device_idfv", Value());
}


// Session start and challenges.

void TrackerController::startQuavixSession() {
    if (_hasSentSessionData) return;
    Value data;
    if (const auto provider = _game ? _game->getAttributionDataProvider() : nullptr) {
        // A copy: the provider's own record stays as it is.
        const Value attribution = provider->getAttributionData();
        if (attribution.isObject()) data = attribution.deepCopy();
    }
    if (!data.isObject()) data = Value::object();
    const auto user = _game ? _game->getUser() : nullptr;
    const auto of = [&user](std::int32_t (ITrackedUser::*field)() const) { return user ? ((*user).*field)() : 0; };

    std::int32_t activated = 0, deactivated = 0, stars = 0;
    const std::vector<ITrackedUser::PlaylistInfo> playlists =
        user ? user->getUserPlaylistInfos() : std::vector<ITrackedUser::PlaylistInfo>();
    for (const auto& info : playlists) {
        ++(info.activated ? activated : deactivated);
        if (_game) stars += _game->getMasteryLevelFromXp(info.xp);
    }
    data.set("sessionStartNbOwnedPlaylists", static_cast<std::int64_t>(playlists.size()));
    data.set("sessionStartNbActivatedPlaylists", activated);
    data.set("sessionStartNbDeactivatedPlaylists", deactivated);
    data.set("sessionStartNbAccumulatedStars", stars);

    const auto challenges = _game ? _game->getPvpStatusArray() : std::vector<std::shared_ptr<const ITrackedPvPStatus>>();
    const double now = static_cast<double>(TimeUtil::getCurrentTimestampInSeconds());
    std::int32_t active = 0, friends = 0;
    for (const auto& pvpStatus : challenges) {
        if (!pvpStatus) continue;
        if (const auto quiz = pvpStatus->getQuiz(); quiz && now - quiz->getCreationTime() < ACTIVE_PVP_SECONDS) ++active;
        if (!pvpStatus->getIsRandomEncounter()) ++friends;
    }
    data.set("sessionStartNbPvp", static_cast<std::int64_t>(challenges.size()));
    data.set("sessionStartNbActivePvp", active);
    data.set("sessionStartNbPvpFriends", friends);

    data.set("sessionStartNbCoins", of(&ITrackedUser::cash));
    data.set("sessionStartNbCoinsSpentLifetime", of(&ITrackedUser::cashSpent));
    data.set("sessionStartNbTickets", of(&ITrackedUser::tickets));
    data.set("sessionStartNbPowerUps", of(&ITrackedUser::powerups));
    data.set("sessionStartNbCentsSpentLifetime", of(&ITrackedUser::centSpent));
    data.set("sessionStartNbGoodAnswersLifetime", of(&ITrackedUser::goodAnswersAmount));
    data.set("sessionStartNbBadAnswersLifetime", of(&ITrackedUser::badAnswersAmount));
    data.set("sessionStartNbActiveVipDays", _game ? _game->getVipDaysBeforeExpiring() : 0);
    data.set("nbPlaylistsFreeTrial", _game ? static_cast<std::int64_t>(_game->getSavedList().size()) : 0);
    data.set("newQx2UserCategory", _game ? Value(_game->getTrackingUserCategory()) : Value());
    const auto counter = [this](const char* name) { return _game ? _game->getCounterValue(name) : 0; };
    data.set("sessionStartNbSessionsLifetime", counter(COUNTER_NUM_SESSIONS));
    data.set("sessionStartNbPracticeQuizzesLifetime", counter(COUNTER_NUM_PRACTICE_QUIZZES_PLAYED));
    data.set("sessionStartNbPartyQuizzesLifetime", _game ? _game->getNumPartyRoundsPlayed() : 0);
    data.set("sessionStartNbPvpQuizzesLifetime", counter(COUNTER_NUM_PVP_QUIZZES_PLAYED));

    const auto badges = _game ? _game->getMyPartyBadges() : std::vector<std::shared_ptr<const ITrackedPartyBadge>>();
    const auto displayBadge = user ? user->displayBadge() : nullptr;
    addsPartyBadgeTracking(data, badges, displayBadge.get());
    data.set("nbMasteredPlaylists", of(&ITrackedUser::getMasteredPlaylistCount));

    if (_game && _game->processedUserData()) {
        const std::optional<ITrackerGameAccess::VipData> vip = _game->getMyVipData();
        const bool isVip = vip && vip->isActive;
        data.set("isVIP", isVip);
        if (isVip) {
            const bool paying = vip->hasSubscription && vip->subscriptionState == "active";
            const bool trial = vip->hasSubscription && vip->subscriptionIsTrial;
            data.set("VIPType", paying ? "paying" : trial ? "trial" : "free");
        } else {
            data.set("VIPType", Value());
        }
        data.set("VIPDuration", isVip && vip->endDate ? truncToInt32((*vip->endDate - TimeUtil::serverTime()) / 60, -1)
                                                      : -1);
    }
    if (const auto dailyBonus = user ? user->getDailyBonus() : std::nullopt) {
        data.set("dailyBonusDayIndex", dailyBonus->currentDayIndex);
        data.set("dailyBonusWeekIndex", dailyBonus->currentDayIndex / 7);
        data.set("dailyBonusMonthIndex", dailyBonus->currentMonthIndex);
    }
    if (user && user->askedBirthYear() != 0) data.set("askedBirthYear", user->askedBirthYear());
    if (const auto gender = user ? user->askedGender() : std::nullopt; gender && !gender->empty())
        data.set("askedGender", *gender);
    track("userDataLoaded", data);
    // Marked once sent: the sink may start the session with this very event, which clears the
    // mark, and the record then belongs to that session.
    _hasSentSessionData = true;
}

void TrackerController::createPvpAttempt(std::string_view pvpCreationStatus,
                                         const std::optional<PvpSourceTracking>& pvpSource,
                                         std::string_view pvpTrackingId, const ITrackedPvPStatus* pvpStatus) {
    const std::string source = pvpSource.value_or(PvpSourceTracking::UNKNOWN).toString();
    const std::string trackingId = sendableTrackingId(pvpTrackingId);
    Value data = Value::object();
    data.set("pvpCreationStatus", pvpCreationStatus);
    data.set("pvpSource", source);
    data.set("pvpTrackingId", trackingId);
    if (pvpStatus) {
        addsPvpStatusTracking(data, *pvpStatus, getGameId());
        data.set("pvpSource", source);
        data.set("pvpTrackingId", trackingId);
    }
    track("createPvpAttempt", data);
}

void TrackerController::deletePvp(const ITrackedPvPStatus& pvpStatus) {
    Value data = Value::object();
    addsPvpStatusTracking(data, pvpStatus);
    track("deletePvp", data);
}

void TrackerController::changeMyPlaylists(std::int32_t newlyActivatedPlaylistsCount,
                                          std::int32_t newlyDeactivatedPlaylistsCount,
                                          std::int32_t nbActivatedPlaylistsCount,
                                          std::int32_t nbDeactivatedPlaylistsCount, std::string_view pageName) {
    Value data = Value::object();
    addsUserLevelTrackingOfUser(data);
    data.set("nbNewlyActivatedPlaylists", newlyActivatedPlaylistsCount);
    data.set("nbNewlyDeactivatedPlaylists", newlyDeactivatedPlaylistsCount);
    data.set("nbActivatedPlaylistsCount", nbActivatedPlaylistsCount);
    data.set("nbDeactivatedPlaylistsCount", nbDeactivatedPlaylistsCount);
    data.set("pageName", pageName);
    track("changeMyPlaylists", data);
}

void TrackerController::getFtueFreePlaylist(const ITrackedPlaylist* playlist) {
    if (!playlist) return;
    Value data = Value::object();
    addsUserLevelTrackingOfUser(data);
    addsPlaylistTracking(data, playlist->id(), playlist->name(), playlist->userXP());
    track("getFtueFreePlaylist", data);
}

void TrackerController::discoverPlaylist(std::string_view pageName, std::string_view playlistId,
                                         std::string_view type) {
    Value data = Value::object();
    data.set("type", type);
    data.set("location", pageName);
    data.set("playlistId", playlistId);
    track("discoverPlaylist", data);
}

std::string TrackerController::getDiscoverySourceFromSectionId(std::string_view sectionId) {
    for (std::string_view known : {"NewReleases", "Rereleases", "Decades", "Categories", "Sales"})
        if (sectionId == known) return std::string(sectionId);
    return "Recommendations";
}

// Games.

std::string TrackerController::getGameType(bool hasOpponentPlayed) { return hasOpponentPlayed ? "received" : "sent"; }

void TrackerController::gameStartPvp(std::string_view gameType, const ITrackedPvPStatus& pvpStatus,
                                     std::string_view playlistId, std::string_view playlistName,
                                     std::int32_t playlistUserXp) {
    Value data = Value::object();
    addsUserLevelTrackingOfUser(data);
    data.set("gameType", gameType);
    data.set("gameMode", "pvp");
    addsPvpStatusTracking(data, pvpStatus, getGameId());
    addsPlaylistTracking(data, playlistId, playlistName, playlistUserXp);
    const auto toTry = _game ? _game->getPlaylistToTryId() : std::nullopt;
    data.set("playlistIsFreeTrial", toTry && *toTry == playlistId);
    track("gameStartPvp", data);
    _gameDurationTrack.emplace();
}

void TrackerController::gameEndPvp(std::string_view gameType, const ITrackedPvPStatus& pvpStatus,
                                   std::string_view playlistId, std::string_view playlistName,
                                   std::int32_t playlistUserXp, double gameResult, std::int32_t gameResultCorrect,
                                   std::int32_t gameResultScore, std::int32_t gameResultStarsAwarded,
                                   const std::vector<GameMoveTrack>& gameMoves) {
    Value data = Value::object();
    addsUserLevelTrackingOfUser(data);
    data.set("gameType", gameType);
    data.set("gameMode", "pvp");
    addsPvpStatusTracking(data, pvpStatus, getGameId());
    addsPlaylistTracking(data, playlistId, playlistName, playlistUserXp);
    if (gameType == "received") data.set("gameResult", gameResult);
    data.set("gameResultCorrect", gameResultCorrect);
    data.set("gameResultScore", gameResultScore);
    data.set("gameResultPlaylistStarLevelAwarded", starLevelsAwarded(playlistUserXp, gameResultStarsAwarded));
    data.set("gameResultPlaylistStarsAwarded", gameResultStarsAwarded);
    data.set("gameMoves", movesList(gameMoves));
    data.set("gameDuration", gameDuration());
    track("gameEndPvp", data);
}

void TrackerController::gameReview(const ITrackedPvPStatus& pvpStatus, const ITrackedQuiz& previousQuiz) {
    Value data = Value::object();
    addsUserLevelTrackingOfUser(data);
    data.set("gameMode", "pvp");
    data.set("gameType", "sent");
    addsPvpStatusTracking(data, pvpStatus);
    addsPlaylistTracking(data, previousQuiz.getPlaylistId(), previousQuiz.getPlaylistName(),
                         previousQuiz.getUserMastery());
    const ITrackedQuiz::Scores scores = previousQuiz.getScores();
    data.set("gameResult", scores.user > scores.opponent ? 1 : scores.user < scores.opponent ? -1 : 0);
    track("gameReview", data);
}

void TrackerController::gameStartPractice(std::string_view playlistId, std::string_view playlistName,
                                          std::int32_t playlistUserXp) {
    Value data = Value::object();
    data.set("gameId", textOrNull(getGameId()));
    data.set("quizId", getPracticeQuizId());
    addsUserLevelTrackingOfUser(data);
    addsPlaylistTracking(data, playlistId, playlistName, playlistUserXp);
    const auto toTry = _game ? _game->getPlaylistToTryId() : std::nullopt;
    data.set("playlistIsFreeTrial", toTry && *toTry == playlistId);
    data.set("nbPracticeQuizzesLifetime", _game ? _game->getCounterValue(COUNTER_NUM_PRACTICE_QUIZZES_PLAYED) : 0);
    track("gameStartPractice", data);
    _gameDurationTrack.emplace();
}

void TrackerController::gameEndPractice(std::string_view playlistId, std::string_view playlistName,
                                        std::int32_t playlistUserXp, double gameResult,
                                        std::int32_t gameResultCorrectUser, std::int32_t gameResultScoreUser,
                                        std::int32_t gameResultCorrectOpponent, std::int32_t gameResultScoreOpponent,
                                        std::int32_t gameResultStarsAwarded,
                                        const std::vector<GameMoveTrack>& gameMoves) {
    const std::string quizId = getPracticeQuizId();
    resetPracticeQuizId();
    Value data = Value::object();
    data.set("gameId", textOrNull(getGameId()));
    data.set("quizId", quizId);
    addsUserLevelTrackingOfUser(data);
    addsPlaylistTracking(data, playlistId, playlistName, playlistUserXp);
    data.set("gameResult", gameResult);
    data.set("gameResultCorrectUser", gameResultCorrectUser);
    data.set("gameResultScoreUser", gameResultScoreUser);
    data.set("gameResultCorrectOpponent", gameResultCorrectOpponent);
    data.set("gameResultScoreOpponent", gameResultScoreOpponent);
    data.set("gameResultPlaylistStarLevelAwarded", starLevelsAwarded(playlistUserXp, gameResultStarsAwarded));
    data.set("gameResultPlaylistStarsAwarded", gameResultStarsAwarded);
    data.set("gameMoves", movesList(gameMoves));
    data.set("gameDuration", gameDuration());
    data.set("nbPracticeQuizzesLifetime", _game ? _game->getCounterValue(COUNTER_NUM_PRACTICE_QUIZZES_PLAYED) : 0);
    track("gameEndPractice", data);
}

GameMoveTrack TrackerController::createGameMove(std::int32_t index, const ITrackedQuestion& question) {
    const auto song = question.getAnswerSong();
    const bool artist = question.getType() == "Artist";
    std::string displayed;
    if (song) displayed = artist ? song->getArtist() : song->getTitle();
    return GameMoveTrack(index, song ? song->getId() : std::string(), artist ? "artist" : "title", std::move(displayed),
                         question.getUserAnswerPosition() == question.getAnswerPosition(),
                         question.getUserAnswerTime());
}

std::vector<GameMoveTrack> TrackerController::createPartyMoveTracks(const ITrackedPartyPlaythrough& playthrough) {
    const std::vector<ITrackedPartyPlaythrough::Question> questions = playthrough.questions();
    const std::vector<ITrackedPartyPlaythrough::Answer> answers = playthrough.answers();
    std::vector<GameMoveTrack> moves;
    moves.reserve(questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const auto& question = questions[i];
        // A question the player has no answer for counts as unanswered.
        const bool answered = i < answers.size();
        moves.emplace_back(static_cast<std::int32_t>(i), question.songId, question.type == "Artist" ? "artist" : "title",
                           question.correctAnswerLabel, answered && answers[i].isRight,
                           answered ? truncToInt32(answers[i].time, -1) : -1);
    }
    return moves;
}

void TrackerController::gamePartyStart(const ITrackedParty& party, std::int32_t tournamentXP,
                                       std::int32_t tournamentLevel, std::string_view quizId,
                                       std::string_view playlistId, std::string_view playlistName,
                                       std::int32_t playlistUserXp, std::int32_t userTournamentRank,
                                       std::int32_t userTournamentAccumulatedScore) {
    Value data = Value::object();
    addPartyData(data, party);
    addsUserLevelTrackingOfUser(data);
    addsTournamentLevels(data, tournamentXP, tournamentLevel);
    data.set("userTournamentRank", userTournamentRank);
    data.set("userTournamentAccumulatedScore", userTournamentAccumulatedScore);
    data.set("gameId", quizId);
    data.set("gameType", "played round");
    data.set("gameMode", "tournament");
    addsPlaylistTracking(data, playlistId, playlistName, playlistUserXp);
    track("gameStartTournament", data);
    _gameDurationTrack.emplace();
}

void TrackerController::gamePartyEnd(const ITrackedParty& party, std::int32_t tournamentXP,
                                     std::int32_t tournamentLevel, std::int32_t tournamentRank,
                                     std::string_view quizId, std::string_view playlistId,
                                     std::string_view playlistName, std::int32_t playlistUserXp,
                                     std::int32_t gameResult, std::int32_t gameResultCorrect,
                                     std::int32_t tournamentScore, std::int32_t gameResultTournamentXpAwarded,
                                     const std::vector<GameMoveTrack>& gameMoves,
                                     std::int32_t cumulativeTournamentScore) {
    Value data = Value::object();
    addPartyData(data, party);
    addsUserLevelTrackingOfUser(data);
    addsTournamentLevels(data, tournamentXP, tournamentLevel);
    data.set("userTournamentRank", tournamentRank);
    data.set("gameId", quizId);
    data.set("gameType", "played round");
    data.set("gameMode", "tournament");
    addsPlaylistTracking(data, playlistId, playlistName, playlistUserXp);
    data.set("gameResult", gameResult);
    data.set("gameResultCorrect", gameResultCorrect);
    data.set("gameResultTournamentScore", tournamentScore);
    data.set("gameResultTournamentXpAwarded", gameResultTournamentXpAwarded);
    data.set("gameResultCumulativeTournamentScore", cumulativeTournamentScore);
    data.set("gameMoves", movesList(gameMoves));
    data.set("gameDuration", gameDuration());
    track("gameEndTournament", data);
}

void TrackerController::tournamentEnter(const ITrackedParty& party, std::int32_t tournamentXP,
                                        std::int32_t tournamentLevel, bool isRedo) {
    Value data = Value::object();
    addPartyData(data, party);
    addsUserLevelTrackingOfUser(data);
    addsTournamentLevels(data, tournamentXP, tournamentLevel);
    track("tournamentEnter", data);
    if (party.hasLimitedRounds()) roundsPartyEntryTransaction(party, isRedo);
}

void TrackerController::tournamentCollectReward(const ITrackedParty& party, std::int32_t tournamentXP,
                                                std::int32_t tournamentLevel, std::int32_t tournamentRank,
                                                std::int32_t tournamentAccumulatedScore) {
    Value data = Value::object();
    addPartyData(data, party);
    addsUserLevelTrackingOfUser(data);
    addsTournamentLevels(data, tournamentXP, tournamentLevel);
    data.set("userTournamentRank", tournamentRank);
    data.set("userTournamentAccumulatedScore", tournamentAccumulatedScore);
    track("tournamentCollectReward", data);
}

void TrackerController::addsUserLevelTrackingOfUser(Value& data) const {
    const auto user = _game ? _game->getUser() : nullptr;
    addsUserLevelTracking(data, user.get());
}

void TrackerController::addsTournamentLevels(Value& data, std::int32_t tournamentXP, std::int32_t tournamentLevel) {
    data.set("userTournamentXp", tournamentXP);
    data.set("userTournamentLevel", tournamentLevel);
}

std::int32_t TrackerController::starLevelsAwarded(std::int32_t playlistUserXp, std::int32_t starsAwarded) const {
    if (!_game) return 0;
    const std::int64_t before = static_cast<std::int64_t>(playlistUserXp) - starsAwarded;
    const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        before, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    return _game->getMasteryLevelFromXp(playlistUserXp) - _game->getMasteryLevelFromXp(clamped);
}

std::int32_t TrackerController::gameDuration() const { return _gameDurationTrack ? _gameDurationTrack->stop() : 0; }

Value TrackerController::movesList(const std::vector<GameMoveTrack>& gameMoves) {
    Value list = Value::list();
    for (const auto& move : gameMoves) list.push(move.toObject());
    return list;
}

// Economic transactions.

void TrackerController::sendExchangeTransaction(const ExchangeTransaction& transaction,
                                                const std::vector<ExchangeFlow>& ins,
                                                const std::vector<ExchangeFlow>& outs, Value data) {
    if (!data.isObject()) data = Value::object();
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

void TrackerController::populateExchangeCoinFlow(ExchangeFlow& f, std::int32_t amount, std::string_view base) {
    numberedFlow(f, amount, base, "coins", ".coins.", " coins");
}
void TrackerController::populateExchangePowerupsFlow(ExchangeFlow& f, std::int32_t amount, std::string_view base) {
    numberedFlow(f, amount, base, "powerups", ".powerups.", " powerups");
}
void TrackerController::populateExchangeTicketFlow(ExchangeFlow& f, std::int32_t amount, std::string_view base) {
    numberedFlow(f, amount, base, "tickets", ".tickets.", " tickets");
}
void TrackerController::populateExchangeVipFlow(ExchangeFlow& f, std::int32_t amount, std::string_view base) {
    numberedFlow(f, amount, base, "vip days", ".vip_days.", " vip days");
}
void TrackerController::populateExchangeStreakFlow(ExchangeFlow& f, std::int32_t amount, std::string_view base) {
    numberedFlow(f, amount, base, "streak", ".streak_bonus.", " streak bonus");
}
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

void TrackerController::populateExchangePlaylistFlow(ExchangeFlow& f, const ITrackedGenre& genre) const {
    f.amount = 1;
    f.resource = "playlist";
    f.skuId = genre.getId();
    f.skuName = genre.getName();
    if (const auto playlist = _game ? _game->getPlaylistByIdIncludeHidden(genre.getId()) : nullptr)
        f.skuMeta = joined(playlist->categories());
}

void TrackerController::populateExchangePlaylistFlowWithPlaylist(ExchangeFlow& f, const ITrackedPlaylist& playlist) {
    f.amount = 1;
    f.resource = "playlist";
    f.skuId = playlist.id();
    f.skuName = playlist.name();
    if (const auto categories = playlist.categories(); !categories.empty()) f.skuMeta = joined(categories);
}

void TrackerController::populateExchangePartyResourceFlow(
    std::vector<ExchangeFlow>& flows, const std::vector<std::shared_ptr<const ITrackedPartyResource>>& resourcesWon) {
    for (const auto& resource : resourcesWon) {
        if (!resource) continue;
        const std::string type = resource->type();
        const std::string name = type == "powerUps" ? "powerups" : type == "vipDays" ? "vip days" : type;
        flows.push_back(flow(resource->amount(), name));
    }
}

std::vector<ExchangeFlow> TrackerController::createFlowList(const ExchangeFlow& f) { return {f}; }

void TrackerController::newUserInventoryGrantedTransaction() {
    std::vector<ExchangeFlow> outs;
    if (const auto user = _game ? _game->getUser() : nullptr) {
        outs.push_back(flow(user->cash(), "coins"));
        outs.push_back(flow(user->powerups(), "powerups"));
        for (const auto& info : user->getUserPlaylistInfos()) {
            const auto playlist = _game->getPlaylistByIdIncludeHidden(info.id);
            if (!playlist) continue;
            ExchangeFlow f;
            populateExchangePlaylistFlowWithPlaylist(f, *playlist);
            outs.push_back(std::move(f));
        }
    }
    sendExchangeTransaction(header("new user grant", "new user grant", "sign up", "new user"), {}, outs);
}

void TrackerController::returningUserInventoryGrantedTransaction(std::string_view pageName, std::string_view source) {
    sendExchangeTransaction(
        header("return user grant", "return user grant", std::string(pageName), std::string(source)), {},
        createFlowList(flow(100, "coins")));
}

void TrackerController::dailyBonusGrantedTransaction() {
    sendExchangeTransaction(header("grant daily spin", "free daily spin", "daily spin", "login"), {},
                            createFlowList(flow(1, "spin")));
}

void TrackerController::dailyBonusFreeReviveTransaction() {
    sendExchangeTransaction(header("grant revive", "free revive", "daily spin", "login"), {},
                            createFlowList(flow(1, "spin")));
}

void TrackerController::dailyBonusTransaction(std::int32_t powerUp, std::int32_t coins, std::int32_t tickets,
                                              std::int32_t vipDays, std::int32_t streakLevel, std::int32_t goldRush,
                                              std::int32_t partyTime, std::int32_t vipMinutes,
                                              std::int32_t thankYouBadge, std::int32_t masteryBadge,
                                              const ITrackedGenre* genre) {
    constexpr std::string_view BASE = "spin";
    ExchangeFlow out;
    if (genre) {
        out = flow(1, "playlist", genre->getId(), genre->getName());
    } else if (coins > 0) {
        populateExchangeCoinFlow(out, coins, BASE);
    } else if (powerUp > 0) {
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

void TrackerController::dailyBonusTradePlaylistTransaction(std::int32_t tradeAmount,
                                                           const ITrackedDailyBonusItem& item) {
    Value data = Value::object();
    data.set("playlistId", textOrNull(item.genreId()));
    sendExchangeTransaction(
        header("claim spin bonus", "spin bonus", "daily spin", "daily spin"), createFlowList(flow(1, "spin")),
        createFlowList(flow(tradeAmount, "coins", "spin.playlist.tradein", std::to_string(tradeAmount) + " coins")),
        data);
}

void TrackerController::dailyBonusTradeVipTransaction(std::int32_t tradeAmount, const ITrackedDailyBonusItem& item) {
    sendExchangeTransaction(header("claim spin bonus", "spin bonus", "daily spin", "daily spin"),
                            createFlowList(flow(1, "spin")),
                            createFlowList(flow(tradeAmount, "coins",
                                                "spin.vip_days.tradein." + std::to_string(item.rewardAmount()),
                                                std::to_string(tradeAmount) + " coins")));
}

void TrackerController::shufflePlaylistsTransaction(const std::optional<std::string>& pvpTrackingId) {
    sendExchangeTransaction(header("shuffle playlists", "use powerup", "pick a playlist", pvpTrackingId),
                            createFlowList(flow(1, "powerups")), createFlowList(flow(1, "shuffle playlists")));
}

void TrackerController::removeTwoTransaction(const std::optional<std::string>& gameId) {
    Value data = Value::object();
    data.set("gameId", textOrNull(gameId));
    sendExchangeTransaction(header("remove two", "use powerup", "game play", gameId),
                            createFlowList(flow(1, "powerups")), createFlowList(flow(1, "remove two")), data);
}

void TrackerController::coinsAfterGameTransaction(std::int32_t coins, std::int32_t goldRushCoins, std::int32_t type) {
    const std::optional<std::string> gameId = getGameId();
    const ExchangeTransaction transaction =
        header(type == 1 ? "win game" : type == 0 ? "tie game" : "lost game", "end game prize", "game results", gameId);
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

void TrackerController::buyPlaylistTransaction(std::string_view pageName, const ITrackedGenre& genre,
                                               std::string_view source) {
    ExchangeFlow out;
    populateExchangePlaylistFlow(out, genre);
    Value data = Value::object();
    data.set("playlistId", genre.getId());
    sendExchangeTransaction(header("purchase playlist", "purchase", std::string(pageName), std::string(source)),
                            createFlowList(flow(genre.getPrice(), "coins")), createFlowList(out), data);
}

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

void TrackerController::roundsPartyEntryTransaction(const ITrackedParty& party, bool isRedo) {
    const auto user = _game ? _game->getUser() : nullptr;
    const bool unlimited = user && user->hasUnlimitedTicket();
    std::vector<ExchangeFlow> ins{
        flow(isRedo ? party.ticketsToRedo() : party.ticketsToEnter(), unlimited ? "unlimited tickets" : "tickets"),
        flow(isRedo ? party.powerUpsToRedo() : party.powerUpsToEnter(), "powerups")};
    std::vector<ExchangeFlow> outs{flow(party.maxRounds(), "set of party rounds")};
    for (const auto& powerup : party.ingamePowerups()) outs.push_back(flow(1, powerup));
    Value data = Value::object();
    addPartyData(data, party);
    sendExchangeTransaction(header(isRedo ? "redo rounds party" : "enter rounds party", "rounds party", "party quiz",
                                   "party enter rounds popup"),
                            ins, outs, data);
}

void TrackerController::newPartyUserTicketGrantedTransaction() {
    const auto user = _game ? _game->getUser() : nullptr;
    std::vector<ExchangeFlow> outs;
    if (user) outs.push_back(flow(user->tickets(), "tickets"));
    sendExchangeTransaction(header("new user grant", "new user grant", "party list", "new user"), {}, outs);
}

void TrackerController::choosePowerUpTransaction(const ITrackedParty& party, std::string_view chosenPowerupName,
                                                 std::int32_t powerupCost) {
    Value data = Value::object();
    addPartyData(data, party);
    sendExchangeTransaction(
        header(std::string(chosenPowerupName), "use powerup", "party choose powerup", party.id()),
        createFlowList(flow(powerupCost, "powerups")), createFlowList(flow(1, std::string(chosenPowerupName))), data);
}

void TrackerController::inGamePowerupPartyTransaction(std::string_view quizId, std::string_view powerupId,
                                                      const ITrackedParty& party) {
    Value data = Value::object();
    addPartyData(data, party);
    sendExchangeTransaction(header(std::string(powerupId), "use powerup", "party quiz", std::string(quizId)),
                            createFlowList(flow(1, "powerups")), createFlowList(flow(1, std::string(powerupId))), data);
}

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
    const std::string level = std::to_string(static_cast<std::int64_t>(fromLevel) + 1);
    sendExchangeTransaction(header("purchase badge", "purchase", std::string(pageName)),
                            createFlowList(flow(coinsUsed, "coins")),
                            createFlowList(flow(1, "badge", "badge" + level + ".upgrade", "badge " + level + " upgrade")));
}

void TrackerController::joinRereleaseRaceTransaction(std::string_view genreId, std::int32_t numPowerups) {
    ExchangeTransaction transaction = header("join rerelease", "mastery race", "", std::string(genreId));
    transaction.location = _game ? _game->getCurrentScreenPageTrackingName() : std::nullopt;
    sendExchangeTransaction(transaction, createFlowList(flow(numPowerups, "powerups")),
                            createFlowList(flow(1, "xp reset", "xp reset", "xp reset")));
}

void TrackerController::masteryRaceTransaction(
    const std::vector<std::shared_ptr<const ITrackedPartyBadge>>& badgeRewards, std::int32_t powerupReward,
    std::string_view genreId) {
    std::vector<ExchangeFlow> outs;
    for (const auto& badge : badgeRewards)
        if (badge) outs.push_back(flow(badge->badgeLevel(), "badge", badge->genreId(), badge->translatedDisplayName()));
    // A race without a score reward pays no power-ups: no flow for them.
    if (powerupReward > 0) {
        ExchangeFlow powerups;
        populateExchangePowerupsFlow(powerups, powerupReward, "mastery");
        outs.push_back(std::move(powerups));
    }
    sendExchangeTransaction(header("mastery race", "mastery race", "mastery race", std::string(genreId)), {}, outs);
}

void TrackerController::grantTournamentTicketFromVideoAd(std::string_view pageName, std::string_view source) {
    sendExchangeTransaction(
        header("tickets earned videoAd", "tickets earned videoAd", std::string(pageName), std::string(source)), {},
        createFlowList(flow(1, "tickets", "ticket.earned.videoAd", "tickets earned videoAd")));
    promoAction(PromoTypeTracking::REWARDED_VIDEO, RewardedVideoType::TICKET.toString(),
                RewardedVideoActionType::COMPLETED.toString());
}

}  // namespace qx

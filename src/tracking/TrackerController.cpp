/*
 * Builds the app's analytics records, from page views to challenges and the session start, and
 * sends them through track() to TrackingService. The event methods fill a Value object with the
 * help of the shared adds... methods, which read player and game state from _game; that pointer
 * may be null, and records then carry nulls, zeros or fewer fields. One facade is current at a
 * time: constructing another disconnects the older one from the session signal and the log
 * trackers. The game, tournament and practice quiz ids are static state and outlast a facade.
 */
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
#include "tracking/TrackerControllerHelpers.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {

namespace {

using tracker_helpers::COUNTER_NUM_PRACTICE_QUIZZES_PLAYED;
using tracker_helpers::COUNTER_NUM_PVP_QUIZZES_PLAYED;
using tracker_helpers::COUNTER_NUM_SESSIONS;
using tracker_helpers::textOrNull;
using tracker_helpers::truncToInt32;

const InstanceResets::Registration registration(InstanceResets::Tracking, &TrackerController::resetInstance);

// What belongs to the class rather than to one facade.
struct ClassState {
    // Not owned. The constructor sets it, and the destructor clears it if it still names the
    // facade being destroyed.
    TrackerController* instance = nullptr;
    // Handed out by created() while no facade exists.
    TriggerFuturePtr created;
    // Written by addPartyData and read by promo, so promo events keep naming the last recorded
    // party until clearTournamentId is called.
    std::optional<std::string> tournamentId;
    std::optional<std::string> gameId;
    std::optional<std::string> practiceQuizId;
};

// A function-local static is built on first use, so the state exists even when another file's
// static initializer asks for it.
ClassState& state() {
    static ClassState s;
    return s;
}

bool isNoneOrEmpty(const std::optional<std::string_view>& text) { return !text || text->empty(); }

// A challenge counts as active while its quiz is younger than this, in seconds.
constexpr double ACTIVE_PVP_SECONDS = 86400;

// The tracking id as it may be sent: a JSON object (the challenge flow passes its request's
// data, which carries the auth token) loses its credential values.
std::string sendableTrackingId(std::string_view trackingId) {
    // Text that does not parse, or that parses to something other than an object, is returned
    // unchanged: "12" is a JSON number and stays "12", while text holding an object goes through
    // the redaction.
    const Either parsed = Json::parse(trackingId);
    if (parsed.isRight() && parsed.getRight().isObject()) return Logger::redactText(trackingId);
    return std::string(trackingId);
}

}  // namespace

TrackerController::TrackerController(std::shared_ptr<ITrackerGameAccess> game) : _game(std::move(game)) {
    auto& s = state();
    // The older facade lets go of its connections before this one takes them, so a log or a
    // session start is not handled by both.
    if (s.instance && s.instance != this) s.instance->disconnect();
    s.instance = this;
    // The session state is reset and the signal connected before the receivers are set, because
    // setting the client log receiver can send waiting logs at once, and such a send may itself
    // start a session.
    onNewSessionStarted();
    TrackingService::instance().sessionStarted.add([this] { onNewSessionStarted(); }, _lifetime);
    ServerRequestTracker::instance().setReceiver(this);
    // Hands over the client logs made before any facade existed, in order.
    ClientLogTracker::instance().setReceiver(this);
    // The slot is emptied before the future completes, and instance is already set, so a callback
    // that calls created() again gets a completed future instead of this one.
    if (TriggerFuturePtr pending = std::exchange(s.created, nullptr)) pending->complete();
}

TrackerController::~TrackerController() {
    disconnect();
    // A facade that was replaced earlier is no longer the current one, and its destruction must
    // leave the newer pointer alone.
    if (state().instance == this) state().instance = nullptr;
}

TrackerController* TrackerController::instance() { return state().instance; }

// Callers that ask before a facade exists share one future, which the next constructor completes.
// Once a facade exists the answer is already completed.
FuturePtr TrackerController::created() {
    auto& s = state();
    if (s.instance) return Future::completed();
    if (!s.created) s.created = std::make_shared<TriggerFuture>();
    return s.created;
}

// Clears the pointer, the pending future and the three ids in one assignment. The facade object
// itself is not deleted, since the state does not own it.
void TrackerController::resetInstance() { state() = ClassState(); }

// Runs when a newer facade takes over and again on destruction. Each receiver is cleared only
// while it is still this facade; without those checks, the late destruction of an old facade would
// cut off its successor.
void TrackerController::disconnect() {
    _lifetime.end();
    if (ClientLogTracker::instance().receiver() == this) ClientLogTracker::instance().setReceiver(nullptr);
    if (ServerRequestTracker::instance().receiver() == this) ServerRequestTracker::instance().setReceiver(nullptr);
}

// Runs once from the constructor and then at each sessionStarted signal. Clearing the mark lets
// startQuavixSession send its record again for the new session.
void TrackerController::onNewSessionStarted() {
    _hasSentSessionData = false;
    LogContext::onNewSessionStarted();
    ServerRequestLog::onNewSessionStarted();
    const auto registry = NativeServiceRegistry::instance();
    // The registry and the push manager may both be missing, and the push tracking info is then
    // not updated.
    if (const auto& push = registry ? registry->pushNotificationManager() : nullptr) push->updateTrackingInfoForPushNotif();
}

// Replaces an earlier id. Until this is called the game id is empty, and createPvpAttempt then
// leaves gameId out of its record.
void TrackerController::generateGameId() { state().gameId = GUID::create(); }

std::optional<std::string> TrackerController::getGameId() const { return state().gameId; }

void TrackerController::resetGameId() { state().gameId.reset(); }

// Creates the id on first request and returns the same one until resetPracticeQuizId, so events of
// one practice quiz share it.
std::string TrackerController::getPracticeQuizId() {
    auto& id = state().practiceQuizId;
    if (!id) id = GUID::create();
    return *id;
}

void TrackerController::resetPracticeQuizId() { state().practiceQuizId.reset(); }

void TrackerController::clearTournamentId() { state().tournamentId.reset(); }

// The common exit of the events built here. The record is taken by value and moved on, so callers
// that pass a named object keep their own.
void TrackerController::track(const std::string& eventName, Value data) {
    TrackingService::instance().trackEvent(eventName, std::move(data));
}

void TrackerController::pageView(std::optional<std::string_view> pageName, std::optional<std::string_view> pageSource,
                                 const std::optional<PageViewTrackingContext>& context) {
    // Without a page name nothing is sent, and the page stack is not changed either.
    if (isNoneOrEmpty(pageName)) return;
    Value data = Value::object();
    addsUserLevelTrackingOfMe(data);
    data.set("pageName", *pageName);
    data.set("pageSource", textOrNull(pageSource));
    if (context) {
        data.set("gameId", textOrNull(context->gameId()));
        data.set("tournamentId", textOrNull(context->tournamentId()));
        // A negative count means there is none to report: 0 is sent, -1 leaves the field out.
        if (context->inboxCount() >= 0) data.set("inboxCount", context->inboxCount());
        if (context->playlistId() && !context->playlistId()->empty()) data.set("playlistId", *context->playlistId());
    }
    addsDeviceIds(data);
    if (const auto user = _game ? _game->getUser() : nullptr) data.set("country", user->countryCode());
    // Copied before the send, because pageName is only a view and its text is needed again
    // afterwards.
    const std::string page(*pageName);
    track("pageView", data);
    // The page joins the stack after its event has gone out, so while the event is being sent the
    // stack still ends at the page before it.
    LogContext::addPageToStack(page);
}

void TrackerController::pageAction(std::optional<std::string_view> pageName, std::string_view pageItemAction,
                                   std::optional<std::string_view> pageItemRef,
                                   std::optional<std::string_view> pageSource) {
    if (isNoneOrEmpty(pageName)) return;
    Value data = Value::object();
    addsUserLevelTrackingOfMe(data);
    std::optional<std::string> source;
    // A source given by the caller wins. Otherwise the previous screen's tracking name is used,
    // and with neither of them pageSource is sent as null.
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

// Shared by promoDisplay and promoAction. A display passes no interaction, so its record has no
// promoInteraction key at all.
void TrackerController::promo(const std::string& eventName, const PromoTypeTracking& promoType,
                              std::string_view promoName, const std::optional<std::string_view>& promoInteraction,
                              const std::optional<std::string_view>& promoRef) {
    Value data = Value::object();
    addsUserLevelTrackingOfMe(data);
    // The device ids go along only for promos whose name starts with "gdpr"; the comparison is
    // case-sensitive.
    if (promoName.starts_with("gdpr")) addsDeviceIds(data);
    data.set("promoType", promoType.toString());
    data.set("promoName", promoName);
    if (promoInteraction) data.set("promoInteraction", *promoInteraction);
    // A missing reference is sent as empty text, whereas a missing pageName or tournamentId in
    // this record is sent as null.
    data.set("promoRef", isNoneOrEmpty(promoRef) ? std::string_view() : *promoRef);
    data.set("pageName", textOrNull(_game ? _game->getCurrentScreenPageTrackingName() : std::nullopt));
    // quizId is present only while a challenge is active. If that challenge has no quiz yet, the
    // practice quiz id takes its place, and asking for it creates and stores one when none exists.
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
    // Both keys carry the same id. When no player is known they are absent, and when the player
    // has no id they are null.
    if (_game && _game->hasMe()) {
        const Value userId = textOrNull(_game->getUserId());
        data.set("sourceUserId", userId);
        data.set("userId", userId);
    }
    data.set("url", "");
    // An empty tracking id or category is left out here, although sourceRef above carries the
    // category even when it is empty.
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
    // Calls addsUserLevelTracking directly, so userStarLevel is present even without a player, as
    // null. The user stays in a local variable because the raw pointer passed on must remain valid
    // during the call.
    const auto user = _game ? _game->getUser() : nullptr;
    addsUserLevelTracking(data, user.get());
    track(eventName, data);
}

void TrackerController::experiments(const Value& data) { track("experiment", data); }

void TrackerController::clientLog(const ClientLog& log) { track("clientLog", log.toObject()); }

void TrackerController::durationLog(const DurationLog& log) { track("durationLog", log.toObject()); }

void TrackerController::serverRequestLog(const ServerRequestLog& log) { track("serverRequest", log.toObject()); }

void TrackerController::addLegacyTracker(std::shared_ptr<ITracker> tracker) {
    // Null trackers are dropped here, which is why the loops below call through the pointers
    // without a check.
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

// Without a game or a known player the record gets no userStarLevel key, unlike
// addsUserLevelTracking, which writes null when the level can't be computed.
void TrackerController::addsUserLevelTrackingOfMe(Value& data) const {
    if (!_game || !_game->hasMe()) return;
    const auto user = _game->getUser();
    addsUserLevelTracking(data, user.get());
}

void TrackerController::addsUserLevelTracking(Value& data, const ITrackedUser* user) const {
    data.set("userStarLevel", _game && user ? Value(_game->getGlobalMasteryXp(*user)) : Value());
}

// The same experience value is sent twice: raw as userPlaylistStars and converted by the game to a
// level, which is null without a game.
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
    // A playlist the game doesn't know adds neither playlistMeta nor playlistType.
    if (!playlist) return;
    std::string meta;
    // The comma is put before each category but the first: "Rock" and "Pop" give "Rock,Pop", and
    // no categories give an empty text.
    for (const auto& category : playlist->categories()) meta += (meta.empty() ? "" : ",") + category;
    data.set("playlistMeta", meta);
    data.set("playlistType", playlist->isArtistPlaylist() ? "artist" : "curated");
}

// Writes pvpSource and pvpTrackingId from the status itself, so a caller with its own values for
// them must set them after this call.
void TrackerController::addsPvpStatusTracking(Value& data, const ITrackedPvPStatus& pvpStatus,
                                              const std::optional<std::string>& gameId) const {
    if (const auto quiz = pvpStatus.getQuiz()) data.set("quizId", quiz->getQuizUId());
    if (gameId && !gameId->empty()) data.set("gameId", *gameId);
    data.set("pvpTrackingId", pvpStatus.getTrackingId());
    const std::string opponentId = pvpStatus.getOpponentId();
    data.set("opponentId", opponentId);
    const bool bot = _game && _game->isPracticeBot({opponentId});
    // A practice bot as opponent overrides the origin stored in the status.
    data.set("pvpSource", bot ? std::string("bot") : pvpStatus.getOrigin());
    data.set("pvpIsNew", pvpStatus.isFirstChallenge() ? 1 : 0);
    // The number of games is the sum of both sides' scores: 3 won by the player and 2 by the
    // opponent give 5.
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
    // The counts by genre are sent as JSON text, not as a nested object. Genres "rock" earned
    // twice and "pop" earned once give rock 2, pop 1 and All 3.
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
    // Remembered beyond this record, although the method is const: later promo events send this id
    // as their tournamentId.
    state().tournamentId = id;
    data.set("tournamentId", id);
    data.set("tournamentBadgeId", party.badgeId());
    const std::string durationType = party.durationType();
    // Limited rounds win over a duration type, so a party that has both is "roundsBased". With
    // neither it is "normal".
    data.set("tournamentType", party.hasLimitedRounds() ? std::string("roundsBased")
                               : !durationType.empty() ? durationType
                                                       : std::string("normal"));
    data.set("tournamentName", party.name());
    const ITrackedParty::Requirements requirements = party.requirements();
    // The VIP requirement wins when a party also asks for badges.
    data.set("requirements", requirements.vipStatus ? "vip" : !requirements.badges.empty() ? "badge" : "none");
    if (const auto bucket = party.myBucketId()) data.set("myBucketId", *bucket);
}

void TrackerController::addsDeviceIds(Value& data) const {
    // The tools fill in the ids themselves. Without them both keys are still written, as null, so
    // the record keeps these fields.
    if (VonoTools* tools = Vono::tools()) {
        tools->applyDeviceIDs(data, true);
        return;
    }
    data.set("device_idfa", Value());
    data.set("device_idfv", Value());
}


// Session start and challenges.

void TrackerController::startQuavixSession() {
    // One record per session: the mark is set at the end of this method and cleared by
    // onNewSessionStarted.
    if (_hasSentSessionData) return;
    Value data;
    if (const auto provider = _game ? _game->getAttributionDataProvider() : nullptr) {
        // A copy: the provider's own record stays as it is.
        const Value attribution = provider->getAttributionData();
        if (attribution.isObject()) data = attribution.deepCopy();
    }
    // Without a provider, or when its attribution data is not an object, the record starts empty.
    // Otherwise the fields below are added to the copied attribution fields.
    if (!data.isObject()) data = Value::object();
    const auto user = _game ? _game->getUser() : nullptr;
    // Reads one numeric getter of the user through a member pointer and gives 0 without a user, so
    // the numeric fields are present either way.
    const auto of = [&user](std::int32_t (ITrackedUser::*field)() const) { return user ? ((*user).*field)() : 0; };

    std::int32_t activated = 0, deactivated = 0, stars = 0;
    const std::vector<ITrackedUser::PlaylistInfo> playlists =
        user ? user->getUserPlaylistInfos() : std::vector<ITrackedUser::PlaylistInfo>();
    for (const auto& info : playlists) {
        // The conditional selects the counter itself, not a copy, and the increment changes it in
        // place.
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
        // A quiz created 3600 seconds ago is active, one created exactly 86400 seconds ago is not.
        // A challenge without a quiz is not active but can still count among the friends below.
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
    // Held in a local variable, since addsPartyBadgeTracking receives only the raw pointer.
    // Without a display badge, badgeId and badgeName are left out.
    const auto displayBadge = user ? user->displayBadge() : nullptr;
    addsPartyBadgeTracking(data, badges, displayBadge.get());
    data.set("nbMasteredPlaylists", of(&ITrackedUser::getMasteredPlaylistCount));

    // Until the user data has been processed, the three VIP fields are absent, which keeps "not
    // known yet" apart from "not a VIP".
    if (_game && _game->processedUserData()) {
        const std::optional<ITrackerGameAccess::VipData> vip = _game->getMyVipData();
        const bool isVip = vip && vip->isActive;
        data.set("isVIP", isVip);
        if (isVip) {
            // An active subscription counts as "paying" even if it is also marked as a trial. A
            // VIP without a subscription is "free".
            const bool paying = vip->hasSubscription && vip->subscriptionState == "active";
            const bool trial = vip->hasSubscription && vip->subscriptionIsTrial;
            data.set("VIPType", paying ? "paying" : trial ? "trial" : "free");
        } else {
            data.set("VIPType", Value());
        }
        // The remaining time is divided by 60, so an end 7200 after the server time gives 120. A
        // player who is not a VIP, or a VIP without an end date, gives -1.
        data.set("VIPDuration", isVip && vip->endDate ? truncToInt32((*vip->endDate - TimeUtil::serverTime()) / 60, -1)
                                                      : -1);
    }
    if (const auto dailyBonus = user ? user->getDailyBonus() : std::nullopt) {
        data.set("dailyBonusDayIndex", dailyBonus->currentDayIndex);
        // Seven days make a week, with both indexes starting at 0: day index 14 gives week index
        // 2.
        data.set("dailyBonusWeekIndex", dailyBonus->currentDayIndex / 7);
        data.set("dailyBonusMonthIndex", dailyBonus->currentMonthIndex);
    }
    // A birth year of 0 means there is no answer to send, and the key is left out, as askedGender
    // is when empty.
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
    // A missing source is sent as the text of UNKNOWN, so pvpSource is present in every attempt.
    const std::string source = pvpSource.value_or(PvpSourceTracking::UNKNOWN).toString();
    const std::string trackingId = sendableTrackingId(pvpTrackingId);
    Value data = Value::object();
    data.set("pvpCreationStatus", pvpCreationStatus);
    data.set("pvpSource", source);
    data.set("pvpTrackingId", trackingId);
    if (pvpStatus) {
        addsPvpStatusTracking(data, *pvpStatus, getGameId());
        // Set again because addsPvpStatusTracking has just replaced both with the status's own
        // values. Without these lines the caller's source would be lost, and the tracking id sent
        // would be one that has not passed sendableTrackingId.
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
    // The id, name and experience all come from the playlist, so without one no event is sent.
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
    // The page name travels as "location" in this event, not under the "pageName" key used by the
    // page events.
    data.set("location", pageName);
    data.set("playlistId", playlistId);
    track("discoverPlaylist", data);
}

// The match is exact and case-sensitive: "Sales" is returned as it is, while "sales", an empty
// text or an unlisted section gives "Recommendations".
std::string TrackerController::getDiscoverySourceFromSectionId(std::string_view sectionId) {
    for (std::string_view known : {"NewReleases", "Rereleases", "Decades", "Categories", "Sales"})
        if (sectionId == known) return std::string(sectionId);
    return "Recommendations";
}

}  // namespace qx

// The session controller's refresh and processing: the player's update asked for, and the server's
// player, challenge and configuration data taken in.

#include "server/SessionController.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "pvp/PvPStatus.h"
#include "server/AccountService.h"
#include "server/IBestMatchesClockUIManager.h"
#include "server/IChatContactsProcessor.h"
#include "server/IChatController.h"
#include "server/IDeepLinkingController.h"
#include "server/IDeviceConsentManager.h"
#include "server/IExperimentManager.h"
#include "server/IFacebookUserService.h"
#include "server/IGameHost.h"
#include "server/IGlobalPackController.h"
#include "server/IInterstitialController.h"
#include "server/IMusicShopController.h"
#include "server/IPowerupPackController.h"
#include "server/IPvPController.h"
#include "server/IQuizController.h"
#include "server/IVipTimeUIManager.h"
#include "server/IWeeklyTournamentController.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/ServerError.h"
#include "server/SessionControllerHelpers.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCounterController.h"
#include "server/UserStatusService.h"
#include "server/VonoReminder.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

using session_helpers::deviceSeconds;

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Null stays apart from empty text: tryStartingChallengeFromDeepLink starts nothing for a missing
// opponentId, but would look an empty one up.
std::optional<std::string> textOrNone(const Value& value) {
    if (value.isNull()) return std::nullopt;
    return value.toText();
}

}  // namespace

// Fetches the player's data when a refresh is due and returns a future that settles once the reply
// has been processed; when none is due it is completed at once and nothing is fetched. Each
// callback that uses the controller carries a lifetime guard, because the reply can arrive after
// the controller is gone.
FuturePtr SessionController::getUpdateOfAuthenticatedUser() {
    SessionProxy& session = SessionProxy::instance();
    // The check uses up the refresh-next-time mark, so it is made once per call. It is also false
    // while a refresh runs, so a second caller gets a completed future, not the running one;
    // waitForRefreshToComplete serves to wait for that.
    if (!session.needSessionRefresh()) return Future::completed();
    const double now = deviceSeconds();
    const double weeklyReset = IWeeklyTournamentController::installed()
                                   ? IWeeklyTournamentController::installed()->weeklyScoreResetTimestamp()
                                   : 0;
    // Zero asks for everything; any other value asks for what changed since that time. A passed
    // daily bonus or weekly reset forces zero. With now 7000 and a last refresh at 5000, a bonus
    // time of 6000 gives 0, while a bonus time of 8000 and no weekly reset gives 5000. A time of 0
    // means unknown and forces nothing.
    double since = 0;
    if ((session.dailyBonusTimestamp > 0 && session.dailyBonusTimestamp < now) || (weeklyReset > 0 && weeklyReset < now))
        since = 0;
    else if (session.lastRefreshTimestamp() > 0)
        since = session.lastRefreshTimestamp();
    // Set before the fetch, so that needSessionRefresh refuses another refresh while this one is
    // under way.
    session.startRefreshInProgress();
    // The reply is processed inside the future's chain, so a reply that is refused there turns
    // into a failure and reaches onError like a failed call.
    FuturePtr processed = fetchQuavixUserData(since)->refine([this, guard = _lifetime.guard()](const Value& data) {
        return guard.expired() ? ended() : processedOrFailed(data);
    });
    processed->onSuccess([this, guard = _lifetime.guard()] {
        if (guard.expired()) return;
        onSessionStarted();
        onUserDataUpdatedFromServer();
        displaySpecialEventIfNecessary();
    });
    // Clearing the last refresh time comes with leaving outdated-data mode, so the next attempt is
    // due at once and asks for everything. That is done before the error handlers run.
    processed->onError([this, guard = _lifetime.guard()](const Value& error) {
        if (guard.expired()) return;
        SessionProxy::instance().stopUsingOutdatedData();
        handleGenericError(error);
        handleUnknownUserError(error);
    });
    // This callback uses nothing of the controller and so needs no guard: the in-progress flag is
    // lifted even if the controller has ended. The exists() test keeps instance() from making a
    // new proxy just for that.
    processed->onResult([] {
        if (SessionProxy::exists()) SessionProxy::instance().stopRefreshInProgress();
    });
    return processed;
}

// Runs when the controller may already be gone, so it must not touch any member.
Either SessionController::ended() {
    return Left(Value(std::make_shared<ServerError>(std::nullopt, Value("the session controller has ended"))));
}

// Null from processVonoSdkData is the sign of a refused reply; otherwise the value is the reply
// itself, handed on as the result.
Either SessionController::processedOrFailed(const Value& data) {
    const Value processed = processVonoSdkData(data);
    if (!processed.isNull()) return Right(processed);
    // As an unreadable reply fails: no error type of the server's, so nobody is signed out.
    return Left(Value(std::make_shared<ServerError>(std::nullopt, Value("the player data cannot be processed"))));
}

// Takes in the shared data first (profiles, chat contacts, reminders), then passes the reply on to
// processQuavixUserData for the player, the challenges and the configuration. Both required keys
// are tested before the first change, because a missing pvp found later would leave profiles and
// player already updated. Returns the reply, or null when it is refused.
Value SessionController::processVonoSdkData(const Value& data) {
    // A reply that cannot be processed whole changes nothing.
    if (!data.has("user")) return refuseReply("data.user does not exist");
    if (!data.has("pvp")) return refuseReply("data.pvp does not exist");
    Store& store = Vono::store();
    const bool hasReminders = data.has("pendingReminders");
    // Flagging has to come before the reminders are read in, and takeOut after it. Both hang on
    // hasReminders, so a reply without that key leaves the stored reminders alone, while an empty
    // set still goes through both steps.
    if (hasReminders) store.flagGarbage(std::type_index(typeid(VonoReminder)));
    if (const Value& users = data.get("users"); users.isList()) {
        for (const Value& profile : *users.asList()) ProfileService::instance().processProfileData(profile);
    } else if (users.isObject()) {
        // In the object form the key is the player's id and is written into the profile over any
        // userId it carries: {"42": {"name": "A"}} is processed as a profile with userId "42".
        // Entries that are not objects are skipped.
        for (const std::string& id : users.keys()) {
            Value profile = users.get(id);
            if (!profile.isObject()) continue;
            profile.set("userId", id);
            ProfileService::instance().processProfileData(profile);
        }
    }
    if (const Value& contacts = data.get("contacts"); contacts.isList())
        if (IChatContactsProcessor* chat = IChatContactsProcessor::installed())
            for (const Value& contact : *contacts.asList()) chat->processContact(contact);
    if (hasReminders) {
        const Value& reminders = data.get("pendingReminders");
        // The account service is asked for just when there is a reminder to hand to it.
        AccountService* account = reminders.empty() ? nullptr : Vono::accountService();
        for (const std::string& id : reminders.keys()) {
            Value reminder = reminders.get(id);
            if (!reminder.isObject()) continue;
            // Unlike the profiles above, an id the reminder already carries wins over its key.
            if (!reminder.has("id")) reminder.set("id", id);
            if (account) account->processReminderData(vono_sdk, reminder);
        }
    }
    // Dispatched for each accepted reply, with or without reminders, and before anything is taken
    // out.
    store.willTakeOut.dispatch();
    if (hasReminders) store.takeOut(std::type_index(typeid(VonoReminder)));
    return processQuavixUserData(data);
}

// Logs the reason and returns the null that callers pass up as a refusal, which processedOrFailed
// turns into a failure.
Value SessionController::refuseReply(const std::string& message) {
    Logger::customError(ErrorType::ERROR_GAME_STATE_PROCESS_USER_DATA, message);
    return Value();
}

// Applies the player, then goes on to the challenges. The keys are tested again so that the method
// keeps the same rule when called without processVonoSdkData before it.
Value SessionController::processQuavixUserData(const Value& data) {
    if (!data.has("user")) return refuseReply("data.user does not exist");
    if (!data.has("pvp")) return refuseReply("data.pvp does not exist");
    SessionProxy& session = SessionProxy::instance();
    // Must run before the challenge list is taken in: updatePvps uses the player's id and the
    // showRecentPvpFirst setting.
    session.updateUser(data.get("user"));
    const std::shared_ptr<User>& user = session.currentUser();
    Logger::debug("[SessionController.processQuavixUserData]",
                  Vono::environment() + ", " + session.getUserId().value_or("") + ", " + (user ? user->getEmail() : std::string()));
    NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    if (registry && registry->pushNotificationManager()) registry->pushNotificationManager()->updateTrackingInfoForPushNotif();
    return processQuavixPvpsData(data);
}

// Takes in the challenge list, then the configuration, then the times, and reports the session
// last. The challenge list is in place before updateUserConfig handles a startChallenge entry.
Value SessionController::processQuavixPvpsData(const Value& data) {
    if (!data.has("pvp")) return refuseReply("data.pvp does not exist");
    UserCounterController::instance().initializeCounters();
    if (IInterstitialController* interstitials = IInterstitialController::installed()) interstitials->onVipStatusChange();
    UserStatusService::onQuavixUserDataUpdated();
    SessionProxy& session = SessionProxy::instance();
    updatePvps(session.getUserId().value_or(""), data.get("pvp"));
    updateUserConfig(data);
    NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    if (registry && registry->adManager()) registry->adManager()->setupUserInfo();
    if (registry && registry->pushNotificationManager())
        if (IQuizController* quiz = IQuizController::installed())
            registry->pushNotificationManager()->setBadgeNumberValue(quiz->getPendingChallengeNumber());
    // Each time is stored just when the reply has it, so a partial reply keeps the old values. The
    // server's time becomes the starting point of the next fetch: after a serverTimestamp of 5000
    // the next request can ask for changes since 5000.
    if (data.has("dailySpinTimestamp")) session.dailyBonusTimestamp = data.get("dailySpinTimestamp").toNumber();
    if (data.has("serverTimestamp")) session.setLastRefreshTimestamp(data.get("serverTimestamp").toNumber());
    if (data.has("lastPurchaseTimestamp")) session.getUser()->setLastPurchaseTimestamp(data.get("lastPurchaseTimestamp").toNumber());
    // A new user is reported until trackQuavixSession has set _newUserTracked. With no tracker the
    // flag stays false, so the next reply tries again.
    trackQuavixSession(ProfileService::newUserReceivedThisAppSession() && !_newUserTracked, data.get("isNewPlayer").toBool());
    Logger::info("processQuavixPvpsData-SUCCESS");
    return data;
}

// Builds a status for each raw entry, drops those not shown to this player, sorts the rest and
// installs them in the session, then requests the opponents' profiles that are missing. A value
// that is not a list installs an empty challenge list.
void SessionController::updatePvps(const std::string& userId, const Value& rawPvpStatusArray) {
    const double now = deviceSeconds();
    IPvPController* pvpController = IPvPController::installed();
    IChatController* chat = IChatController::installed();
    const Value nudged = chat ? chat->nudgedFriends() : Value();
    std::vector<PvPStatusPtr> kept;
    std::vector<std::string> opponentIds;
    if (const Value::List* entries = rawPvpStatusArray.asList()) {
        kept.reserve(entries->size());
        opponentIds.reserve(entries->size());
        for (const Value& raw : *entries) {
            auto status = std::make_shared<PvPStatus>();
            status->initWithObject(raw);
            // Deletions are looked up by opponent id, or by challenge id when the entry has no
            // opponent.
            const std::string& key = status->getOpponentId().empty() ? status->getPvpId() : status->getOpponentId();
            if (pvpController) {
                auto& deleted = pvpController->deletedPvps();
                if (auto it = deleted.find(key); it != deleted.end()) {
                    // A deletion made on this device holds for DELETION_WINDOW_SECONDS: within it
                    // the entry is marked as deleted by this player, whatever the server sent. One
                    // noted at 1000 is forgotten once now is past 1000 plus the window, and the
                    // server's state then stands.
                    if (now - it->second > DELETION_WINDOW_SECONDS)
                        deleted.erase(it);
                    else
                        status->setDeleterId(userId);
                }
            }
            // Has to follow the deletion check, which may just have set the deleter this test is
            // to see.
            if (status->isShownToUser(userId)) {
                if (!status->getOpponentId().empty())
                    if (const Value& nudgeTime = nudged.get(status->getOpponentId()); nudgeTime.isNumber())
                        status->updateLastNotification(nudgeTime.toNumber());
                kept.push_back(status);
            }
            // Collected outside the test above, so opponents of challenges that are not shown have
            // their profiles requested too.
            if (!status->getOpponentId().empty()) opponentIds.push_back(status->getOpponentId());
        }
    }
    SessionProxy& session = SessionProxy::instance();
    const std::shared_ptr<User>& user = session.currentUser();
    // Without a player there is no setting to read, and recent challenges come first.
    const bool recentFirst = !user || user->getLocalSettings().showRecentPvpFirst;
    auto order = recentFirst ? &PvPStatus::sortOnPriority : &PvPStatus::sortOnPriorityReversed;
    // A negative result puts a before b. The stable sort leaves entries of equal priority in the
    // server's order.
    std::stable_sort(kept.begin(), kept.end(), [order](const PvPStatusPtr& a, const PvPStatusPtr& b) { return order(*a, *b) < 0; });
    Value::List list;
    list.reserve(kept.size());
    // The pointers are moved out, so kept must not be read after this loop.
    for (PvPStatusPtr& status : kept) list.emplace_back(std::move(status));
    // The proxy compares each entry with the round this device knew, so an entry can come out of
    // this call with a different quiz than the server sent.
    session.setPvpStatusArray(Value::list(std::move(list)));
    // Profiles already asked for come with their own reply.
    ProfileService& profiles = ProfileService::instance();
    std::vector<std::string> missing = profiles.getMissingUserDataIds(opponentIds);
    // Without this, a second reply arriving before the first profiles would request the same ones
    // again.
    std::erase_if(missing, [&profiles](const std::string& id) { return profiles.isProfileRequested(id); });
    if (!missing.empty()) profiles.getProfiles(missing);
}

// Hands each part of the reply to its receiver. Most parts need both their key in the reply and an
// installed receiver; otherwise they are passed over without an error.
void SessionController::updateUserConfig(const Value& data) {
    if (data.has("experiments"))
        if (IExperimentManager* experiments = IExperimentManager::installed())
            experiments->processFullExperimentsData(data.get("experiments"));
    if (data.has("config")) SessionProxy::instance().updateUserConfig(data.get("config"));
    if (data.has("weeklyResetTimestamp"))
        if (IWeeklyTournamentController* weekly = IWeeklyTournamentController::installed())
            weekly->setWeeklyScoreResetTimestamp(data.get("weeklyResetTimestamp").toInt());
    if (data.has("bestMatchesDate"))
        if (IBestMatchesClockUIManager* clock = IBestMatchesClockUIManager::installed())
            clock->initClock(data.get("bestMatchesDate").toNumber());
    if (data.has("quizToCreate"))
        if (IQuizController* quiz = IQuizController::installed())
            quiz->setRemainingGamesUserCanCreate(static_cast<int>(data.get("quizToCreate").toInt()));
    IGameHost* host = IGameHost::installed();
    if (data.has("showYoutubeVideo") && host) host->processYouTubePermalink(data.get("showYoutubeVideo").toText());
    if (data.has("showBonus") && host)
        host->showBonusPopUp(data.get("showBonus").toText(), static_cast<int>(data.get("bonusAmount").toInt()));
    // Just opponentId is required. A missing userId becomes none, which the ownership check in
    // tryStartingChallengeFromDeepLink lets through.
    if (const Value& start = data.get("startChallenge"); start.has("opponentId"))
        tryStartingChallengeFromDeepLink(textOrNone(start.get("userId")), textOrNone(start.get("opponentId")));
    // The two packs are passed on without testing for their keys, so their controllers hear of
    // each reply, including one that has no pack.
    if (IGlobalPackController* global = IGlobalPackController::installed()) global->updatePack(data.get("globalPack"));
    if (IPowerupPackController* powerups = IPowerupPackController::installed()) powerups->updatePack(data.get("powerupPack"));
}

// Looks up the challenge a link names and starts it if it is the player's turn. Returns false when
// the screen cannot be shown, the link is for another player, the turn is not the player's, or a
// prefixed id matches no challenge. True does not prove that a game started: it is also returned
// with no opponent or no quiz controller.
bool SessionController::tryStartingChallengeFromDeepLink(const std::optional<std::string>& userId,
                                                         const std::optional<std::string>& opponentId) {
    IGameHost* host = IGameHost::installed();
    if (!host || !host->canDisplayReferralScreen()) return false;
    // A missing or empty user id fits any player. A named one must equal the session's, so it is
    // refused when the session has no id yet.
    if (userId && !userId->empty() && userId != SessionProxy::instance().getUserId()) return false;
    bool taken = true;
    if (opponentId) {
        const std::string& id = *opponentId;
        Logger::warn("start challenge from deep link", "opponentId = " + id);
        IPvPController* pvp = IPvPController::installed();
        static constexpr std::string_view QUAVIX_PREFIX = "quavixId_";
        static constexpr std::string_view FACEBOOK_PREFIX = "facebookId_";
        PvPStatusPtr status;
        std::string startId;
        bool prefixed = true;
        // A prefix counts only at the start of the id.
        if (startsWith(id, QUAVIX_PREFIX)) {
            // Cuts the nine characters of the prefix: "quavixId_42" is looked up and started as
            // "42".
            startId = id.substr(QUAVIX_PREFIX.size());
            status = pvp ? pvp->getPvpStatus(startId) : nullptr;
        } else if (startsWith(id, FACEBOOK_PREFIX)) {
            status = pvp ? pvp->getPvPStatusFromFacebookId(id.substr(FACEBOOK_PREFIX.size())) : nullptr;
            // A challenge is started by opponent id, not by Facebook id, so for "facebookId_77"
            // the id to start with comes from the status found for "77".
            if (status) startId = status->getOpponentId();
        } else {
            prefixed = false;
            startId = id;
            status = pvp ? pvp->getPvpStatus(id) : nullptr;
            // Logged for diagnosis; the outcome is decided by the tests below.
            if (!status || !status->getIsUserTurn()) Logger::warn("v3 client didn't get quavix id in challenge deeplink");
        }
        if (!status) {
            // An unknown challenge makes the result false for a prefixed id. A bare id leaves it
            // true, with nothing started.
            if (prefixed) {
                taken = false;
                Logger::warn("couldnt find pvp status from deep link, opponentId = " + id);
            }
        } else if (!status->getIsUserTurn()) {
            taken = false;
            Logger::warn("not user turn, opponentId = " + id);
        } else if (IQuizController* quiz = IQuizController::installed()) {
            quiz->playChallengeWithUserId(startId);
        }
    }
    Logger::warn(std::string("linkProcess = ") + (taken ? "true" : "false"));
    return taken;
}

// Reports a session for each processed reply; the player's id, age and gender are set on the first
// call that finds a tracker. Without a tracker it returns before clearing _analyticsFirstTime, so
// that step is still to come.
void SessionController::trackQuavixSession(bool isNewUser, bool isNewPlayer) {
    TrackerController* tracker = TrackerController::instance();
    if (!tracker) return;
    if (_analyticsFirstTime) {
        _analyticsFirstTime = false;
        tracker->setLegacyUserId(SessionProxy::instance().getUserId().value_or(""));
        if (MyProfileSummaryPtr me = ProfileService::me(); me && me->birthdate()) {
            const std::string& birthdate = *me->birthdate();
            // Two dashes are taken as the sign of a full date with the year in front; other forms
            // set no age or gender.
            if (std::count(birthdate.begin(), birthdate.end(), '-') == 2) {
                const std::time_t seconds = static_cast<std::time_t>(deviceSeconds());
                std::tm date{};
                gmtime_r(&seconds, &date);
                const int birthYear = static_cast<int>(Value(birthdate.substr(0, birthdate.find('-'))).toInt());
                // The age is the difference of calendar years in UTC, with month and day left out:
                // in 2024, "1990-05-20" gives 124 + 1900 - 1990 = 34. tm_year counts from 1900.
                tracker->setLegacyUserInfo(date.tm_year + 1900 - birthYear, me->gender().value_or(""));
            }
        }
    }
    tracker->startQuavixSession();
    if (isNewUser) {
        tracker->newUserInventoryGrantedTransaction();
        _newUserTracked = true;
    }
    if (isNewPlayer) tracker->returningUserInventoryGrantedTransaction("log in", "pair");
}

// Follows each successful refresh, not just the first, so its steps have to bear repeating.
// Services that are not installed are skipped.
void SessionController::onSessionStarted() {
    if (UserStatusService::getShouldFetchCountryCode())
        if (IDeviceConsentManager* consent = IDeviceConsentManager::installed()) consent->getLocation();
    if (IDeepLinkingController* links = IDeepLinkingController::installed()) links->tryConsumePendingLocalLink();
    if (IPvPController* pvp = IPvPController::installed()) pvp->fetchAndProcessBestMatchesDetails();
    if (IMusicShopController* catalogue = IMusicShopController::installed()) catalogue->preFetchPlaylistsCatalog();
    if (ProfileService::me())
        if (IGameHost* host = IGameHost::installed()) host->clearFacebookRequests();
    userDataUpdated.dispatch();
    if (IFacebookUserService* friends = facebookUserService()) friends->refreshFriendsList();
}

// The test keeps instance() from making a proxy here. getUser makes a player when there is none,
// so listeners are not handed null.
void SessionController::onUserDataUpdatedFromServer() {
    if (!SessionProxy::exists()) return;
    userDataUpdatedFromServer.dispatch(SessionProxy::instance().getUser());
}

// Sets the VIP clock from the own profile. Without VIP data it returns early, and the clock keeps
// what it showed.
void SessionController::onMeUpdated(const std::shared_ptr<MyProfileSummary>& me) {
    if (!me || !me->vip()) return;
    IVipTimeUIManager* clock = IVipTimeUIManager::installed();
    if (!clock) return;
    const VipDataPtr& vip = me->vip();
    const VipSubscriptionPtr& subscription = vip->subscription();
    // Renewal needs both a next billing date and the active state. The constant is wrapped in an
    // optional so that a missing state compares as unequal: an active subscription without a
    // billing date, or a dated one without a state, counts as ending.
    const bool renews = subscription && subscription->nextBillDate() &&
                        subscription->state() == std::optional<std::string>(VipSubscription::STATE_ACTIVE);
    clock->initClock(vip->endTimestamp(), renews);
}

}  // namespace qx

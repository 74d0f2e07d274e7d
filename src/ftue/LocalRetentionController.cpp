/*
 * Keeps the phone's local reminders in step with the player's session: sign-up reminders before
 * the first login, daily-bonus and party reminders after it. A stored state string steers the
 * first part: writeState saves a new value, and scheduleUpdate compares it with the previous one
 * to schedule or cancel. Signals from login, parties and the daily bonus are heard on _lifetime,
 * while listeners tied to one player sit on _playerLifetime, ended at logout or when another
 * player object is watched.
 */
#include "ftue/LocalRetentionController.h"

#include "app/GameServiceFactories.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/INativeApplication.h"
#include "core/native/INativeMusic.h"
#include "core/native/IPushNotificationManager.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/PushNotificationCategory.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/util/TimeUtil.h"
#include "core/util/Translations.h"
#include "dailyBonus/DailyBonus.h"
#include "dailyBonus/DailyBonusItem.h"
#include "party/logic/PartySummary.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "server/IDailyBonusController.h"
#include "server/IPartyService.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserSettings.h"

namespace qx {

namespace {

constexpr const char* TRACE = "[LocalRetentionController]";

// A static inside a function is built on first use, so the holder is there for whichever caller
// comes first, even during static initialization.
std::unique_ptr<LocalRetentionController>& current() {
    static std::unique_ptr<LocalRetentionController> c;
    return c;
}

const InstanceResets::Registration localRetentionControllerResetRegistration(InstanceResets::Game, &LocalRetentionController::resetInstance);

// The game makes the one instance (a process-wide one: the game keeps nothing).
const bool localRetentionControllerRegistered [[maybe_unused]] =
    GameServiceFactories::registerFactory("localRetentionController", [](Game&) {
        LocalRetentionController::instance();
        return GameServiceFactories::Made{};
    });

// Prefers the SDK's storage and falls back to the native registry's. Null when neither exists, so
// callers test it on each use.
std::shared_ptr<IStorageManager> storage() {
    if (const auto& s = Vono::storage()) return s;
    const auto registry = NativeServiceRegistry::instance();
    return registry ? registry->storage() : nullptr;
}

// A borrowed pointer, null without a registry or manager. It is fetched again for each use and not
// kept.
IPushNotificationManager* notifications() {
    const auto registry = NativeServiceRegistry::instance();
    return registry ? registry->pushNotificationManager().get() : nullptr;
}

std::shared_ptr<User> player() { return SessionProxy::instance().currentUser(); }

// The sign-up reminders: delay in seconds and message key.
struct SignupReminder {
    std::int64_t delay;
    const char* message;
};
constexpr SignupReminder SIGNUP_REMINDERS[] = {{600, "LOCAL_NOTIF_SIGNUP_10_MIN"},
                                               {86400, "LOCAL_NOTIF_SIGNUP_1_DAY"},
                                               {259200, "LOCAL_NOTIF_SIGNUP_3_DAY"},
                                               {604800, "LOCAL_NOTIF_SIGNUP_7_DAY"}};

// The first reminder has the bare id, the later ones get their index appended: 0 gives the id
// alone, 3 gives the id followed by "3". Scheduling and cancelling both build their keys here; a
// reminder can only be cancelled under the key it was sent with.
std::string signupKey(std::size_t n) {
    return std::string(LocalRetentionController::NOTIF_ID_SIGNUP) + (n == 0 ? "" : std::to_string(n));
}

// Seconds counted from the next reward's timestamp, not from now: 3 hours for the ready reminder
// and 17 hours for the expiry one.
constexpr std::int64_t BONUS_READY_DELAY = 10800;
constexpr std::int64_t BONUS_EXPIRY_DELAY = 61200;

}  // namespace

// After resetInstance the next call makes a new controller, which subscribes to everything again.
LocalRetentionController& LocalRetentionController::instance() {
    if (!current()) current() = std::make_unique<LocalRetentionController>();
    return *current();
}

void LocalRetentionController::resetInstance() { current().reset(); }

LocalRetentionController::LocalRetentionController() {
    // This future and the loggedIn signal below both lead to onLoggedIn, so it can run more than
    // once for the same player.
    ProfileService::instance().onGotMe()->onSuccess([this, guard = _lifetime.guard()] {
        if (!guard.expired()) onLoggedIn();
    });
    MobileAuthController& auth = MobileAuthController::instance();
    auth.loggedIn.add([this](const MyProfileSummaryPtr&) { onLoggedIn(); }, _lifetime);
    auth.loggingOut.add([this] { onLoggingOut(); }, _lifetime);
    Vono::store().removed<PartySummary>().add(
        [this](const VonoModelPtr& summary) {
            if (summary) cancelProgressReminders(summary->id());
        },
        _lifetime);
    // The session may hold a different User object after an update, so the watch is renewed before
    // the state is looked at. Passing no previous state means "no transition": only the sign-up
    // reminders can follow from it.
    SessionController::instance().userDataUpdated.add(
        [this] {
            watchPlayer();
            scheduleUpdate(std::nullopt);
        },
        _lifetime);
    // The service and each of its signals may be absent; whatever is missing is skipped and the
    // rest still works.
    if (IPartyService* parties = IPartyService::installed()) {
        if (Signal<>* summaries = parties->partySummariesUpdatedSignal())
            summaries->add([this] { rebuildPartyNotifications(); }, _lifetime);
        if (Signal<>* updated = parties->partiesUpdatedSignal())
            updated->add([this] { rebuildPartyNotifications(); }, _lifetime);
        if (auto* finished = parties->partyRoundFinishedSignal())
            finished->add([this](const std::shared_ptr<Party>& party) { onPartyRoundFinished(party); }, _lifetime);
    }
    if (const auto registry = NativeServiceRegistry::instance(); registry && registry->nativeApplicationManager())
        registry->nativeApplicationManager()->onDeactivate().add([this](const EventPtr&) { onDeactivate(); }, _lifetime);
    // The player accepted a newer calendar; a player being made is not the session's player yet,
    // so the reminders follow on the next turn of the loop.
    User::dailyBonusAccepted().add(
        [this] { Loop::current().callLater(0, [this] { updateDailyBonusNotifications(); }, _lifetime); }, _lifetime);
}

LocalRetentionController::~LocalRetentionController() = default;

// No storage, no entry and an empty entry all read as UNKNOWN, so callers need not tell them
// apart.
std::string LocalRetentionController::state() const {
    const auto store = storage();
    const std::optional<std::string> stored = store && store->exists(STATE_KEY) ? store->loadText(STATE_KEY) : std::nullopt;
    return stored && !stored->empty() ? *stored : std::string(UNKNOWN);
}

void LocalRetentionController::writeState(const std::string& newState) {
    // Read before the store below overwrites it; scheduleUpdate needs both ends of the transition.
    const std::string previous = state();
    if (const auto store = storage()) store->storeText(STATE_KEY, newState);
    scheduleUpdate(previous);
}

// Acts on three cases: no previous state with UNKNOWN stored schedules the sign-up reminders,
// NEW_USER to LOGGED_IN cancels them, and LOGGED_IN to LOGGED_OUT cancels the daily party
// reminders. Other pairs, such as LOGGED_IN to LOGGED_IN, change nothing.
void LocalRetentionController::scheduleUpdate(const std::optional<std::string>& previous) {
    const std::string stored = state();
    IPushNotificationManager* push = notifications();
    if (!previous && stored == UNKNOWN) {
        Logger::info("Schedule signup retention");
        const std::int64_t now = TimeUtil::getCurrentTimestampInSeconds();
        if (push) {
            for (std::size_t n = 0; n < std::size(SIGNUP_REMINDERS); ++n)
                push->sendLocalNotification(Translations::getText(SIGNUP_REMINDERS[n].message),
                                            now + SIGNUP_REMINDERS[n].delay, signupKey(n), 0, std::nullopt, std::nullopt,
                                            PushNotificationCategory::CATEGORY_SIGNUP,
                                            PushNotificationCategory::CATEGORY_SPECIAL_EVENTS);
        }
        // Keeps later updates from scheduling the reminders again. It calls back into
        // scheduleUpdate, now with UNKNOWN as the previous state; the first case needs no previous
        // state at all, so the recursion ends there.
        writeState(NEW_USER);
    } else if (stored == LOGGED_IN) {
        // An empty previous state compares unequal to NEW_USER, so a plain update while logged in
        // cancels nothing.
        if (previous == NEW_USER) {
            Logger::info("Cancel signup retention");
            if (push)
                for (std::size_t n = 0; n < std::size(SIGNUP_REMINDERS); ++n) push->cancelLocalNotification(signupKey(n));
        }
    } else if (previous == LOGGED_IN && stored == LOGGED_OUT) {
        cancelDailyPartyRetention();
    }
}

void LocalRetentionController::watchPlayer() {
    const std::shared_ptr<User> user = player();
    // Compares objects, not player ids: a reloaded User for the same player counts as new, since
    // the listener hangs on the object's own signal. If the watched one has been destroyed, lock()
    // gives null and the current one is taken on.
    if (!user || user == _watchedPlayer.lock()) return;
    _playerLifetime.end();
    _watchedPlayer = user;
    user->partyNotificationsChanged.add([this] { rebuildPartyNotifications(); }, _playerLifetime);
}

void LocalRetentionController::onLoggedIn() {
    writeState(LOGGED_IN);
    // The recorded ids have to be in memory before cancelPartyNotifs below, which cancels only the
    // ids it finds there; the rebuild then starts from an empty list.
    if (const auto store = storage(); store && store->exists(PARTY_RECORD)) loadPartyNotificationIds();
    // Makes watchPlayer treat the current player as new even when the object is the same. It then
    // ends _playerLifetime, so a repeated login does not add the bonus listener below a second
    // time.
    _watchedPlayer.reset();
    watchPlayer();
    if (IDailyBonusController* bonus = IDailyBonusController::installed())
        if (auto* collected = bonus->dailyBonusCollectedSignal())
            collected->add([this](const std::shared_ptr<DailyBonus>& claimed) { scheduleDailyBonus(claimed, false); },
                           _playerLifetime);
    // Prefetched for the music service; the answer is not needed here.
    if (const auto registry = NativeServiceRegistry::instance(); registry && registry->appleMusicManager())
        registry->appleMusicManager()->getDeveloperToken();
    cancelPartyNotifs();
    scheduleUpdate(std::nullopt);
    rebuildPartyNotifications();
}

void LocalRetentionController::onLoggingOut() {
    // The old player's listeners end first, so none of them can react to the steps that follow.
    _playerLifetime.end();
    _watchedPlayer.reset();
    writeState(LOGGED_OUT);
    _partyNotificationIds.clear();
    if (const auto store = storage(); store && store->exists(PARTY_RECORD) && !store->remove(PARTY_RECORD))
        Logger::warn(TRACE, "the party record could not be deleted");
}

void LocalRetentionController::onDeactivate() {
    // Only a player who has not logged in yet gets the badge when leaving the app.
    if (state() != NEW_USER) return;
    if (IPushNotificationManager* push = notifications()) push->setBadgeNumberValue(1);
}

// Returns whether there were ids to drop. The emptied list is saved as well, or the next login
// would load the old ids again.
bool LocalRetentionController::cancelPartyNotifs() {
    if (_partyNotificationIds.empty()) return false;
    if (IPushNotificationManager* push = notifications())
        for (const std::string& id : _partyNotificationIds) push->cancelLocalNotification(id);
    _partyNotificationIds.clear();
    savePartyNotificationIds();
    return true;
}

void LocalRetentionController::cancelDailyPartyRetention() {
    Logger::info("Cancel daily spin retention");
    IPushNotificationManager* push = notifications();
    if (!push) return;
    // These reminders are numbered 0 to 3, and here the first one carries its number too, unlike
    // the sign-up keys.
    for (int n = 0; n < 4; ++n) push->cancelLocalNotification(NOTIF_ID_DAILY_PARTY + std::to_string(n));
}

void LocalRetentionController::cancelDailyBonusNotifications() {
    IPushNotificationManager* push = notifications();
    if (!push) return;
    push->cancelLocalNotification(NOTIF_ID_BONUS);
    push->cancelLocalNotification(NOTIF_ID_BONUS_WILL_EXPIRE);
}

void LocalRetentionController::updateDailyBonusNotifications() {
    // Cancelled up front, so a player without a calendar, or with the category switched off, is
    // left with no bonus reminders.
    cancelDailyBonusNotifications();
    const std::shared_ptr<User> user = player();
    if (user && user->getDailyBonus()) scheduleDailyBonus(user->getDailyBonus(), false);
}

// Works with two calendars: bonus gives the times and the day, while the player's own calendar
// decides whether reminders are due and supplies the icon. refetched is true only on the call made
// after a fetch and stops a second one. _completeCalendarDropped does the same across separate
// calls, such as the one that follows an accepted calendar, which arrives with refetched false.
void LocalRetentionController::scheduleDailyBonus(const std::shared_ptr<DailyBonus>& bonus, bool refetched) {
    if (!bonus) {
        Logger::customError(ErrorType::ERROR_DAILY_BONUS, "Daily bonus data missing in onDailyBonusCollected");
        return;
    }
    const std::shared_ptr<User> user = player();
    if (!user || !user->getLocalSettings().isDailyBonusCategoryEnabled()) return;
    const std::shared_ptr<DailyBonus> held = user->getDailyBonus();
    if (held && !held->calendar().empty() && held->currentDayIndex() == DailyBonus::DAYS_IN_MONTH) {
        // A calendar with every card given is dropped for the next month's, once: the calendar
        // the drop fetches schedules again, and a server that keeps answering a complete one
        // would otherwise be asked without end. A calendar without cards is kept (the daily-bonus
        // screen shows its countdown).
        if (_completeCalendarDropped) {
            Logger::warn(TRACE, "the daily-bonus calendar is still complete: the reminders are not scheduled");
            return;
        }
        _completeCalendarDropped = true;
        user->clearDailyBonus();
    } else if (held) {
        // An open calendar allows the next complete one to be dropped again, a month later for
        // example.
        _completeCalendarDropped = false;
    }
    // Read again instead of reusing held, because the calendar may just have been cleared above.
    const std::shared_ptr<DailyBonus> calendar = user->getDailyBonus();
    if (!calendar) {
        // One fetch per scheduling: a server that keeps answering a complete calendar (or none)
        // leaves the reminders unscheduled instead of fetching without end.
        IDailyBonusController* controller = IDailyBonusController::installed();
        if (refetched || !controller) {
            Logger::warn(TRACE, "no open daily-bonus calendar: the reminders are not scheduled");
            return;
        }
        // The answer itself is not used: the second pass reads the calendar from the player again
        // and keeps the bonus of the first call for the times. The guard covers a controller reset
        // during the fetch.
        controller->getOrFetchDailyBonusData()->onSuccess([this, bonus, guard = _lifetime.guard()] {
            if (!guard.expired()) scheduleDailyBonus(bonus, true);
        });
        return;
    }
    std::optional<std::string> icon;
    const auto& cards = calendar->calendar();
    if (!cards.empty()) {
        // The index can equal DAYS_IN_MONTH once the last card is given; the remainder then turns
        // it into 0, the first card. The check below covers a calendar with fewer cards, and
        // without a card or reward the reminder simply has no icon.
        const std::size_t at = static_cast<std::size_t>(bonus->currentDayIndex() % DailyBonus::DAYS_IN_MONTH);
        if (at < cards.size() && cards[at])
            if (const auto& reward = cards[at]->reward()) icon = DailyBonusItem::getPushNotificationIconPath(*reward);
    }
    // Old reminders go only after the checks above have passed; a return before this point leaves
    // pending ones as they are.
    cancelDailyBonusNotifications();
    IPushNotificationManager* push = notifications();
    if (!push) return;
    // With a next reward at 1000000, the ready reminder is due at 1010800 and the expiry one at
    // 1061200, 14 hours apart.
    const auto next = static_cast<std::int64_t>(bonus->nextRewardTimestamp());
    // The day shown counts from one: index 4 reads as day 5.
    push->sendLocalNotification(Translations::getText("DAILY_BONUS_CLAIM"), next + BONUS_READY_DELAY, NOTIF_ID_BONUS, 0,
                                std::nullopt, icon, PushNotificationCategory::CATEGORY_DAILY_BONUS,
                                PushNotificationCategory::CATEGORY_DAILY_BONUS,
                                Translations::getText("DAILY_BONUS_READY",
                                                      Value::object({{"day", bonus->currentDayIndex() + 1}})) +
                                    " \xF0\x9F\x8E\x81",
                                true);
    // Has an id of its own, so both reminders can be pending together;
    // cancelDailyBonusNotifications has to know each id used here.
    push->sendLocalNotification(Translations::getText("DAILY_BONUS_EXPIRE_MESSAGE"), next + BONUS_EXPIRY_DELAY,
                                NOTIF_ID_BONUS_WILL_EXPIRE, 0, std::nullopt, icon,
                                PushNotificationCategory::CATEGORY_DAILY_BONUS,
                                PushNotificationCategory::CATEGORY_DAILY_BONUS,
                                Translations::getText("DAILY_BONUS_EXPIRE_TITLE") + " \xE2\x9A\xA0\xEF\xB8\x8F", true);
}

}  // namespace qx

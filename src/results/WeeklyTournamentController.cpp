/*
 * Keeps the announced weekly reset time and, when it changes, retargets the countdown and
 * schedules a local reminder shortly after it. A factory registered during static initialisation
 * makes the controller, whose constructor publishes it both as the installed interface and through
 * instance().
 */
#include "results/WeeklyTournamentController.h"

#include <memory>
#include <string>

#include "app/GameServiceFactories.h"
#include "core/native/IPushNotificationManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/TimeUtil.h"
#include "core/util/Translations.h"
#include "platform/Random.h"
#include "ui/ClockUIManager.h"

namespace qx {
namespace {

// A function-local static is initialised on first use, so the pointer is ready whatever the order
// of static initialisation.
WeeklyTournamentController*& weeklyTournamentControllerCurrent() {
    static WeeklyTournamentController* controller = nullptr;
    return controller;
}

const bool weeklyTournamentControllerRegistered [[maybe_unused]] =
    GameServiceFactories::registerFactory("weeklyTournamentController", [](Game&) {
        GameServiceFactories::Made made;
        made.object = std::make_shared<WeeklyTournamentController>();
        return made;
    });

// U+1F4AA, flexed biceps.
constexpr const char* BICEPS = "\xF0\x9F\x92\xAA";

}  // namespace

WeeklyTournamentController::WeeklyTournamentController() {
    weeklyTournamentControllerCurrent() = this;
    IWeeklyTournamentController::install(this);
}

WeeklyTournamentController::~WeeklyTournamentController() {
    // Each pointer is cleared only while it still names this object, so destroying an older
    // controller leaves a newer one in place.
    if (IWeeklyTournamentController::installed() == this) IWeeklyTournamentController::install(nullptr);
    if (weeklyTournamentControllerCurrent() == this) weeklyTournamentControllerCurrent() = nullptr;
}

WeeklyTournamentController* WeeklyTournamentController::instance() { return weeklyTournamentControllerCurrent(); }

void WeeklyTournamentController::setWeeklyScoreResetTimestamp(std::int64_t value) {
    // Without this return, a repeated announcement would draw a new random time and move the
    // reminder.
    if (value == _weeklyScoreResetTimestamp) return;
    _weeklyScoreResetTimestamp = value;
    ClockUIManager::initClock(value);
    // A draw of 0.5 puts the reminder 300 s after the reset.
    const std::int64_t time = notificationTime(value, Random::current().nextDouble());
    auto registry = NativeServiceRegistry::instance();
    const auto& notifications = registry ? registry->pushNotificationManager() : nullptr;
    if (!notifications) return;
    notifications->sendLocalNotification(Translations::getText("WEEKLY_SCORE_RESET_NOTIFICATION"), time,
                                         LOCAL_NOTIF_ID, NOTIF_RECURRENCE, std::nullopt, std::nullopt,
                                         NOTIF_CATEGORY, NOTIF_CATEGORY,
                                         Translations::getText("WEEKLY_SCORE_RESET_NOTIFICATION_TITLE") + " " + BICEPS);
}

bool WeeklyTournamentController::hasReachedEndTournament() const {
    // The comparison is strict: during the reset second itself the tournament has not ended yet.
    return _weeklyScoreResetTimestamp != 0 && TimeUtil::getCurrentTimestampInSeconds() > _weeklyScoreResetTimestamp;
}

}  // namespace qx

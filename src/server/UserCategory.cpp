/*
 * Sorts the player into a lifecycle segment by testing server flags in a fixed order, where the
 * first match wins. Both public getters go through decide and differ only in whether the
 * onboarding flag is looked at first. Deciding can also write: the getter with that step may set
 * the veteran mark, the tracking one never does. The early mark is separate state that changes
 * only through updateIsEarly and resetInstance, so isEarly can lag behind the current category.
 */
#include "server/UserCategory.h"

#include "core/log/Logger.h"
#include "platform/InstanceResets.h"
#include "server/IGameHost.h"
#include "server/IMasteryManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCounterController.h"
#include "server/UserStatusService.h"

namespace qx {

namespace {

constexpr const char* NUM_SESSIONS = "counter_numSessions";
constexpr int MAX_EARLY_SESSIONS = 5;

// A function-local static is initialised on first use, so the mark is ready whatever order static
// objects are built in.
bool& earlyMark() {
    static bool early = true;
    return early;
}

const InstanceResets::Registration userCategoryResetRegistration(InstanceResets::Game, &UserCategory::resetInstance);

}  // namespace

const std::vector<UserCategory>& UserCategory::values() {
    static const std::vector<UserCategory> all = {UNDEFINED,          NO_USER, NEW_USER, LAPSED_HIGH_ENGAGED,
                                                  LAPSED_LOW_ENGAGED, ACTIVE,  EARLY,    VETERAN};
    return all;
}

Either UserCategory::create(const std::string&) { return Either(Value(std::string(LOCKED_ERROR)), false); }

UserCategory UserCategory::decide(bool withFtueStep) {
    if (!IGameHost::installed() || !SessionProxy::exists()) return NO_USER;
    std::shared_ptr<User> user = SessionProxy::instance().getUser();
    if (!user) return NO_USER;
    const Value flags = user->getFlags();
    if (withFtueStep && flags.get(UserStatusService::FLAG_FTUE_COMPLETED).isSet()) {
        if (UserStatusService::getVeteran()) return VETERAN;
        const int sessions = UserCounterController::instance().getCounterValue(NUM_SESSIONS);
        // A count of 5 still gives EARLY; 6 falls through, and the mark set below then answers
        // later calls before the counter is read.
        if (sessions >= 0 && sessions <= MAX_EARLY_SESSIONS) return EARLY;
        UserStatusService::setVeteran();
        return VETERAN;
    }
    if (flags.get(UserStatusService::FLAG_IS_QUAVIX2_RETURNING).isSet()) {
        IMasteryManager* mastery = IMasteryManager::installed();
        // Without a mastery manager the experience counts as 0, which gives LAPSED_LOW_ENGAGED;
        // with one, 499 is low and 500 is high.
        const int xp = mastery ? mastery->getGlobalMasteryXp(*user) : 0;
        return xp >= ENGAGEMENT_THRESHOLD ? LAPSED_HIGH_ENGAGED : LAPSED_LOW_ENGAGED;
    }
    if (flags.get(UserStatusService::FLAG_IS_QUAVIX2_ACTIVE).isSet()) return ACTIVE;
    if (flags.get(UserStatusService::FLAG_IS_QUAVIX2_NEW_USER).isSet()) return NEW_USER;
    Logger::warn("UserCategory is UNDEFINED, TREATING as EARLY");
    return EARLY;
}

UserCategory UserCategory::getUserCategory() { return decide(true); }

UserCategory UserCategory::getTrackingUserCategory() { return decide(false); }

// NO_USER also leaves the mark true, since only VETERAN clears it.
void UserCategory::updateIsEarly() { earlyMark() = getUserCategory() != VETERAN; }

bool UserCategory::isEarly() { return earlyMark(); }

bool UserCategory::isFTUEComplete() {
    const UserCategory category = getUserCategory();
    return category == EARLY || category == VETERAN;
}

void UserCategory::resetInstance() { earlyMark() = true; }

}  // namespace qx

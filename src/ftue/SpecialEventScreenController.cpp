#include "ftue/SpecialEventScreenController.h"

#include <memory>

#include "app/Game.h"
#include "app/GameServiceFactories.h"
#include "core/util/TimeUtil.h"
#include "ftue/FTUEChallengeTipState.h"
#include "ftue/FTUEMachine.h"
#include "ftue/FTUEStateHomeScreenShopTip.h"
#include "home/HomeScreen.h"
#include "results/WeeklyResetData.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {
namespace {

SpecialEventScreenController*& current() {
    static SpecialEventScreenController* controller = nullptr;
    return controller;
}

const bool factoryRegistered [[maybe_unused]] =
    GameServiceFactories::registerFactory("specialEventScreenController", [](Game&) {
        GameServiceFactories::Made made;
        made.object = std::make_shared<SpecialEventScreenController>();
        return made;
    });

}  // namespace

SpecialEventScreenController::SpecialEventScreenController() {
    current() = this;
    ISpecialEventScreenController::install(this);
}

SpecialEventScreenController::~SpecialEventScreenController() {
    destroyFTUE();
    if (ISpecialEventScreenController::installed() == this) ISpecialEventScreenController::install(nullptr);
    if (current() == this) current() = nullptr;
}

SpecialEventScreenController* SpecialEventScreenController::instance() { return current(); }

bool SpecialEventScreenController::isWeeklyResetPending() {
    if (!SessionProxy::exists()) return false;
    const auto& user = SessionProxy::instance().currentUser();
    if (!user || !user->weeklyResetData()) return false;
    return static_cast<std::int64_t>(user->weeklyResetData()->lastResetWeekId()) <
           TimeUtil::getWeekId(TimeUtil::serverTime());
}

bool SpecialEventScreenController::hasPendingSpecialEvent() const { return isWeeklyResetPending(); }

void SpecialEventScreenController::dailyBonusAwarded() {
    if (!SessionProxy::exists()) return;
    SessionProxy& session = SessionProxy::instance();
    session.dailyBonusTimestamp += 86400;
    if (const auto& user = session.currentUser()) user->clearDailyBonus();
}

void SpecialEventScreenController::displaySpecialEventIfNecessary() {
    if (!ProfileService::me()) return;
    Game* game = Game::current();
    const std::shared_ptr<ScreenManager> screens = game ? game->screenManager() : nullptr;
    if (!screens) return;
    // Events greet the player on the home screen: never over a round or another screen (the
    // weekly results screen among them).
    if (!std::dynamic_pointer_cast<HomeScreen>(screens->getCurrentScreen())) return;
    if (!isWeeklyResetPending()) return;
    UserFlagsController::instance().setFlag("shouldShowWeeklyVipUpsell", Value(true), true);
    screens->showResetWeeklyScoreAnimation();
}

// --- The onboarding machine

std::string SpecialEventScreenController::ftueCurrentStateName() const {
    return ftueMachine ? ftueMachine->currentStateName() : std::string();
}

void SpecialEventScreenController::completeShopTip() {
    if (!ftueMachine) return;
    if (auto* step = dynamic_cast<FTUEStateHomeScreenShopTip*>(ftueMachine->currentState())) step->onTipComplete();
}

void SpecialEventScreenController::readdTip() {
    if (!ftueMachine) return;
    if (auto* step = dynamic_cast<FTUEChallengeTipState*>(ftueMachine->currentState())) step->readdTip();
}

void SpecialEventScreenController::destroyFTUE() {
    // Released first: a destroy reached from inside the machine's own dispatch finds it gone.
    if (std::shared_ptr<FTUEMachine> machine = std::move(ftueMachine)) machine->destroy();
}

}  // namespace qx

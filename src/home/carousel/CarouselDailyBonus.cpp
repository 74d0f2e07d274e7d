#include "home/carousel/CarouselDailyBonus.h"

#include "core/util/TimeUtil.h"
#include "core/value/TimeSpan.h"
#include "home/carousel/CarouselController.h"
#include "home/carousel/CarouselSlideFactory.h"
#include "server/IDailyBonusController.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselDailyBonus, "home.carousel", qx::carouselSlideFactory<qx::CarouselDailyBonus>());

namespace qx {

CarouselDailyBonus::CarouselDailyBonus(CarouselViewInfoPtr info)
    : CarouselSlide(std::move(info), "CarouselDailyBonusV2") {}

void CarouselDailyBonus::setUp() {
    writeText("title", "DAILY_BONUS");
    writeText("checkButton.tryForFree", "CHECK");
    tick();
    _timer = Loop::current().setInterval(TICK_MS, [this] { tick(); });
    applyTabletWidth();
    applyNotchBand(NOTCH_COLOR);
}

void CarouselDailyBonus::tick() {
    const IDailyBonusController* bonus = IDailyBonusController::installed();
    const double next = bonus ? bonus->nextRewardTime() : TimeUtil::serverTime();
    const TimeSpan left = TimeSpan::fromSeconds(next - TimeUtil::serverTime());
    auto subtitle = textPart("subtitle");
    if (!subtitle) return;
    if (_subtitle)
        _subtitle->resetTextField();
    else
        _subtitle.emplace(subtitle, true);
    writeText("subtitle", "DAILY_BONUS_AVAILABLE", Value::object({{"h", left.hours()}, {"m", left.minutes()}}));
}

void CarouselDailyBonus::handleClick(const MouseEvent&) {
    if (CarouselController* controller = CarouselController::instance()) controller->trackClick(info());
    if (ISoundManager* sound = UIUtils::soundManager()) sound->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->showDailyBonusScreen();
}

}  // namespace qx

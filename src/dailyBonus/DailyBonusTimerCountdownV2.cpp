/*
 * Shows the time left until a server timestamp, counted in ticks: startCountdown fixes the number
 * of whole seconds, tick advances the count and draw derives the figures from the difference.
 */
#include "dailyBonus/DailyBonusTimerCountdownV2.h"

#include <algorithm>
#include <cmath>

#include "core/util/TimeUtil.h"
#include "dailyBonus/DailyBonusTextUtils.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"

namespace qx {

DailyBonusTimerCountdownV2::DailyBonusTimerCountdownV2() = default;

std::shared_ptr<DailyBonusTimerCountdownV2> DailyBonusTimerCountdownV2::create() {
    auto clock = std::make_shared<DailyBonusTimerCountdownV2>();
    auto art = ClipLibrary::instance().create(LINKAGE_NAME);
    while (art->numChildren() > 0) clock->addChild(art->getChildAt(0));
    return clock;
}

void DailyBonusTimerCountdownV2::startCountdown(double fromTime) {
    // Cancelled first, because a time already past sets no new timer and an old one would go on
    // ticking.
    _timer.cancel();
    // Drops the fraction: 90.7 seconds left become 90 ticks.
    const double left = std::trunc(fromTime - TimeUtil::serverTime());
    _ticksRun = 0;
    _ticksSet = left > 0 ? static_cast<std::int64_t>(left) : 0;
    if (_ticksSet > 0) _timer = Loop::current().setInterval(TICK_MS, [this] { tick(); });
    draw();
}

void DailyBonusTimerCountdownV2::stopCountdown() { _timer.cancel(); }

void DailyBonusTimerCountdownV2::tick() {
    ++_ticksRun;
    // The last tick stops the timer and still draws, which leaves the clock at zero.
    if (_ticksRun >= _ticksSet) _timer.cancel();
    draw();
}

void DailyBonusTimerCountdownV2::draw() {
    // 3,725 seconds left read 01, 02 and 05; whole days drop out of the hours.
    const std::int64_t left = std::max<std::int64_t>(0, _ticksSet - _ticksRun);
    write("hours", left / 3600 % 24);
    write("minutes", left / 60 % 60);
    write("seconds", left % 60);
}

void DailyBonusTimerCountdownV2::write(const char* name, std::int64_t value) {
    if (auto field = std::dynamic_pointer_cast<TextField>(getChildByName(name)))
        field->setText(DailyBonusTextUtils::padWithZeros(value, 2));
}

}  // namespace qx

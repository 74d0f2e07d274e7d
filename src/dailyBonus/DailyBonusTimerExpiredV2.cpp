/*
 * Shows how long ago a deadline passed. startCount stores the deadline and draws at once; each
 * tick then reads the server clock again, so a late tick does not make the figures lag.
 */
#include "dailyBonus/DailyBonusTimerExpiredV2.h"

#include <algorithm>
#include <cmath>

#include "core/util/TimeUtil.h"
#include "dailyBonus/DailyBonusTextUtils.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

DailyBonusTimerExpiredV2::DailyBonusTimerExpiredV2() = default;

std::shared_ptr<DailyBonusTimerExpiredV2> DailyBonusTimerExpiredV2::create() {
    auto clock = std::make_shared<DailyBonusTimerExpiredV2>();
    auto art = ClipLibrary::instance().create(LINKAGE_NAME);
    while (art->numChildren() > 0) clock->addChild(art->getChildAt(0));
    return clock;
}

void DailyBonusTimerExpiredV2::startCount(double expirationTimestamp) {
    // Kept in milliseconds, the unit in which draw subtracts it.
    _expirationMs = expirationTimestamp * 1000;
    _ticksRun = 0;
    _timer = Loop::current().setInterval(TICK_MS, [this] { tick(); });
    draw();
}

void DailyBonusTimerExpiredV2::stopCount() { _timer.cancel(); }

void DailyBonusTimerExpiredV2::tick() {
    // The count only limits how long the timer runs; the time shown does not depend on it.
    ++_ticksRun;
    if (_ticksRun >= MAX_TICKS) _timer.cancel();
    draw();
}

// Null for a missing child or one that is not a text field; draw skips such a figure.
std::shared_ptr<TextField> DailyBonusTimerExpiredV2::field(const char* name) const {
    return std::dynamic_pointer_cast<TextField>(getChildByName(name));
}

void DailyBonusTimerExpiredV2::draw() {
    // A deadline still ahead (a clock running fast) shows zero rather than negative figures.
    const double elapsedMs = std::max(0.0, std::floor(TimeUtil::serverTime() * 1000 - _expirationMs));
    // 93,784 seconds read 01 day, 02 hours, 03 minutes and 04 seconds.
    const auto seconds = static_cast<std::int64_t>(elapsedMs / 1000);
    if (auto days = field("days")) {
        days->setText(DailyBonusTextUtils::padWithZeros(seconds / 86400, 2));
        // The days are the one figure without an upper limit, so their text is fitted after each
        // change.
        TranslationManager::adjustLocalizedTextfield(days, false);
    }
    if (auto hours = field("hours")) hours->setText(DailyBonusTextUtils::padWithZeros(seconds / 3600 % 24, 2));
    if (auto minutes = field("minutes")) minutes->setText(DailyBonusTextUtils::padWithZeros(seconds / 60 % 60, 2));
    if (auto secs = field("seconds")) secs->setText(DailyBonusTextUtils::padWithZeros(seconds % 60, 2));
}

}  // namespace qx

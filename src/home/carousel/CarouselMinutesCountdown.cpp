/*
 * Runs a once-a-second countdown that ends itself: setUp starts the timer, and each tick
 * recomputes the figures from server time instead of decrementing a counter.
 */
#include "home/carousel/CarouselMinutesCountdown.h"

#include "core/util/CountdownFigures.h"
#include "core/util/TextUtil.h"
#include "home/carousel/CarouselController.h"
#include "ui/FontManager.h"

namespace qx {

CarouselMinutesCountdown::CarouselMinutesCountdown(CarouselViewInfoPtr info, std::string_view clipName)
    : CarouselSlide(std::move(info), clipName) {}

void CarouselMinutesCountdown::setUp() {
    writeLabels();
    _timer = Loop::current().setInterval(TICK_MS, [this] { tick(); });
    // Runs after _timer is assigned, so a target already past cancels the live interval instead of
    // leaving it running.
    tick();
    applyTabletWidth();
    applyNotchBand(NOTCH_COLOR);
}

void CarouselMinutesCountdown::tick() {
    const CountdownFigures figures = CountdownFigures::untilServerTime(target());
    if (auto minutes = textPart("minutes")) FontManager::setFormatedText(minutes, TextUtil::padWithZeros(figures.minutes));
    if (auto seconds = textPart("seconds")) FontManager::setFormatedText(seconds, TextUtil::padWithZeros(figures.seconds));
    if (!figures.over) return;
    // Cancelled before the dispatch, so one count asks only once.
    _timer.cancel();
    if (CarouselController* controller = CarouselController::instance()) controller->carouselDisplayNext.dispatch(std::nullopt);
}

}  // namespace qx

/*
 * Shows the time to the next reward and refits the subtitle each time it is rewritten. Setting up
 * writes the fixed labels, ticks once and starts a repeating timer, which tearing down cancels.
 * Each tick restores the subtitle's captured layout first, so one tick's shrinking or wrapping
 * does not build on the last.
 */
#include "home/carousel/CarouselDailyBonus.h"

#include <algorithm>

#include "core/util/TimeUtil.h"
#include "core/value/TimeSpan.h"
#include "home/carousel/CarouselController.h"
#include "home/carousel/CarouselSlideFactory.h"
#include "platform/display/TextField.h"
#include "server/IDailyBonusController.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselDailyBonus, "home.carousel", qx::carouselSlideFactory<qx::CarouselDailyBonus>());

namespace qx {

namespace {

// The subtitle stays on one line down to this share of its size, then takes two.
constexpr double SUBTITLE_ONE_LINE_SHARE = 0.85;
constexpr double SUBTITLE_BUTTON_GAP = 8;
constexpr double SUBTITLE_LEADING = 3;

}  // namespace

CarouselDailyBonus::CarouselDailyBonus(CarouselViewInfoPtr info)
    : CarouselSlide(std::move(info), "CarouselDailyBonusV2") {}

void CarouselDailyBonus::setUp() {
    writeText("title", "DAILY_BONUS");
    writeText("checkButton.tryForFree", "CHECK");
    // Without this first tick the subtitle would wait a whole interval for its time.
    tick();
    _timer = Loop::current().setInterval(TICK_MS, [this] { tick(); });
    applyTabletWidth();
    applyNotchBand(NOTCH_COLOR);
}

void CarouselDailyBonus::tick() {
    const IDailyBonusController* bonus = IDailyBonusController::installed();
    // Without a controller the target is the current server time, which leaves about zero.
    const double next = bonus ? bonus->nextRewardTime() : TimeUtil::serverTime();
    const TimeSpan left = TimeSpan::fromSeconds(next - TimeUtil::serverTime());
    auto subtitle = textPart("subtitle");
    if (!subtitle) return;
    if (_subtitle)
        _subtitle->resetTextField();
    else
        _subtitle.emplace(subtitle, true);
    const Value values = Value::object({{"h", left.hours()}, {"m", left.minutes()}});
    subtitle->setWordWrap(false);
    subtitle->setMultiline(false);
    writeText("subtitle", "DAILY_BONUS_AVAILABLE", values);
    // A line that one line holds only far smaller takes two, in the room down to the button.
    const DisplayObjectPtr button = part("checkButton");
    const double size = subtitle->getTextFormat().size.value_or(0);
    // The size after writing is compared with the captured one. At an original size of 40 the
    // limit is 34, so 35 stays on one line and 33 goes to two.
    if (!button || !(size < _subtitle->format().size.value_or(0) * SUBTITLE_ONE_LINE_SHARE)) return;
    _subtitle->resetTextField();
    subtitle->setMultiline(true);
    subtitle->setWordWrap(true);
    // The height only grows. A field at y 100 with height 40 above a button at y 190 gets 190 - 8
    // - 100 = 82; with the button at y 130 it keeps its 40.
    subtitle->setHeight(std::max(subtitle->height(), button->y() - SUBTITLE_BUTTON_GAP - subtitle->y()));
    // The two lines stand a little closer than the font's own spacing.
    TextFormat tighter = subtitle->defaultTextFormat();
    tighter.leading = -SUBTITLE_LEADING;
    // The default format applies to text set afterwards, so it is changed before the text is
    // written again.
    subtitle->setDefaultTextFormat(tighter);
    writeText("subtitle", "DAILY_BONUS_AVAILABLE", values);
    UIUtils::wrapEvenly(*subtitle);
}

void CarouselDailyBonus::handleClick(const MouseEvent&) {
    if (CarouselController* controller = CarouselController::instance()) controller->trackClick(info());
    if (ISoundManager* sound = UIUtils::soundManager()) sound->play(ISoundManager::SOUND_BUTTON_CLICK);
    // With no manager, or one of another type, the cast gives null and the tap opens nothing.
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->showDailyBonusScreen();
}

}  // namespace qx

/*
 * Builds the daily-bonus screen from its art and lays it out again when the device turns. The
 * picture _main is scaled by ratio(), so positions inside it are canvas units, stage units divided
 * by that ratio; the two clocks are its siblings and use stage units. _scaledHeight, the usable
 * height in canvas units, anchors the footers and the large button and must be computed before
 * they are placed. build creates and hides the parts, and onOrientationChanged repeats the placing
 * steps and makes a new large button.
 */
#include "dailyBonus/screen/DailyBonusScreen.h"

#include <algorithm>
#include <cmath>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "dailyBonus/DailyBonusTimerCountdownV2.h"
#include "dailyBonus/DailyBonusTimerExpiredV2.h"
#include "dailyBonus/MasteryBonusView.h"
#include "dailyBonus/views/StreakBonusOverlay.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "ui/DailyBonus7Overlay.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ISpecialEventBlockingScreen.h"

QX_REGISTER_CLASS(DailyBonusScreen, "dailyBonus");
QX_REGISTER_INTERFACE(DailyBonusScreen, IDailyBonusScreen);
QX_REGISTER_INTERFACE(DailyBonusScreen, ISpecialEventScreen);
QX_REGISTER_INTERFACE(DailyBonusScreen, ISpecialEventBlockingScreen);
QX_REGISTER_INTERFACE(DailyBonusScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(DailyBonusScreen, IPageTracking);

namespace qx {

namespace {

// Each name here needs its pair in footerButtons, where a name that is not tested for gets the
// buttons of the revive footer.
constexpr const char* FOOTERS[] = {"footerButtons", "claim2xFooter", "reviveFooter"};

// The left-hand and right-hand buttons of a footer.
std::pair<const char*, const char*> footerButtons(const std::string& footer) {
    if (footer == "footerButtons") return {"tradeButton", "collectButton"};
    if (footer == "claim2xFooter") return {"collectButton", "videoButton"};
    return {"dontRevive", "freeRevive"};
}

// Falls back to 1 for zero, negative, infinite or NaN ratios, because the layout divides by this
// value.
double ratio() { return UIUtils::scaleRatio > 0 && std::isfinite(UIUtils::scaleRatio) ? UIUtils::scaleRatio : 1; }
double widthRatio() {
    return UIUtils::widthScaleRatio > 0 && std::isfinite(UIUtils::widthScaleRatio) ? UIUtils::widthScaleRatio : 1;
}

void showPart(const DisplayObjectPtr& object, bool visible) {
    if (object) object->setVisible(visible);
}

// A footer button's background (its first child) made that wide, the other children moving by
// half the growth.
void setButtonWidth(const DisplayObjectPtr& button, double width) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button);
    if (!container || container->numChildren() == 0) return;
    const auto background = container->getChildAt(0);
    // Measured before the width changes. From 200 to 260 the growth is 60 and the other children
    // move by 30, so what was centred on the background stays centred.
    const double growth = width - background->width();
    background->setWidth(width);
    for (const auto& child : container->children())
        if (child != background) child->setX(child->x() + growth / 2);
}

// The large button's wide drawings keep their round ends where they are widened to the stage (a
// tablet's, wider than the canvas): only their straight middle stretches.
void keepLargeButtonEndsRound(DisplayObjectContainer& button) {
    for (const auto& child : button.children()) {
        // Containers and texts have no round ends to keep, and a drawing that already has a grid
        // keeps it, so a second call changes nothing.
        if (child->asContainer() || dynamic_cast<const TextField*>(child.get()) || child->scale9Grid()) continue;
        const Rectangle own = child->contentBounds(true);
        // Leaves out small drawings such as icons, and any that are not wider than high, for which
        // the middle stretch would have no width.
        if (own.isEmpty() || own.width <= UIUtils::DEFAULT_WIDTH - 40 || own.width <= own.height) continue;
        // The ends are taken as half circles of the drawing's height: a box at x 0, 700 wide and
        // 80 high, gets a grid from 40 with a width of 620.
        child->setScale9Grid(Rectangle{own.x + own.height / 2, own.y, own.width - own.height, own.height});
    }
}

}  // namespace

DailyBonusScreen::DailyBonusScreen() { build(); }

DailyBonusScreen::~DailyBonusScreen() {
    stopClocks();
    releaseViews();
}

// Takes a child's name or a dotted path such as "fullMonth.fakeAlphaMask", and gives null before
// the picture exists. The two typed variants also give null when the part is of another kind.
DisplayObjectPtr DailyBonusScreen::part(const std::string& path) const { return _main ? _main->getDescendant(path) : nullptr; }
MovieClipPtr DailyBonusScreen::clipPart(const std::string& path) const {
    return std::dynamic_pointer_cast<MovieClip>(part(path));
}
std::shared_ptr<TextField> DailyBonusScreen::textPart(const std::string& path) const {
    return std::dynamic_pointer_cast<TextField>(part(path));
}

void DailyBonusScreen::setKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values);
    else
        FontManager::setFormatedText(field, key);
}

bool DailyBonusScreen::tabletPortrait() const { return DeviceUtil::isTablet() && !DeviceUtil::isLandscape(); }

// --- Construction

void DailyBonusScreen::build() {
    _main = ClipLibrary::instance().create(LINKAGE_NAME);
    _main->stop();
    // 1-2: the initial heights, then the offsets of the device.
    if (auto month = part("fullMonth")) _monthY = month->y();
    if (auto row = part("streakBoosts")) _streakY = row->y();
    if (auto text = part("streakBoostsText")) _streakTextY = text->y();
    if (auto coins = part("coins")) _coinsY = coins->y();
    // Comes after the reads above, which need the heights as drawn in the art.
    placeMovedParts();
    // 3: the design canvas at the scale ratio, centred across.
    UIUtils::scaleAndCenterToFit(*_main, true, false);
    // A stage 2,000 high with offsets of 100 and 60 and a ratio of 2 leaves 920 canvas units.
    _scaledHeight = (UIUtils::stageHeight() - MobileDeviceUtil::getPossibleTopOffset() -
                     MobileDeviceUtil::getPossibleBottomOffset()) /
                    ratio();
    // 4: the large button.
    _collectButton = clipPart("collectButton");
    // Needs both the button and _scaledHeight, so it cannot move further up.
    setupLargeButton();
    // 5: the clocks.
    _countdown = DailyBonusTimerCountdownV2::create();
    _expired = DailyBonusTimerExpiredV2::create();
    // The clocks stand outside the scaled picture and need the ratio applied to themselves to
    // match its size.
    for (const DisplayObjectPtr& clock : {DisplayObjectPtr(_countdown), DisplayObjectPtr(_expired)}) {
        clock->setVisible(false);
        clock->setScaleX(ratio());
        clock->setScaleY(ratio());
    }
    // 6: the surprise pick's place; the calendar takes no taps yet.
    if (auto mini = part("miniGame")) {
        mini->setX(MINI_GAME_X);
        mini->setY(MINI_GAME_Y);
    }
    // The flag and the calendar's mouse settings are changed together in setCalendarTaps, so they
    // start out agreeing.
    setCalendarTaps(false);
    // 7: hidden parts and the subtitles' heights.
    for (const char* name : {"powerUps", "bonusTime", "coins", "tickets", "vipAnimation", "pickCardText", "subtitle",
                             "miniGame", "reviveFooter", "footerButtons", "claim2xFooter", "subtitleBold", "expiredText",
                             "nextReward"})
        showPart(part(name), false);
    if (auto subtitle = part("subtitle")) _subtitleY = subtitle->y();
    if (auto bold = part("subtitleBold")) _subtitleBoldY = bold->y();
    if (auto time = part("bonusTime")) _bonusTimeY = time->y();
    if (auto row = part("streakBoosts")) _streakY = row->y();
    if (auto text = part("streakBoostsText")) _streakTextY = text->y();
    if (auto mask = part("fullMonth.fakeAlphaMask")) {
        mask->setAlpha(0);
        // The mask is made transparent and is also taken out of mouse handling, so it is no target
        // for taps.
        if (auto touchable = std::dynamic_pointer_cast<InteractiveObject>(mask)) touchable->setMouseEnabled(false);
    }
    // 8: the footers.
    setupFooters();
    // 9: help.
    if (auto help = part("helpButton")) {
        ButtonHelper::setupAlphaButton(help);
        _helpTap = help->addEventListener(MouseEvent::CLICK, [this] { helpClicked(); }, _life);
    }
    // 10: the streak-boost row.
    if (auto row = clipPart("streakBoosts")) _masteryBonusView = std::make_shared<MasteryBonusView>(row, part("streakBoostsText"));
    // 11: the picture, then the two clocks.
    addChild(_main);
    // Added after the picture, so the clocks are drawn over it.
    addChild(_countdown);
    addChild(_expired);
    _main->setY(MobileDeviceUtil::getPossibleTopOffset());
    // Follows the placing of the picture, since the clocks' height is worked out from a part
    // inside it plus the same top offset.
    placeClocks();
    // 12: texts.
    setKey(textPart("title"), "DAILY_BONUS");
    // Only now does the title hold its translated text, which the fitting has to measure.
    fitTitleBesideHelp();
    setKey(textPart("streakBoostsText.pickText"), "MASTERY_STREAK_BOOST");
    showComebackText(false);
    _rewardedRevive = false;
    _doubleAmount = false;
}

void DailyBonusScreen::fitTitleBesideHelp() {
    const auto title = textPart("title");
    const auto help = part("helpButton");
    // A hidden or missing help button takes no room, so the title keeps its full width.
    if (!title || !help || !title->parent() || !help->visible()) return;
    // Centred where it is drawn, the title ends before the help button; a longer language's is
    // written smaller to fit.
    const double centre = title->x() + title->width() / 2;
    // Half the width that fits between the title's centre and the help button, measured in the
    // coordinates of the title's parent. With the centre at 300 and the button's edge less the gap
    // at 450, half is 150: the title starts at 150 and is 300 wide.
    const double half = help->getBounds(title->parent()).x - HELP_GAP - centre;
    // Nothing changes when there is no room at all or when the title's box already ends early
    // enough, so the box is only ever narrowed.
    if (half <= 0 || 2 * half >= title->width()) return;
    title->setX(centre - half);
    title->setWidth(2 * half);
    UIUtils::autosize(title);
}

void DailyBonusScreen::placeMovedParts() {
    // The calendar, the row and the counters at their drawn heights plus the device's offsets.
    const bool tall = tabletPortrait();
    // Set from the saved _monthY and not from the present y, so repeated calls do not move the
    // calendar further each time.
    if (auto month = part("fullMonth")) month->setY(_monthY + (tall ? TABLET_PORTRAIT_OFFSET : MONTH_OFFSET));
    if (auto row = part("streakBoosts")) row->setY(_streakY + (tall ? TABLET_PORTRAIT_OFFSET : STREAK_OFFSET));
    if (auto text = part("streakBoostsText")) text->setY(_streakTextY + (tall ? TABLET_PORTRAIT_OFFSET : STREAK_OFFSET));
    // All three counters take the height saved from the coins, so they share one line.
    for (const char* name : {"coins", "powerUps", "tickets"})
        if (auto counter = part(name)) counter->setY(_coinsY + (tall ? TABLET_PORTRAIT_OFFSET : 0));
}

void DailyBonusScreen::setupLargeButton() {
    if (!_collectButton) return;
    _collectButton->setVisible(false);
    const double r = ratio();
    if (DeviceUtil::isTablet()) {
        // The button is inside the picture and already scaled by r; k replaces that with the width
        // ratio. With r = 1.5 and a width ratio of 2, k is about 1.33 and the button appears at
        // twice its drawn size.
        const double k = widthRatio() / r;
        _collectButton->setScaleX(k);
        _collectButton->setScaleY(k);
        // Comes before the widening, which would otherwise stretch the round ends too.
        keepLargeButtonEndsRound(*_collectButton);
        UIUtils::extendClipToFillUpScreen(*_collectButton, UIUtils::stageWidth() / k - 20 * r);
    } else {
        keepLargeButtonEndsRound(*_collectButton);
        UIUtils::extendClipToFillUpScreen(*_collectButton, UIUtils::stageWidth() - 20 * r);
    }
    // Centred on the stage: the canvas is centred across, so on its middle.
    if (_main) {
        // Measured after scaling and widening, in the picture's coordinates. Moving by the
        // distance between the two middles centres the button wherever its own origin lies.
        const Rectangle box = _collectButton->getBounds(_main.get());
        _collectButton->setX(_collectButton->x() + UIUtils::DEFAULT_WIDTH / 2 - (box.x + box.width / 2));
    }
    ButtonHelper::setupButton(_collectButton, nullptr, DeviceUtil::isTablet());
    // A hidden button waits with its origin at the lower edge of the usable height; a visible one
    // ends 10 above it.
    _collectButton->setY(_collectButton->visible() ? _scaledHeight - _collectButton->height() - 10 : _scaledHeight);
}

void DailyBonusScreen::setupFooters() {
    for (const char* name : FOOTERS) {
        auto footer = clipPart(name);
        if (!footer) continue;
        const auto [left, right] = footerButtons(name);
        for (const char* buttonName : {left, right})
            if (auto button = footer->getChildByName(buttonName)) ButtonHelper::setupButton(button);
        // Only tablets are scaled and fitted at this point; placeFooters fits the footers on every
        // device.
        if (DeviceUtil::isTablet()) {
            const double k = widthRatio() / ratio();
            footer->setScaleX(k);
            footer->setScaleY(k);
            fitFooter(footer);
        }
    }
}

void DailyBonusScreen::fitFooter(const MovieClipPtr& footer) {
    // The footer's own name selects the button pair, so a renamed clip would get the wrong one.
    const auto [left, right] = footerButtons(footer->name());
    auto leftButton = footer->getChildByName(left);
    auto rightButton = footer->getChildByName(right);
    for (const auto& button : {leftButton, rightButton}) {
        setButtonWidth(button, FOOTER_BUTTON_WIDTH);
        // Half the stage in the units of a tablet's footer, less 20: a stage 1,000 wide with a
        // width ratio of 2 gives 230, which is 460 on the stage.
        setButtonWidth(button, UIUtils::stageWidth() / 2.0 / widthRatio() - 20);
    }
    // 5 from the stage's left edge, the right-hand button after the left-hand one.
    const double stageLeft = _main ? -_main->x() / ratio() : 0;
    // The stage's edge lies outside the canvas when the picture is centred on a wider stage: with
    // the picture at x 60 and a ratio of 1.5 the edge is at -40 and the footer at -35.
    footer->setX(stageLeft + 5);
    if (leftButton && rightButton) rightButton->setX(leftButton->x() + leftButton->width() + 20);
}

void DailyBonusScreen::placeFooters() {
    for (const char* name : FOOTERS) {
        auto footer = clipPart(name);
        if (!footer) continue;
        fitFooter(footer);
        // The height is read after fitting, and the footer's lower edge ends 10 above the usable
        // height.
        footer->setY(_scaledHeight - footer->height() - 10);
    }
}

void DailyBonusScreen::placeClocks() {
    // Centred across, 20 below the bold subtitle.
    const auto bold = part("subtitleBold");
    const double bottom = bold ? bold->y() + bold->height() : 0;
    // Converts canvas units to stage units. A subtitle ending at 180, a gap of 20, a ratio of 2
    // and a top offset of 44 put the clocks at 444.
    const double y = (bottom + CLOCK_GAP) * ratio() + MobileDeviceUtil::getPossibleTopOffset();
    for (const DisplayObjectPtr& clock : {DisplayObjectPtr(_countdown), DisplayObjectPtr(_expired)}) {
        if (!clock) continue;
        clock->setX(UIUtils::stageWidth() / 2.0);
        clock->setY(y);
    }
}

void DailyBonusScreen::setCalendarTaps(bool on) {
    // Remembered even when the calendar part is missing.
    _calendarTapsOn = on;
    if (auto month = std::dynamic_pointer_cast<DisplayObjectContainer>(part("fullMonth"))) {
        // Both switches are needed: one covers the cards inside, the other the calendar itself.
        month->setMouseChildren(on);
        month->setMouseEnabled(on);
    }
}

// --- Orientation

void DailyBonusScreen::onOrientationChanged() {
    // A turn of the device can arrive after the screen was destroyed; nothing is laid out then.
    if (_destroyed || !_main) return;
    // Recomputed before the footers and the large button are placed, as both measure from it.
    _scaledHeight = (UIUtils::stageHeight() - MobileDeviceUtil::getPossibleTopOffset() -
                     MobileDeviceUtil::getPossibleBottomOffset()) /
                    ratio();
    _main->setY(MobileDeviceUtil::getPossibleTopOffset());
    UIUtils::scaleAndCenterToFit(*_main, true, false);
    placeMovedParts();
    if (_startingView) alignDayText();
    // The overlay does not move with the starting card by itself, so it is put back at the card's
    // position.
    if (_missedDayOverlay && _startingView && _startingView->clip()) {
        _missedDayOverlay->setX(_startingView->clip()->x());
        _missedDayOverlay->setY(_startingView->clip()->y());
    }
    placeClocks();
    if (auto mini = part("miniGame")) {
        mini->setX(MINI_GAME_X);
        mini->setY(MINI_GAME_Y);
    }
    placeFooters();
    replaceLargeButton();
    if (auto streak = std::dynamic_pointer_cast<StreakBonusOverlay>(_overlay)) {
        const auto footer = part("footerButtons");
        // The background is redrawn with the footer's height plus 30, or 30 alone without a
        // footer, so this follows placeFooters.
        streak->redrawBg((footer ? footer->height() : 0) + 30);
    }
}

void DailyBonusScreen::replaceLargeButton() {
    // A button without a linkage name cannot be made again from the library and stays as it is.
    if (!_collectButton || _collectButton->linkageName().empty()) return;
    const bool shown = _collectButton->visible();
    // A new clip starts from the width drawn in the art, so the widening below does not add to
    // that of the previous orientation.
    auto fresh = ClipLibrary::instance().create(_collectButton->linkageName());
    fresh->setName(_collectButton->name());
    fresh->setX(_collectButton->x());
    fresh->setY(_collectButton->y());
    fresh->setAlpha(_collectButton->alpha());
    if (DisplayObjectContainer* parent = _collectButton->parent()) {
        // Read before the removal, so the new button takes the same place in the stacking order.
        const int index = parent->getChildIndex(_collectButton.get());
        parent->removeChild(_collectButton.get());
        parent->addChildAt(fresh, index);
    }
    // The tweens and the tap connection belong to the old clip and have to go while _collectButton
    // still refers to it.
    Tween::killTweensOf(_collectButton);
    _buttonTap.disconnect();
    _collectButton = fresh;
    const double r = ratio();
    const double k = widthRatio() / r;
    _collectButton->setScaleX(k);
    _collectButton->setScaleY(k);
    keepLargeButtonEndsRound(*_collectButton);
    UIUtils::extendClipToFillUpScreen(*_collectButton, UIUtils::stageWidth() / k - 20 * r);
    const Rectangle box = _collectButton->getBounds(_main.get());
    _collectButton->setX(_collectButton->x() + UIUtils::DEFAULT_WIDTH / 2 - (box.x + box.width / 2));
    ButtonHelper::setupButton(_collectButton, nullptr, DeviceUtil::isTablet());
    // Runs once the new clip is in _collectButton and set up as a button, since the new clip
    // carries none of the old one's state beyond the name, position and alpha copied above.
    applyButtonMode();
    // Restored after the setup steps, and the height below follows the same flag: in place when
    // shown, at the lower edge when hidden.
    _collectButton->setVisible(shown);
    _collectButton->setY(shown ? _scaledHeight - _collectButton->height() - 10 : _scaledHeight);
}

}  // namespace qx

// The layout of the gameplay view on phones and tablets, and its rebuild after a turn.
#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "party/round/PartyGameplayView.h"
#include "party/round/ProgressBarView.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "quiz/screen/PowerUpButtonHelper.h"
#include "quiz/screen/PowerUpHelper.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

namespace {

constexpr double PHONE_MARGIN = 10;
constexpr double PHONE_STRIP_GAP = 20;
constexpr double TABLET_STRIP_GAP = 40;
constexpr double TURNTABLE_TABLET_DROP_PORTRAIT = 300;
constexpr double TURNTABLE_TABLET_DROP_LANDSCAPE = 100;
constexpr double CANVAS_WIDTH = 640;
// With the canvas width of 640 this leaves (640 - 620) / 2 = 10 units on either side, the x given
// to the phone's answer column and to the remove-two button. On tablets it is the divisor that
// turns a wanted width into a scale.
constexpr double BUTTON_DRAWN_WIDTH = 620;

// Stage pixels per layout unit: dividing by it turns pixels into units, multiplying goes back. The
// UIUtils stage sizes are pixels, while clip positions are units.
double s() { return UIUtils::scaleRatio; }
double w() { return UIUtils::widthScaleRatio; }
double topMargin() { return MobileDeviceUtil::getPossibleTopOffset() / s(); }
// The bottom of the safe area in the gameplay clip's units (the clip stands at the top margin).
double safeBottom() { return (UIUtils::stageHeight() - MobileDeviceUtil::getPossibleBottomOffset()) / s() - topMargin(); }

}  // namespace

double PartyGameplayView::stageUnits() const { return UIUtils::stageWidth() / s(); }
// The clip's x that centres the 640-unit canvas. A stage 1280 pixels wide at a scale of 1.6 is 800
// units, which gives 80. Code that places a child from the stage's left edge has to subtract this
// again.
double PartyGameplayView::offsetX() const { return (stageUnits() - CANVAS_WIDTH) * 0.5; }

// Sizes the buttons and records their resting places. layout() calls it first because the
// positions of everything else depend on the button height and on _rest.
void PartyGameplayView::layoutButtons() {
    const bool tablet = DeviceUtil::isTablet();
    const bool landscape = DeviceUtil::isLandscape();
    const double gap = 20 * w() / s();
    // Every button starts from the drawn template at scale 1.
    const MovieClipPtr fresh = ClipLibrary::instance().create(ANSWERS_CLIP);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const MovieClipPtr& button = _buttons[static_cast<std::size_t>(i)];
        const auto drawn = fresh->getDescendantAs<MovieClip>(button->name());
        button->setScaleX(1);
        button->setScaleY(1);
        if (drawn) {
            // Children are paired with the template's by index, up to the shorter list. Undoing
            // the previous stretch here keeps repeated layouts from building on each other.
            for (int k = 0; k < button->numChildren() && k < drawn->numChildren(); ++k) {
                const auto child = button->getChildAt(k);
                const auto model = drawn->getChildAt(k);
                child->setScaleX(model->scaleX());
                child->setScaleY(model->scaleY());
                child->setX(model->x());
                child->setY(model->y());
                if (auto field = std::dynamic_pointer_cast<TextField>(child)) {
                    // The width goes back to the drawn one before the text is displayed again, so
                    // the text is laid out for the restored field.
                    field->setWidth(model->width());
                    const std::string text = field->text();
                    _answerPresenter.displayText(field, text);
                }
            }
        }
        // The template's y is preferred because the button's own may still be a place from the
        // previous layout.
        const double drawnY = drawn ? drawn->y() : button->y();
        Point rest{0, drawnY};
        if (!tablet) {
            const double target = UIUtils::stageWidth() - 20;
            if (button->width() * s() < target) UIUtils::extendClipToFillUpScreen(*button, target);
        } else if (landscape) {
            // Two columns. With a 1600-pixel stage and both ratios at 1, a button is 800 - 30 =
            // 770 wide; two of them and the gap of 20 take 1560, leaving 20 at either edge. Index
            // 3 lands in column 1, row 1.
            const double width = (UIUtils::stageWidth() / 2.0 - 30 * w()) / s();
            const double factor = width / BUTTON_DRAWN_WIDTH;
            button->setScaleX(factor);
            button->setScaleY(factor);
            const double height = button->height();
            rest = {static_cast<double>(i % 2) * (width + gap), static_cast<double>(i / 2) * (height + gap)};
        } else {
            // The stage height is the long side here, so the scale matches the landscape one when
            // a turn swaps the two sides.
            const double width = (UIUtils::stageHeight() / 2.0 - 30 * w()) / s();
            const double factor = width / BUTTON_DRAWN_WIDTH;
            button->setScaleX(factor);
            button->setScaleY(factor);
            // Divided by factor because the button is already scaled by it. The returned shift is
            // in the button's own units, so it is multiplied by factor to become a container
            // position.
            const double stretched = (UIUtils::stageWidth() - 40 * w()) / s() / factor;
            const double shift = UIUtils::extendClipToFillUpScreen(*button, stretched * s(), true) * factor;
            rest = {shift, static_cast<double>(i) * (button->height() + gap)};
        }
        _rest[static_cast<std::size_t>(i)] = rest;
        button->setX(rest.x);
        button->setY(rest.y);
    }
}

// Stacks the view from the bottom up: remove-two button, answers, then strip. Each is placed from
// the one below it, so the order of the blocks matters.
void PartyGameplayView::layout() {
    if (!_valid) return;
    const bool tablet = DeviceUtil::isTablet();
    const bool landscape = DeviceUtil::isLandscape();
    const double gap = 20 * w() / s();
    layoutButtons();
    const double buttonHeight = _buttons[0]->height();

    if (_powerUpButton) {
        _powerUpButton->setScaleX(1);
        _powerUpButton->setScaleY(1);
        if (!tablet) {
            if (_powerUpButton->width() * s() < UIUtils::stageWidth() - 20)
                UIUtils::extendClipToFillUpScreen(*_powerUpButton, UIUtils::stageWidth() - 20);
        } else {
            UIUtils::extendClipToFillUpScreen(*_powerUpButton, UIUtils::stageWidth() - 40 * w());
            UIUtils::fitBackgroundShapeToHeight(*_powerUpButton, buttonHeight * s());
        }
        const auto background = _powerUpButton->getChildAt(0);
        const double height = background ? background->height() : _powerUpButton->height();
        _powerUpButton->setX((CANVAS_WIDTH - BUTTON_DRAWN_WIDTH) / 2);
        _powerUpButton->setY(safeBottom() - (tablet ? 20 * w() : PHONE_MARGIN) - height);
    }
    // Without a remove-two button the answers rest on the safe bottom instead.
    const double base = _powerUpButton ? _powerUpButton->y() : safeBottom();
    if (!tablet) {
        const double columnHeight = _rest[BUTTON_COUNT - 1].y + buttonHeight;
        _answers->setX((CANVAS_WIDTH - BUTTON_DRAWN_WIDTH) / 2);
        _answers->setY(base - PHONE_MARGIN - columnHeight);
    } else {
        // One gap is counted per row, so the last one separates the grid from what is below. Two
        // rows of 90 with a gap of 20 start 220 above base.
        const int rows = landscape ? 2 : 4;
        _answers->setX(20 * w() / s() - offsetX());
        _answers->setY(base - rows * (buttonHeight + gap));
    }
    if (_progressTimer) {
        // Must precede the measurement below, which has to see the repositioned strip.
        if (tablet && _progressView) _progressView->reposition();
        // Bounds in the strip's own space give its bottom edge relative to its origin, which need
        // not be its top. With y -20, height 100 and scale 1.5 that is 120.
        const Rectangle own = _progressTimer->getBounds(_progressTimer.get());
        const double height = (own.y + own.height) * _progressTimer->scaleY();
        _progressTimer->setY(_answers->y() - (tablet ? TABLET_STRIP_GAP : PHONE_STRIP_GAP) - height - topMargin());
    }
    placeTurntable();
}

void PartyGameplayView::placeTurntable() {
    if (!_turntable) return;
    // Starting from the drawn y keeps the tablet drop from adding up over repeated layouts.
    double y = _turntableDrawnY;
    if (DeviceUtil::isTablet()) {
        // The drop is divided by the clip's scale so that it keeps its size outside the clip: 300
        // at a scale of 1.5 becomes 200. A missing clip or a zero scale counts as 1.
        const double clipScale = _clip && _clip->scaleY() != 0 ? _clip->scaleY() : 1;
        y += (DeviceUtil::isLandscape() ? TURNTABLE_TABLET_DROP_LANDSCAPE : TURNTABLE_TABLET_DROP_PORTRAIT) / clipScale;
        _turntable->setX((stageUnits() - _turntable->width()) / 2 - offsetX());
    }
    _turntable->setY(y);
}

void PartyGameplayView::onOrientationChanged() {
    if (!_valid || _disposed) return;
    if (_clip) {
        _clip->setX(offsetX());
        _clip->setY(topMargin());
    }
    // What the question still allows is kept: a used remove-two, a pressed or committed answer
    // and the greyed choices stay as they were.
    const bool powerUpOpen = !_suppressPowerupClicks;
    // Read before the teardown and rebuild below, and put back afterwards if the button is no
    // longer open for taps.
    const double powerUpAlpha = _powerUpButton ? _powerUpButton->alpha() : 1;
    if (_powerUpButtonHelper) _powerUpButtonHelper->stopBounce();
    if (_powerUpButton) ButtonHelper::removeExistingHandlers(_powerUpButton.get());
    if (_powerUpButtonHelper) _powerUpButtonHelper->cleanUp();
    if (_powerUpHelper) _powerUpHelper->cleanUp();
    buildPowerUpButton();

    // Running animations are brought to their end before layout(), so that the positions it writes
    // are the ones that remain.
    _timeline.jumpToEnd();
    for (Tween& t : _slideIns) t.jumpToEnd();
    _slideIns.clear();
    layout();
    for (const MovieClipPtr& button : _buttons) {
        const auto state = _answerPresenter.stateOf(button.get());
        button->setMouseEnabled(!state || *state != AnswerButtonPresenter::BUTTON_STATE_OTHER_ANSWER);
    }
    // Has to follow layout(), which moved the buttons back to their resting places. Even indexes
    // go one stage width to the left, odd ones to the right. Checking this first also keeps the
    // remove-two branch from running.
    if (_finishing) {
        // The round is over: the buttons stay flown out and the remove-two button hidden.
        for (int i = 0; i < BUTTON_COUNT; ++i)
            _buttons[static_cast<std::size_t>(i)]->setX(i % 2 == 0 ? -stageUnits() : stageUnits());
    } else if (_removeTwoEnabled) {
        if (powerUpOpen) {
            enablePowerUpButton();
        } else if (_powerUpButton) {
            if (_currentQuestion && _powerUpButtonHelper) {
                _powerUpButtonHelper->setQuestionType(_currentQuestion->type());
                _powerUpButtonHelper->stopBounce();
            }
            _powerUpButton->setVisible(true);
            _powerUpButton->setAlpha(powerUpAlpha);
            _powerUpButton->setMouseEnabled(false);
        }
    }
    // Reads the container's x, so it must come after layout(). On an 800-unit stage with the
    // container at -60, the stage centre is 400 - 80 + 60 = 380.
    if (_bonus) _bonus->setX(DeviceUtil::isTablet() ? stageUnits() / 2 - offsetX() - _answers->x() : 320);
}

}  // namespace qx

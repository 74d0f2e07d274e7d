/*
 * Sizes and places the quiz screen's play zone, from the answer buttons' entrance to the re-layout
 * after a tablet is turned. Places depend on one another from the bottom up: the power-up button
 * stands on the usable bottom, the answer container above it, and the record strip above that, so
 * sizes must be final before placePlayZone and placeRecordStrip run. Button positions come from
 * answerButtonRestingPosition, which the entrance, its closing check and the turn share. The
 * entrance stores the strip's measured size in progressBarHeight and _progressBarWidth for later
 * placements, and resizeAnswerButtons leaves the portrait background shift in the initializer for
 * the resting positions.
 */
#include "quiz/screen/QuizScreen.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/Animation.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenTargetIndex.h"
#include "quiz/screen/AnswerButtonsHelper.h"
#include "quiz/screen/CountdownAnimator.h"
#include "quiz/screen/PowerUpButtonHelper.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/QuizScreenInitializer.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

// Used unscaled, in stage units. The playlist heights and the countdown's raise below are
// multiplied by w(), and the hint's offsets by UIUtils::scaleRatio.
constexpr double STRIP_GAP = 10;
constexpr double STRIP_MOVE = 0.2;
constexpr double TABLET_PLAYLIST_Y = 135;
constexpr double PHONE_PLAYLIST_Y = 18;
constexpr double PHONE_PLAYLIST_Y_LOW = 5;
// Between the playlist's name on a phone and what stands above and below it.
constexpr double PLAYLIST_GAP = 3;
constexpr double RUNNING_COUNTDOWN_RAISE = 150;
constexpr double HINT_RIGHT_OF_CENTRE = 29;
constexpr double HINT_ABOVE_BOTTOM = 30;
// A button this far from its column position after the entrance counts as misplaced.
constexpr double PLACE_TOLERANCE = 0.5;

bool tablet() { return DeviceUtil::isTablet(); }
bool landscape() { return DeviceUtil::isLandscape(UIUtils::stageWidth(), UIUtils::stageHeight()); }
double w() { return UIUtils::widthScaleRatio; }
// The bottom of the usable screen in the screen's own frame (the screen sits below the top margin).
double usableBottom() {
    return UIUtils::stageHeight() - MobileDeviceUtil::getPossibleTopOffset() -
           MobileDeviceUtil::getPossibleBottomOffset();
}
// In stage units; answerButtonRestingPosition divides it by the container's scale before using it
// among the buttons.
double buttonGap() { return tablet() ? 20 * w() : 10; }

// Brings every running tween of target to its end (its callbacks run).
void finishTweensOf(const std::weak_ptr<ITweenTarget>& target) {
    for (const auto& tween : TweenTargetIndex::tweensOf(target)) {
        // A tween with a parent is left to that parent and is not ended by itself.
        if (!tween || tween->parent()) continue;
        tween->jumpToEnd();
        if (tween->doneInJuggler()) tween->leaveJuggler();
    }
}

// Gives button and its direct parts the sizes and places of the same button in a fresh copy of the art.
void resetToDesignSizes(DisplayObjectContainer& button, double scale) {
    // Parts are matched by name, so a part the art doesn't have keeps its size and place. The copy
    // is used only for reading and is dropped on return.
    auto fresh = ClipLibrary::instance().create(QuizScreenInitializer::MULTIPLE_CHOICES);
    auto model =
        fresh ? std::dynamic_pointer_cast<DisplayObjectContainer>(fresh->getChildByName(button.name())) : nullptr;
    if (model) {
        for (int i = 0; i < model->numChildren(); ++i) {
            auto part = model->getChildAt(i);
            auto mine = part ? button.getChildByName(part->name()) : nullptr;
            if (!mine) continue;
            mine->setX(part->x());
            mine->setY(part->y());
            mine->setScaleX(part->scaleX());
            mine->setScaleY(part->scaleY());
            // A text field's size is its own, not its scale.
            mine->setWidth(part->width());
            mine->setHeight(part->height());
        }
    }
    // Set even when no model was found, so callers can count on the button's own scale afterwards.
    button.setScaleX(scale);
    button.setScaleY(scale);
}

// Stretches the wide parts of button (its background and text, not its small marks) so that the
// button shows targetWidth device pixels wide, each part widening about its own centre; the
// background's shift to the left, in the button's parent's units.
double stretchButton(DisplayObjectContainer& button, double targetWidth) {
    // Example: scale 0.5, a background 400 wide and a target of 300 give a new width of 600. The
    // background moves 100 left in the button's units, and 50 is returned for the parent's units.
    // A scale of 0 counts as 1 to keep the division valid.
    const double scale = button.scaleX() != 0 ? button.scaleX() : 1;
    auto background = button.numChildren() > 0 ? button.getChildAt(0) : nullptr;
    const double wide = background ? background->width() / 2 : 0;
    double first = 0;
    for (const auto& child : button.children()) {
        // Anything narrower than half the background counts as a small mark and keeps its size and
        // place.
        if (!child || child->width() < wide) continue;
        const double before = child->width();
        child->setWidth(targetWidth / scale);
        const double shift = (child->width() - before) / 2;
        child->setX(child->x() - shift);
        // The background is child 0 and passes the width test, so its shift, when not zero, is the
        // one recorded; later parts with other widths don't replace it.
        if (first == 0) first = shift;
    }
    return first * scale;
}

}  // namespace

// --- Arrangement

Point QuizScreen::answerButtonRestingPosition(int index) const {
    // The result is in the answer container's units, not the stage's. Without a helper or a first
    // button there is nothing to measure, and a default Point comes back.
    if (!answerButtonsHelper) return {};
    const auto& buttons = answerButtonsHelper->answerButtons();
    if (buttons.empty() || !buttons.front()) return {};
    const double containerScale = answerButtons && answerButtons->scaleY() != 0 ? answerButtons->scaleY() : 1;
    const double bh = buttons.front()->height();
    // Dividing by the container's scale keeps the gap constant on the stage: 20 at a scale of 2
    // becomes 10 here and shows as 20.
    const double gap = buttonGap() / containerScale;
    if (tablet() && landscape()) {
        const double bw = buttons.front()->width();
        // Two columns filled row by row: index 3 goes to column 1, row 1. Every button is taken to
        // be as large as the first.
        return {(index % 2) * (bw + gap), (index / 2) * (bh + gap)};
    }
    // In portrait on tablets, stretching moved the background left of the button's origin; this x
    // moves the button right by the same amount.
    const double x = tablet() ? (initializer ? initializer->answerButtonBgScaleDiff : 0) : answerButtonsDefaultX;
    return {x, index * (bh + gap)};
}

void QuizScreen::placePowerUpButton() {
    if (!powerUpButton) return;
    const double margin = tablet() ? 20 * w() : 10;
    // The button's height must be final here, as its bottom edge is what keeps the margin. Only y
    // is set; widenPowerUpBackground sets x.
    powerUpButton->setY(usableBottom() - margin - powerUpButton->height());
}

void QuizScreen::placePlayZone() {
    // Goes first, because the container's base below is the power-up button's new top.
    placePowerUpButton();
    if (!answerButtons || !answerButtonsHelper || answerButtonsHelper->answerButtons().empty()) return;
    const auto& first = answerButtonsHelper->answerButtons().front();
    const double containerScale = answerButtons->scaleY() != 0 ? answerButtons->scaleY() : 1;
    const double bh = first ? first->height() * containerScale : 0;
    const double base = powerUpButton ? powerUpButton->y() : usableBottom();
    // Room for four buttons and some space under the last. With bh 80 this is 370: the column
    // takes 4 * 80 + 3 * 10 = 350, and 20 stays free above the base.
    double height = 10 + 4 * (bh + 10);
    // Landscape needs two rows, portrait four. With bh 100 and w() 1 that is 235 or 475, which
    // leaves 15 under the last row in both cases.
    if (tablet()) height = landscape() ? 2 * (bh + 20 * w()) - 5 : 4 * (bh + 20 * w()) - 5;
    answerButtons->setY(base - height);
    // On phones the initializer centred the container and keeps the column's x (answerButtonsDefaultX).
    if (tablet()) answerButtons->setX(20 * w());
}

double QuizScreen::recordStripHeight() const {
    if (!progressBarIndicator) return 0;
    // The current record grows with its timer ring round it: the strip reaches down to that ring.
    double height = progressBarIndicator->height();
    // The clamp keeps an index outside the round, such as -1 or 5, on one of the records 0 to 4.
    if (const auto record = progressRecord(std::clamp(currentQuestionIndex, 0, 4))) {
        const double ring = QuizScreenInitializer::PIE_SIZE / 2 * RECORD_SCALE_GROWN;
        // The record's y and the ring are in the strip's own units, so their sum is scaled before
        // it is compared with the strip's height on the stage.
        height = std::max(height, (record->y() + ring) * progressBarIndicator->scaleY());
    }
    return height;
}

void QuizScreen::placeRecordStrip(bool animated) {
    if (!progressBarIndicator || !answerButtons) return;
    // Before the entrance has measured the strip (a turn while loading), its size now.
    const double height = progressBarHeight > 0 ? progressBarHeight : recordStripHeight();
    // The stored width is preferred for the same reason as the height: both stay as measured at
    // the entrance, whatever the strip shows later.
    const double width = _progressBarWidth > 0 ? _progressBarWidth : progressBarIndicator->width();
    double y = answerButtons->y() - STRIP_GAP - height;
    // In landscape on tablets the strip stands higher by half the power-up button's height.
    if (tablet() && landscape() && powerUpButton) y -= powerUpButton->height() / 2;
    progressBarIndicator->setX((UIUtils::stageWidth() - width) / 2);
    if (!animated) {
        progressBarIndicator->setY(y);
        return;
    }
    // A strip already on show slides to its new y. A hidden one is put there at once and shown
    // after the same 0.2, so both cases end together.
    if (progressBarIndicator->visible()) {
        Tween::to(progressBarIndicator, STRIP_MOVE, {{"y", y}}, {.ease = "linear", .owner = _life.guard()});
    } else {
        progressBarIndicator->setY(y);
        // The delayed call holds the strip weakly, so a pending call doesn't keep it alive after
        // the screen lets it go.
        std::weak_ptr<MovieClip> strip = progressBarIndicator;
        Tween::delayedCall(STRIP_MOVE, [strip] {
            if (auto s = strip.lock()) s->setVisible(true);
        }, {.owner = _life.guard()});
    }
}

void QuizScreen::placePlaylistNameForPlay() {
    if (!playlistTextfield) return;
    if (tablet()) {
        playlistTextfield->setY(TABLET_PLAYLIST_Y * w());
    } else {
        // Scale and line limit come before any measuring, since the name's height and width are
        // used below for its y, the VS graphic's clearance and the centring.
        const double scale = UIUtils::scaleRatio / 2;
        playlistTextfield->setScaleX(scale);
        playlistTextfield->setScaleY(scale);
        if (auto field = playlistTextfield->getDescendantAs<TextField>("textfield")) {
            field->setWordWrap(false);
            field->setMultiline(false);
            UIUtils::limitTextFieldLineCount(field, 1);
        }
        const bool low = userPanel && userPanel->isSetupForLowScreen();
        // Below the leader's bar at the top of the screen.
        double y = (low ? PHONE_PLAYLIST_Y_LOW : PHONE_PLAYLIST_Y) * w();
        // The lower of the two places wins. With w() 1, a low screen's 5 gives way to 23 when the
        // leader's bar ends at 20.
        if (leaderIndicator) y = std::max(y, leaderIndicator->y() + leaderIndicator->height() + PLAYLIST_GAP * w());
        playlistTextfield->setY(y);
        // The VS graphic goes down clear of the name where the name reaches its drawn top (its
        // ring's, or the practice pill's where that shows).
        if (vsGraphics) {
            // Example: a name at 23 that is 30 high gives a clear line of 56 when w() is 1. A VS
            // graphic at 50 whose pill reaches up to 38 moves down by 18 to 68, which puts the
            // pill's top on the line.
            const double clear = playlistTextfield->y() + playlistTextfield->height() + PLAYLIST_GAP * w();
            double top = vsGraphics->y();
            if (const auto pill = vsGraphics->getChildByName("practice_background"); pill && pill->visible())
                top = vsGraphics->y() + pill->getBounds(vsGraphics.get()).y * vsGraphics->scaleY();
            if (top < clear)
                Tween::to(vsGraphics, STRIP_MOVE, {{"y", vsGraphics->y() + clear - top}},
                          {.ease = "linear", .owner = _life.guard()});
        }
    }
    // Last, because the scale and the line limit change the width on phones.
    playlistTextfield->setX((UIUtils::stageWidth() - playlistTextfield->width()) / 2);
}

// --- Entrance

void QuizScreen::runPlayZoneEntrance(std::function<void()> onEnd) {
    // With no entrance to run, onEnd is called at once, so a caller waiting for it still goes on.
    if (hasBeenCleanedUp || !answerButtonsHelper) {
        if (onEnd) onEnd();
        return;
    }
    if (answerButtons) answerButtons->setVisible(true);
    if (leaderIndicator) leaderIndicator->setVisible(true);
    placePlaylistNameForPlay();
    if (auto field = playlistTextfield ? playlistTextfield->getDescendantAs<TextField>("textfield") : nullptr)
        field->setTextColor(PLAY_ZONE_PLAYLIST_COLOR);
    if (sentAnimation) {
        sentAnimation->stop();
        sentAnimation->setVisible(false);
    }
    if (tablet()) {
        // The buttons take the table's width for the orientation the round starts in.
        for (const auto& button : answerButtonsHelper->answerButtons())
            if (button) resetToDesignSizes(*button, UIUtils::scaleRatio);
        // Needs the design sizes just restored, and must precede placePlayZone, which measures the
        // buttons' height.
        resizeAnswerButtons();
    }
    placePlayZone();
    // Measured before placeRecordStrip, which prefers these stored values; the turn of a tablet
    // reuses them too.
    if (progressBarIndicator) {
        progressBarHeight = recordStripHeight();
        _progressBarWidth = progressBarIndicator->width();
    }
    placeRecordStrip(true);

    // The callback and the flag are set before any tween starts, because finishEntrance needs
    // both, even when it is reached straight from here with no buttons.
    _entranceEnd = std::move(onEnd);
    _entranceRunning = true;
    for (auto& tween : _entranceTweens) tween.kill();
    _entranceTweens.clear();
    const auto& buttons = answerButtonsHelper->answerButtons();
    const int count = static_cast<int>(buttons.size());
    for (int i = 0; i < count; ++i) {
        const auto& button = buttons[static_cast<std::size_t>(i)];
        if (!button) continue;
        // Only y is animated. x is final from the start, and each button starts ENTRANCE_STAGGER
        // after the one before it, so the last in the list is also the last to arrive.
        const Point target = answerButtonRestingPosition(i);
        button->setX(target.x);
        button->setY(ENTRANCE_START_Y);
        const bool last = i == count - 1;
        _entranceTweens.push_back(Tween::to(button, ENTRANCE_DURATION, {{"y", target.y}},
                                            {.delay = i * ENTRANCE_STAGGER,
                                             .ease = "linear",
                                             .owner = _life.guard(),
                                             .onComplete = [this, last] {
                                                 if (last) finishEntrance();
                                             }}));
    }
    prepareCurrentRecord();
    if (powerUpButton && powerUpButtonHelper) powerUpButton->setVisible(true);
    // Without buttons no tween would ever complete, so the entrance is ended by hand.
    if (count == 0) finishEntrance();
}

void QuizScreen::finishEntrance() {
    // Makes a second call do nothing, so onEnd runs at most once for an entrance.
    if (!_entranceRunning) return;
    _entranceRunning = false;
    // This can run from inside a tween's own completion, so a loop that ends these tweens must go
    // over a copy of the list, as onOrientationChange does.
    _entranceTweens.clear();
    if (!tablet()) checkButtonsInColumn();
    // Taken out of the member before the call, so that a callback which starts another entrance
    // doesn't have its new callback wiped.
    auto end = std::move(_entranceEnd);
    _entranceEnd = nullptr;
    if (end && !hasBeenCleanedUp) end();
}

void QuizScreen::checkButtonsInColumn() {
    if (!answerButtonsHelper) return;
    const auto& buttons = answerButtonsHelper->answerButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& button = buttons[i];
        if (!button) continue;
        // Both axes are compared in the container's units: a button 0.4 off stays where it is, and
        // one 0.8 off is put in place and logged.
        const Point target = answerButtonRestingPosition(static_cast<int>(i));
        if (std::abs(button->x() - target.x) <= PLACE_TOLERANCE && std::abs(button->y() - target.y) <= PLACE_TOLERANCE)
            continue;
        button->setX(target.x);
        button->setY(target.y);
        Logger::debug("QuizScreen: answer button misplaced after its entrance",
                      "button " + std::to_string(i) + " put at x=" + std::to_string(target.x) +
                          ", y=" + std::to_string(target.y));
    }
}

// --- Tablet re-layout

void QuizScreen::resizeAnswerButtons() {
    // Expects buttons at their design sizes, so resetToDesignSizes runs first in both callers. On
    // buttons already stretched, the factors below would start from the stretched width.
    if (!answerButtonsHelper) return;
    const double width = UIUtils::stageWidth();
    const bool isLandscape = landscape();
    // Margins of 20 at both sides, and in landscape another 20 between the columns. At a width of
    // 1000 and w() 1 that is 470 for each of two columns, or 960 for a single one.
    const double target = isLandscape ? (width - 60 * w()) / 2 : width - 40 * w();
    double bgShift = 0;
    for (const auto& button : answerButtonsHelper->answerButtons()) {
        if (!button) continue;
        if (isLandscape) {
            // Taken before setWidth changes the width it is based on; the height then grows in the
            // same proportion.
            const double ratio = button->width() > 0 ? target / button->width() : 1;
            button->setWidth(target);
            button->setHeight(button->height() * ratio);
        } else {
            // This is the landscape column width with the stage's sides swapped: at a height of
            // 1024 and w() 1, both formulas give 482. The button is scaled evenly to it, which
            // fixes its height, and only then are its wide parts stretched to the target.
            const double wanted = UIUtils::stageHeight() / 2.0 - 30 * w();
            const double factor = button->width() > 0 ? wanted / button->width() : 1;
            button->setScaleX(button->scaleX() * factor);
            button->setScaleY(button->scaleY() * factor);
            bgShift = stretchButton(*button, target);
        }
    }
    // One value serves all buttons, as they share the column's x. Landscape scales whole buttons
    // and shifts no background, so it must clear what portrait left.
    if (initializer) initializer->answerButtonBgScaleDiff = isLandscape ? 0 : bgShift;
}

void QuizScreen::onOrientationChange() {
    if (hasBeenCleanedUp || !tablet()) return;
    const double width = UIUtils::stageWidth();
    const double s = UIUtils::scaleRatio;

    // 1-3: the bounce stops, the panels go back to the top, the power-up button widens.
    if (powerUpButtonHelper) powerUpButtonHelper->stopBounce();
    for (const auto& panel : {userPanel, opponentPanel}) {
        if (!panel) continue;
        MobileUIUtils::setUserPanelOnTop(*panel, panel->isSetupForLowScreen());
        // The user's panel goes to three quarters of the width and the opponent's to one quarter:
        // 600 and 200 at a width of 800.
        panel->setX(width * (panel == userPanel ? 0.75 : 0.25));
    }
    if (powerUpButton) widenPowerUpBackground(width - 40 * w());

    // 4: running moves end first (a rising entrance completes), the picture comes off, sizes reset.
    for (auto& tween : std::vector<Tween>(_entranceTweens)) tween.jumpToEnd();
    std::shared_ptr<DisplayObjectContainer> pictureButton;
    if (answerButtonsHelper) {
        for (const auto& button : answerButtonsHelper->answerButtons()) {
            if (!button) continue;
            // Ended before the reset; a tween still running would write its old values over the
            // new layout.
            finishTweensOf(button);
            if (opponentProfilePhoto && opponentProfilePhoto->parent() == button.get()) {
                // Remembered so that the picture returns to the same button. While attached it
                // could be stretched as a wide part and would count in the button's measured
                // width.
                pictureButton = button;
                button->removeChild(opponentProfilePhoto.get());
            }
            resetToDesignSizes(*button, s);
        }
    }

    // 5: new sizes and places.
    resizeAnswerButtons();
    if (powerUpButton && answerButtonsHelper && !answerButtonsHelper->answerButtons().empty() &&
        answerButtonsHelper->answerButtons().front()) {
        // Follows the resizing, since the answer button's new height is the measure.
        // growPowerUpMarks then reads its growth from the background's resulting scale.
        UIUtils::fitBackgroundShapeToHeight(*powerUpButton, answerButtonsHelper->answerButtons().front()->height());
        growPowerUpMarks(*powerUpButton);
    }
    // After the marks have grown, because the label may reach only as far as the icon's new right
    // edge.
    if (powerUpButton) widenPowerUpLabel(*powerUpButton);
    placePlayZone();

    // 6-7: a question on screen is shown again from its start; the buttons stand in place at once.
    if (answerButtonsHelper && answerButtonsHelper->answerButtons().size() == ANSWER_BUTTON_COUNT &&
        answerButtonsHelper->answers().size() == ANSWER_BUTTON_COUNT) {
        // Needs the full set of buttons and answers. The loop below places the buttons after it,
        // so the resting places have the last word.
        renderButtonsForQuestion();
    }
    if (answerButtonsHelper) {
        const auto& buttons = answerButtonsHelper->answerButtons();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (!buttons[i]) continue;
            const Point target = answerButtonRestingPosition(static_cast<int>(i));
            buttons[i]->setX(target.x);
            buttons[i]->setY(target.y);
        }
    }
    if (pictureButton && opponentProfilePhoto) {
        opponentProfilePhoto->setX(FIRST_PICTURE_X);
        opponentProfilePhoto->setY(FIRST_PICTURE_Y);
        pictureButton->addChild(opponentProfilePhoto);
    }

    // 8: the VS graphic, the playlist name, the strip and the leader indicator.
    if (vsGraphics) {
        vsGraphics->setX((width - vsGraphics->width()) / 2);
        // TABLET_VS_Y is in the graphic's own units: at a scale of 0.5 its top lands at 147.5.
        vsGraphics->setY(QuizScreenInitializer::TABLET_VS_Y * vsGraphics->scaleY());
    }
    if (playlistTextfield) {
        playlistTextfield->setY(TABLET_PLAYLIST_Y * w());
        playlistTextfield->setX((width - playlistTextfield->width()) / 2);
    }
    // Comes after placePlayZone, as the strip's y is taken from the container's; it moves without
    // a tween here.
    placeRecordStrip(false);
    if (leaderIndicator) {
        leaderIndicator->setWidth(width / 2);
        placeLeaderIndicator();
    }

    // 9-11: the power-up label, a running countdown and the loading scene.
    if (powerUpButtonHelper && currentQuestion) powerUpButtonHelper->setQuestionType(currentQuestion->getType());
    if (countdown) {
        // One not begun yet keeps its creation height, for the new orientation.
        countdown->reposition(countdown->animation()
                                  ? UIUtils::stageHeight() / 2.0 - RUNNING_COUNTDOWN_RAISE * w()
                                  : countdownHeight());
    }
    placeLoadingScene();
}

void QuizScreen::widenPowerUpBackground(double targetWidth) {
    if (!powerUpButton || powerUpButton->numChildren() == 0) return;
    auto background = powerUpButton->getChildAt(0);
    const double scale = powerUpButton->scaleX() != 0 ? powerUpButton->scaleX() : 1;
    // Kept from the first call only. Later turns compute from this design place and width, so
    // their shifts don't add up.
    if (!_powerUpBackgroundDesign) _powerUpBackgroundDesign = std::make_pair(background->x(), background->width());
    // The background widens about its design centre, the label staying centred on it and the
    // icon and the count at its ends.
    const double before = background->width();
    background->setWidth(targetWidth / scale);
    const double shift = (background->width() - _powerUpBackgroundDesign->second) / 2;
    background->setX(_powerUpBackgroundDesign->first - shift);
    // Marks move by the change since the last call, while the background is placed from its
    // design. Going from 300 to 720 moves them 210 outward, and a later 920 moves them 100 more.
    movePowerUpMarks(*powerUpButton, (background->width() - before) / 2);
    // The background's left edge lands 20 scaled from the stage's left.
    powerUpButton->setX(20 * w() - background->x() * scale);
}

// The growth is set as an absolute scale, not multiplied in, so repeated calls don't compound. It
// must follow the fitting of the background, whose scaleY it copies.
void QuizScreen::growPowerUpMarks(DisplayObjectContainer& button) {
    const auto background = button.numChildren() > 0 ? button.getChildAt(0) : nullptr;
    if (!background || background->scaleY() <= 0) return;
    const double growth = background->scaleY();
    const Rectangle back = background->getBounds(&button);
    for (const char* name : {"powerUp", "textfield"}) {
        const auto part = button.getChildByName(name);
        if (!part) continue;
        const Rectangle before = part->getBounds(&button);
        const double scale = part->scaleX() != 0 ? part->scaleX() : 1;
        part->setScaleX(growth);
        part->setScaleY(growth);
        const Rectangle after = part->getBounds(&button);
        // Scaling moves the part's bounds around its origin; this brings its vertical middle back
        // to where it was.
        part->setY(part->y() + before.y + before.height / 2 - (after.y + after.height / 2));
        if (auto label = std::dynamic_pointer_cast<TextField>(part)) {
            // The label's box keeps its width and its centre.
            label->setWidth(before.width);
            part->setX(part->x() + before.x + before.width / 2 - (after.x + before.width / 2));
        } else {
            // The icon keeps its margin from the background's left end, grown with it.
            part->setX(part->x() + back.x + (before.x - back.x) / scale * growth - after.x);
        }
    }
    // The count and its badge grow with them as one piece (the badge's nine-slice ends would keep
    // their size if it grew by itself), as far from the background's right end as drawn, grown,
    // and never above the background's top: the button keeps its height and place.
    auto count = std::dynamic_pointer_cast<DisplayObjectContainer>(button.getChildByName(POWER_UP_COUNT));
    if (!count) {
        const auto badge = button.getChildByName("powerUpBackground");
        const auto amount = button.getChildByName("powerUpAmount");
        if (!badge || !amount) return;
        count = std::make_shared<Sprite>();
        count->setName(POWER_UP_COUNT);
        // The new sprite takes the lower of the two indices, which keeps the pair at its depth
        // among the button's parts. At scale 1 and the origin, it leaves both where they stood.
        button.addChildAt(count, std::min(button.getChildIndex(badge.get()), button.getChildIndex(amount.get())));
        count->addChild(badge);
        count->addChild(amount);
    }
    const double was = count->scaleX() != 0 ? count->scaleX() : 1;
    const Rectangle drawn = count->getBounds(&button);
    if (drawn.isEmpty()) return;
    const double middleX = drawn.x + drawn.width / 2, middleY = drawn.y + drawn.height / 2;
    // Dividing by the old scale gives the drawn distance, which is then grown. A middle 40 inside
    // the right end at scale 1 ends up 60 inside at a growth of 1.5.
    const double toX = back.right() + (middleX - back.right()) / was * growth;
    count->setScaleX(growth);
    count->setScaleY(growth);
    const Rectangle after = count->getBounds(&button);
    count->setX(count->x() + toX - (after.x + after.width / 2));
    // Keeps the middle's height unless the grown piece would pass the background's top. With the
    // top at 0, a middle at 20 and a height of 50, it would reach -5, so it goes 5 down.
    count->setY(count->y() + middleY - (after.y + after.height / 2) + std::max(0.0, back.y - (middleY - after.height / 2)));
}

// growPowerUpMarks moves the amount into the POWER_UP_COUNT sprite, so it is looked up there first
// and directly in the button before that has happened. Null when there is no such text field.
std::shared_ptr<TextField> QuizScreen::powerUpCountField(DisplayObjectContainer& button) {
    const auto count = std::dynamic_pointer_cast<DisplayObjectContainer>(button.getChildByName(POWER_UP_COUNT));
    return std::dynamic_pointer_cast<TextField>((count ? *count : button).getChildByName("powerUpAmount"));
}

DisplayObjectPtr QuizScreen::powerUpCountBadge(DisplayObjectContainer& button) {
    const auto count = std::dynamic_pointer_cast<DisplayObjectContainer>(button.getChildByName(POWER_UP_COUNT));
    return (count ? *count : button).getChildByName("powerUpBackground");
}

void QuizScreen::widenPowerUpLabel(DisplayObjectContainer& button) {
    const auto background = button.numChildren() > 0 ? button.getChildAt(0) : nullptr;
    const auto icon = button.getChildByName("powerUp");
    const auto label = std::dynamic_pointer_cast<TextField>(button.getChildByName("textfield"));
    if (!background || !icon || !label) return;
    const Rectangle back = background->getBounds(&button);
    const Rectangle mark = icon->getBounds(&button);
    const Rectangle box = label->getBounds(&button);
    // The label stays centred on the background and grows left up to the icon less the gap. With a
    // centre of 350, an icon ending at 100 and a gap of 10, half is 240, so the box runs from 110
    // to 590.
    const double centre = back.x + back.width / 2;
    const double gap = POWER_UP_LABEL_GAP * std::abs(label->scaleX());
    const double half = centre - mark.right() - gap;
    // Only ever widens; this also stops a negative half, when the icon reaches past the centre.
    if (2 * half <= box.width) return;
    label->setWidth(2 * half);
    // box.x was measured before the width changed, so the difference puts the box's left edge at
    // centre - half.
    label->setX(label->x() + (centre - half) - box.x);
}

// A positive shift moves the icon left and the count right, a negative one draws them together.
// The count is either the loose badge and amount or the sprite that holds them, so all three names
// are tried.
void QuizScreen::movePowerUpMarks(DisplayObjectContainer& button, double shift) {
    if (auto icon = button.getChildByName("powerUp")) icon->setX(icon->x() - shift);
    for (const char* part : {"powerUpBackground", "powerUpAmount", POWER_UP_COUNT})
        if (auto mark = button.getChildByName(part)) mark->setX(mark->x() + shift);
}

void QuizScreen::placeLoadingScene() {
    const double width = UIUtils::stageWidth();
    const double s = UIUtils::scaleRatio;
    if (loadingWheel) {
        loadingWheel->setX((width - loadingWheel->width()) / 2);
        loadingWheel->setY((UIUtils::stageHeight() - loadingWheel->height()) / 2);
    }
    if (turnItOn) {
        turnItOn->setX((width - turnItOn->width()) / 2 + HINT_RIGHT_OF_CENTRE * s);
        turnItOn->setY(usableBottom() - HINT_ABOVE_BOTTOM * s - turnItOn->height());
    }
    // Placed last, as it is centred in the space between the wheel and the hint: with the wheel
    // ending at 600, the hint starting at 900 and a height of 100, its top is at 700.
    if (guessSongToolTip && loadingWheel && turnItOn) {
        const double wheelBottom = loadingWheel->y() + loadingWheel->height();
        guessSongToolTip->setX((width - guessSongToolTip->width()) / 2);
        guessSongToolTip->setY(wheelBottom + (turnItOn->y() - wheelBottom - guessSongToolTip->height()) / 2);
    }
}

}  // namespace qx

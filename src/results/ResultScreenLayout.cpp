// The result screen's song rows, header fit, scrolling and the tablet relayout.
#include <algorithm>
#include <cmath>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Matrix.h"
#include "platform/display/Shape.h"
#include "platform/tween/Tween.h"
#include "quiz/Quiz.h"
#include "quiz/QuizPresenter.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "results/FastResultAnimator.h"
#include "results/GameHeader.h"
#include "results/PreviousWeekAnimator.h"
#include "results/ResultScreen.h"
#include "results/ResultScreenStates.h"
#include "results/SongResultInfoContainer.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

namespace {

// Falls back to 1 unless the ratio is above zero, because createQuestions divides by the result to
// turn a header width into row units.
double resultScreenLayoutWidthScale() { return UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1; }

double resultScreenLayoutBottomOf(const DisplayObject& object) { return object.y() + object.height(); }

// A tablet's row i below the header: the rows stack from the header's bottom down, each row's
// origin being its vertical middle.
double tabletRowY(double headerBottom, std::size_t i, int rowHeight) {
    // With a header bottom of 200 and rows 80 high, row 0 gets 200 + 0.5 * 80 = 240 and row 1 gets
    // 320, so row 0's top edge touches the header.
    return headerBottom + (static_cast<double>(i) + 0.5) * rowHeight;
}

// Centres a row's background on the stage: a widened background grows both ways from its middle.
void centreOnStage(SongResultInfoContainer& row) {
    // The row goes to 0 before measuring, so drawn.x is the background's offset from the row's
    // origin and not mixed with an earlier position. On a stage 800 wide, a background 600 wide
    // starting at -300 gives (800 - 600) / 2 + 300 = 400. The bounds are taken in the parent's
    // coordinates, so the row has to be on the display list already.
    row.setX(0);
    const DisplayObjectPtr background = row.child("background");
    const auto drawn = background ? background->getBounds(row.parent()) : row.getBounds(row.parent());
    row.setX((UIUtils::stageWidth() - drawn.width) / 2 - drawn.x);
}

}  // namespace

// Builds one row per question, parks it below the stage and tweens it to its place, then fits the
// header to the top of the first row. On a tablet the rows stack downward from the header; on a
// phone they stack upward from the line above the bottom button.
void ResultScreen::createQuestions() {
    const QuizPtr quiz = _presenter ? _presenter->quizModel() : nullptr;
    if (!quiz || _cleanedUp) return;
    const int rowHeight = getQuestionTargetHeight();
    const bool tablet = DeviceUtil::isTablet();
    // On a phone the last row's middle lies half a row above this line and the others stack above
    // it. With the line at 900, seven rows of height 100 have their middles from 250 down to 850,
    // and rowsTop becomes 200.
    const double bottomLine = actionBottomButtonYPosition();
    const auto& questions = quiz->getQuestions();
    const int n = static_cast<int>(questions.size());
    double rowsTop = 0;
    // Kept in a member because onOrientationChanged puts the rows back from the same height
    // without measuring the header again.
    _gameResultHeaderHeight = _gameResultHeader ? resultScreenLayoutBottomOf(*_gameResultHeader) : 0;
    const Guard owner = _lifetime.guard();
    for (int i = 0; i < n; ++i) {
        // 1.
        auto row = std::make_shared<SongResultInfoContainer>();
        row->setScaleX(resultScreenLayoutWidthScale());
        row->setScaleY(resultScreenLayoutWidthScale());
        // The ratio is read before setHeight changes the height it is computed from.
        if (row->height() > 0) row->yScale = rowHeight / row->height();
        row->setHeight(rowHeight);
        // 2.
        if (tablet && _gameResultHeader) {
            auto background = row->child("background");
            const double natural = background ? background->width() : 0;
            // The row's parts are placed in its unscaled coordinates, so the row's own scale is
            // divided out. A header 900 wide at a scale of 1.5 gives 600; against a natural
            // background of 500, half is 50, so the columns move 50 outward on either side and the
            // titles gain 100.
            const double wide = _gameResultHeader->contentWidth() / resultScreenLayoutWidthScale();
            // Only ever widened: a narrower header would pile the columns onto the titles.
            const double half = std::max(0.0, wide - natural) / 2;
            for (const char* name : {"background", "dividingLine"})
                if (auto part = row->child(name); part && half > 0) part->setWidth(wide);
            // These names form the left group together with the titles. The dividing line is both
            // widened and shifted, while the background is just widened and is centred later by
            // centreOnStage.
            for (const char* name : {"dividingLine", "oppCheckmark", "opponentResult", "oppHeartLeft", "oppHeartRight",
                                     "cover", "songName", "artistName"})
                if (auto part = row->child(name)) part->setX(part->x() - half);
            for (const char* name : {"userCheckmark", "userResult", "userHeartLeft", "userHeartRight"})
                if (auto part = row->child(name)) part->setX(part->x() + half);
            // The title and the artist take the room that the columns moved apart, the gap to the
            // player's column kept as on a phone: a long title keeps its size.
            for (const char* name : {"songName", "artistName"})
                if (auto part = row->child(name); part && half > 0) part->setWidth(part->width() + 2 * half);
        }
        // 3.
        row->setHasOpponentPlayed(_quizResultState != ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT);
        row->setModel(questions[i]);
        row->setIsOnTour(false);
        updateOnTourData(row);
        row->setMouseChildren(false);
        // Rows go in at the front of the child list in question order, so children already in the
        // container are drawn over them. The index is capped at the child count because an insert
        // past the end is not valid.
        _scrollContainer->addChildAt(row, std::min(i, _scrollContainer->numChildren()));
        row->setCacheAsBitmap(true);
        listenForSongTaps(row);
        ButtonHelper::setupTintHitState(row);
        // The vector keeps question order: onOrientationChanged uses the index as the row number,
        // and addScrollController takes the last entry as the lowest row.
        _songInfoPanels.push_back(row);
        // 5.
        const double target = tablet ? tabletRowY(_gameResultHeaderHeight, static_cast<std::size_t>(i), rowHeight)
                                     : bottomLine - rowHeight / 2 - (n - 1 - i) * rowHeight;
        // 6.
        if (i == 0) rowsTop = std::trunc(target - rowHeight / 2);
        // 7.
        if (tablet)
            centreOnStage(*row);
        else
            row->setX(0);
        // The start lies below the stage's lower edge, and a later row starts further down, so the
        // rows keep their order while they slide in.
        row->setY(UIUtils::stageHeight() + (i + 1) * rowHeight);
        // All slides last equally long and the delay grows with the index, so the last row's
        // completion stands for the whole set. Until then clicks stay as they were and the
        // tablet's scroll window is not set up.
        const bool last = i == n - 1;
        Tween::to(row, ROW_SLIDE_DURATION, {{"y", target}},
                  {.delay = ROW_SLIDE_STAGGER * i, .ease = "songPanels", .owner = owner, .onComplete = [this, last, tablet] {
                       if (!last) return;
                       enableMouseClick();
                       if (tablet) adjustAnswersForTablet();
                   }});
    }
    // 8.
    if (tablet && UIUtils::stageHeight() > UIUtils::stageWidth())
        rowsTop -= (UIUtils::stageHeight() - getFooterHeight() - _gameResultHeaderHeight - 5.0 * rowHeight) / 2;
    // 9.
    adjustGradientBgSizeToStichToSongs(rowsTop);
    // Without questions there is no tween and so no completion callback to enable the clicks.
    if (n == 0) enableMouseClick();
}

// Expects the top edge of the first row in the content layer's coordinates. On a phone it shrinks
// the header when its profile block would reach into the rows, then fills the gap between the
// header and the rows with a gradient.
void ResultScreen::adjustGradientBgSizeToStichToSongs(double rowsTop) {
    if (!_gameResultHeader) return;
    auto profile = _gameResultHeader->child("profileInfo");
    const double profileBottom = profile ? resultScreenLayoutBottomOf(*profile) : 0;
    // The profile block's bottom in scaled units plus a margin of 10. A bottom of 300 at a scale
    // of 1.5 gives 460; rows starting at 414 give a ratio of 0.9, and the header's scale drops to
    // 1.35. Both axes take the same ratio, which keeps the proportions.
    const double limit = std::trunc(profileBottom * _gameResultHeader->scaleY() + 10);
    if (!DeviceUtil::isTablet() && limit > 0 && rowsTop < limit) {
        const double ratio = rowsTop / limit;
        _gameResultHeader->setScaleX(_gameResultHeader->scaleX() * ratio);
        _gameResultHeader->setScaleY(_gameResultHeader->scaleY() * ratio);
    }
    if (auto divider = _gameResultHeader->child("divider")) divider->setVisible(false);
    auto blue = _gameResultHeader->child("blueDivider");
    const double top = blue ? resultScreenLayoutBottomOf(*blue) : profileBottom;
    // Holds half of the shade's breadth, which the drawing calls double. On a tablet the header's
    // scale is divided out because the shade becomes the header's child and is scaled with it.
    const double width = DeviceUtil::isTablet() ? _gameResultHeader->contentWidth() / 2 / _gameResultHeader->scaleX()
                                                : (blue ? blue->width() / 2 : UIUtils::stageWidth() / 2.0);
    const double scale = _gameResultHeader->scaleY() > 0 ? _gameResultHeader->scaleY() : 1;
    // The rows stand in the content layer, the header on the screen: below a notch the two start
    // at the safe area's top, so the rows' top is measured in the header's plane.
    const double rowsTopOnScreen = rowsTop + (_scrollContainer ? _scrollContainer->y() : 0);
    // Converts the gap to header units. With the rows at 500, the header at 20, a scale of 1.5 and
    // top at 200, the height is 480 / 1.5 - 200 = 120. Rows that start above top give 0, not a
    // negative height.
    const double height = std::max(0.0, (rowsTopOnScreen - _gameResultHeader->y()) / scale - top);
    auto shade = std::make_shared<Shape>();
    shade->setName("gradientBg");
    // The quarter turn makes the gradient run downward, from a fully transparent blue to black at
    // a tenth of full opacity where the rows begin.
    shade->graphics().beginGradientFill(GradientType::Linear, {0x20A7FC, 0x000000}, {0, 0.1}, {0, 255},
                                        Matrix::gradientBox(width * 2, height, M_PI / 2));
    shade->graphics().drawRect(0, 0, width * 2, height);
    shade->graphics().endFill();
    shade->setY(top);
    // Index 0 puts the shade behind the header's other children. The member keeps it reachable for
    // adjustAnswersForTablet, which later moves it into the scrolling layer.
    _gameResultHeader->addChildAt(shade, 0);
    _gradientBg = shade;
}

// Runs when the last row has landed and again after a rotation in a waiting round. The shade is
// moved just while it is still the header's child, so a repeated call does not scale it twice and
// merely renews the scroll window.
void ResultScreen::adjustAnswersForTablet() {
    if (_cleanedUp || !_gameResultHeader) return;
    // 1.
    if (_gradientBg && _gradientBg->parent() == _gameResultHeader.get()) {
        // Leaving the header means losing its scale and offset, so both are written into the shade
        // itself before it joins the rows.
        _gradientBg->setScaleX(_gameResultHeader->scaleX());
        _gradientBg->setScaleY(_gameResultHeader->scaleY());
        _gradientBg->setX(_gradientBg->x() + _gameResultHeader->x());
        _gradientBg->setY(_gradientBg->y() * _gameResultHeader->scaleY());
        _scrollContainer->addChildAt(_gradientBg, 0);
    }
    // 2.
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    const double bottom = MobileDeviceUtil::getPossibleBottomOffset();
    // A stage 1000 high with offsets of 20 and 30 and a footer of 90 leaves a window of 860.
    replaceScrollController(top, UIUtils::stageHeight() - top - bottom - getFooterHeight());
}

void ResultScreen::addScrollController() {
    if (_cleanedUp) return;
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    const double bottom = MobileDeviceUtil::getPossibleBottomOffset();
    // The window ends where the bottom set starts: the last row scrolls up above the set's
    // button instead of resting under it.
    const double end = std::min(UIUtils::stageHeight() - bottom, bottomSetTop());
    replaceScrollController(top, std::max(0.0, end - top));
    if (!_scroll) return;
    // The scrollable area normally comes from the controller. With rows present its height is cut
    // or stretched to end at the last row's lower edge: an area starting at 100 with a last row
    // ending at 900 becomes 800 high.
    Rectangle area = _scroll->contentBounds().value_or(Rectangle{});
    if (!_songInfoPanels.empty()) {
        const Rectangle last = _songInfoPanels.back()->getBounds(_scrollContainer.get());
        area.height = std::max(0.0, last.bottom() - area.y);
    }
    _scroll->setContentRect(area);
    _scroll->readjustWebVerticalScrollBar();
}

void ResultScreen::replaceScrollController(double viewportTop, double viewportHeight) {
    // The old controller lets go of the container first, or two controllers would drive the same
    // content.
    if (_scroll) _scroll->removeScrollControll();
    _scroll = std::make_shared<ScrollController>();
    _scroll->setVerticalScrollingEnabled(true);
    _scroll->setHorizontalScrollingEnabled(false);
    _scroll->addScrollControll(_scrollContainer, std::dynamic_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                               Rectangle{0, viewportTop, static_cast<double>(UIUtils::stageWidth()), viewportHeight});
    // The listener is registered on the controller itself, so a strong pointer in it could keep
    // the controller alive after it has been replaced.
    const std::weak_ptr<ScrollController> weak = _scroll;
    addEventListenerSafe(_scroll, ScrollController::SCROLL_POSITION_CHANGE, [this, weak] {
        // Content counts as moving while the controller has not stopped or its vertical speed is
        // still above 0.1 either way.
        if (auto s = weak.lock()) onScrollPositionChanged(!s->movementStopped() || std::abs(s->speed().y) > 0.1);
    });
    addEventListenerSafe(_scroll, ScrollController::MOTION_STOPPED, [this] { onScrollPositionChanged(false); });
}

void ResultScreen::onScrollPositionChanged(bool moving) {
    // Rows are drawn from a bitmap during movement and live again at rest. createQuestions starts
    // them cached for the slide. The tip below goes away on any scroll event, including the one
    // that reports the stop.
    for (const auto& row : _songInfoPanels) row->setCacheAsBitmap(moving);
    if (_resultTip) {
        if (_resultTip->parent()) _resultTip->parent()->removeChild(_resultTip);
        _resultTip.reset();
    }
}

// --- The tablet relayout; every step whose piece is missing is skipped, and after clean-up
// nothing runs.

void ResultScreen::onOrientationChanged() {
    if (_cleanedUp) return;
    // 1.
    if (_previousWeekAnimator) {
        _previousWeekAnimator->onOrientationChanged();
        if (_previousWeekAnimator->nextShareButtons()) addPreviousWeekButtonListeners();
    }
    // 2. and 3.
    rebuildBottomSet();
    // 4.
    if (_userPanel) {
        // The player's panel stands at three quarters of the width and the opponent's at one
        // quarter: 768 and 256 on a stage 1024 wide.
        _userPanel->setX(UIUtils::stageWidth() * 0.75);
        MobileUIUtils::setUserPanelAtMiddle(*_userPanel, _userPanel->isSetupForLowScreen());
    }
    if (_opponentPanel) {
        _opponentPanel->setX(UIUtils::stageWidth() * 0.25);
        MobileUIUtils::setUserPanelAtMiddle(*_opponentPanel, _opponentPanel->isSetupForLowScreen());
    }
    // 5.
    if (_gameResultHeader) {
        _gameResultHeader->setX((UIUtils::stageWidth() - _gameResultHeader->contentWidth()) / 2);
        _gameResultHeader->setY(MobileDeviceUtil::getPossibleTopOffset());
        // The mask is redrawn just for a header that already had one.
        if (_gameResultHeader->mask()) maskHeaderToDivider();
    }
    // 6.
    if (_fastResultAnimator && _flow != Flow::Waiting) _fastResultAnimator->redraw();
    // The buttons follow the header or the redrawn heading.
    if (_shareButton) placeChatShareButtons();
    // 7.
    if (_flow == Flow::Waiting) {
        if (_gradientBg && _gameResultHeader) _gradientBg->setX(_gameResultHeader->x());
        const int rowHeight = getQuestionTargetHeight();
        for (std::size_t i = 0; i < _songInfoPanels.size(); ++i) {
            const auto& row = _songInfoPanels[i];
            // A slide still running would overwrite the y set on the next line.
            Tween::killTweensOf(row);
            row->setY(tabletRowY(_gameResultHeaderHeight, i, rowHeight));
            centreOnStage(*row);
        }
        if (!_songInfoPanels.empty()) adjustAnswersForTablet();
    } else if (_flow != Flow::None) {
        addScrollController();
    }
    // 8.
    if (auto stars = _scrollContainer->getChildByName(FastResultAnimator::NOTE_STARS_NAME); stars && _userPanel) {
        if (_fastResultAnimator) _fastResultAnimator->placeNoteStars();
        stars->setVisible(_quizResultState == ResultScreenStates::QUIZ_WON_BY_USER);
    }
}

// Replaces the bottom controls with a set built for the current stage size. Nothing happens when
// no set is up yet.
void ResultScreen::rebuildBottomSet() {
    const std::shared_ptr<Sprite> old = bottomClip();
    if (!old) return;
    const BottomSet previous = _bottomSet;
    _setLife.end();
    if (old->parent()) old->parent()->removeChild(old);
    // Drops the listeners whose target is gone, is the old clip or lies inside it; listeners
    // elsewhere on the screen stay. erase returns the next entry, so the iterator advances by
    // itself just in the other branch.
    for (auto it = eventList.begin(); it != eventList.end();) {
        auto target = it->target.lock();
        if (!target || target == old || old->contains(std::dynamic_pointer_cast<DisplayObject>(target).get())) {
            it->callback.disconnect();
            it = eventList.erase(it);
        } else {
            ++it;
        }
    }
    // A party set stays a party set whatever the counts say now.
    const BottomSet set = previous == BottomSet::Party ? BottomSet::Party : chooseBottomSet(currentInputs());
    _bottomSet = set;
    std::shared_ptr<Sprite> clip = buildSet(set);
    if (!clip) return;
    if (set != BottomSet::Footer) registerBack();
    // The new set goes straight to its final place, without an entrance.
    clip->setY(finalTop(set, clip));
    if (set == BottomSet::Footer)
        if (auto background = bottomContent()->getChildByName("background")) background->setVisible(true);
}

}  // namespace qx

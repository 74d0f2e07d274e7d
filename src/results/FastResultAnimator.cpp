/*
 * Reveals the result of a played round by laying its content out from the top of the stage down.
 * play() stores its arguments and calls reveal(), at once or after the opponent's picture has
 * moved. reveal() runs the build steps in a fixed order, because each block reads its y from the
 * one above: coins from the header, the dividing line from the coins, the weekly title from the
 * line, the rows from the weekly divider. The place methods hold positions only, so redraw() can
 * run them again. Callbacks that outlive a call hold a guard of _lifetime, which dispose() ends.
 */
#include "results/FastResultAnimator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "pvp/PvPStatus.h"
#include "quiz/QuizPresenter.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "results/GameHeader.h"
#include "results/ResultScreenStates.h"
#include "results/SongResultInfoContainer.h"
#include "server/ICarouselController.h"
#include "ui/CashAmountUIManager.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ShareButtonHelper.h"

namespace qx {
namespace {

// Translation keys. Without a translation manager the key itself is written into the field.
constexpr const char* PLAYLIST_LABEL = "PLAYLIST_LABEL";
constexpr const char* PREVIOUS_PLAYLIST_LABEL = "PREVIOUS_PLAYLIST_LABEL";
constexpr const char* NEW_HIGH_SCORE_TITLE = "NEW_HIGH_SCORE_TITLE";
constexpr const char* YOU_WON = "YOU_WON";
constexpr const char* YOU_TIED = "YOU_TIED";
constexpr const char* YOU_LOST = "YOU_LOST";
constexpr const char* COINS_EARNED_KEY = "COINS_EARNED";
constexpr const char* WEEKLY_SCORES_TITLE = "WEEKLY_SCORES_TITLE";
// Design lengths of the layout.
constexpr double PROFILE_ROW_HEIGHT = 125;
constexpr double COINS_GAP = 40;
constexpr double COIN_GAP = 5;
// Caps how low the coin clip may sit, counted from the stage's bottom and multiplied by s(): on a
// stage 1136 high with s() at 1, its y never goes beyond 821.
constexpr double COIN_LOWEST_FROM_BOTTOM = 315;
constexpr double LINE_GAP = 40;
constexpr double LINE_WIDTH_SHARE = 0.9;
constexpr double WEEKLY_TITLE_GAP = 25;
// This gap and the divider shift below are added as they are, while the coin, line and title gaps
// are multiplied by s().
constexpr double WEEKLY_SCORE_GAP = 5;
constexpr double WEEKLY_DIVIDER_SHIFT = 5;
constexpr double SHARE_SCALE = 0.8;
constexpr double SHARE_SCALE_TABLET = 0.5;
// The winner's notes keep this far from the texts and edges around them.
constexpr double NOTE_STARS_GAP = 6;

// Read again at each use instead of being kept, so a placement after a stage change works with the
// current ratio.
double s() { return UIUtils::scaleRatio; }

// A missing field is skipped, so callers can pass the result of a lookup unchecked. The fallback
// without a translation manager ignores values and the layout flags.
void setTranslatedText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {},
                       bool resize = true, bool center = true, bool upperCase = false) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, resize, center, upperCase);
    else
        FontManager::setFormatedText(field, key);
}

// Frames count from 1: a clip of 30 frames stops at 29, and a clip of one frame stays on 1 instead
// of being sent to frame 0.
void stopAtNextToLast(MovieClip& clip) { clip.gotoAndStop(std::max(1, clip.totalFrames() - 1)); }

// Both flags are needed: the first covers only the object itself, the second its descendants,
// which would otherwise still receive touches.
void untouchable(DisplayObjectContainer& object) {
    object.setMouseEnabled(false);
    object.setMouseChildren(false);
}

// In the units of the object's parent. It holds for drawings that start at the object's own
// origin; centredX() is the one that allows for an offset.
double bottomOf(const DisplayObject& object) { return object.y() + object.height(); }

}  // namespace

FastResultAnimator::FastResultAnimator(std::shared_ptr<DisplayObjectContainer> scrollContainer, int quizResultState,
                                       Value newHighScore, std::shared_ptr<PvPStatus> pvpStatus,
                                       std::shared_ptr<QuizPresenter> quizPresenter)
    : _scrollContainer(std::move(scrollContainer)),
      _quizResultState(quizResultState),
      _newHighScore(std::move(newHighScore)),
      _pvpStatus(std::move(pvpStatus)),
      _presenter(std::move(quizPresenter)) {
    // The container may be null: the build steps that fill it then return early, and reveal()
    // completes the end trigger without a fade.
    if (_scrollContainer) {
        _scrollContainer->setX(0);
        _scrollContainer->setY(MobileDeviceUtil::getPossibleTopOffset());
    }
}

FastResultAnimator::~FastResultAnimator() = default;

// The x that centres what the object shows on the stage width, wherever its drawing starts.
double FastResultAnimator::centredX(const DisplayObject& object) const {
    // left is the distance from the object's x to the left edge of what it draws, in the parent's
    // units. Without a parent the bounds come in the object's own units, so scaleX converts them.
    // With a stage 640 wide and a drawing 200 wide that starts 100 left of the origin, the result
    // is (640 - 200) / 2 + 100 = 320.
    const Rectangle drawn = object.getBounds(object.parent() ? object.parent() : &object);
    const double left = object.parent() ? drawn.x - object.x() : drawn.x * object.scaleX();
    const double width = object.parent() ? drawn.width : drawn.width * object.scaleX();
    return (UIUtils::stageWidth() - width) / 2 - left;
}

// --- The reveal

void FastResultAnimator::play(bool isPreviousQuiz, std::shared_ptr<QuizProfilePanel> userPanel,
                              std::shared_ptr<QuizProfilePanel> opponentPanel, TriggerFuturePtr objectsReady,
                              TriggerFuturePtr animationEnd, int userWeeklyScore, int opponentWeeklyScore,
                              bool animatePictures) {
    // Everything is stored before any animation starts, since reveal() takes no arguments and may
    // run only later, from the picture callback.
    _isPreviousQuiz = isPreviousQuiz;
    _userPanel = std::move(userPanel);
    _opponentPanel = std::move(opponentPanel);
    _objectsReady = std::move(objectsReady);
    _animationEnd = std::move(animationEnd);
    _userWeeklyScore = userWeeklyScore;
    _opponentWeeklyScore = opponentWeeklyScore;
    _animatePictures = animatePictures;
    // The user panel's low-screen setting decides for both panels, which keeps them on the same
    // layout. Without a user panel it counts as not low.
    const bool isLow = _userPanel && _userPanel->isSetupForLowScreen();
    for (const auto& panel : {_userPanel, _opponentPanel})
        if (panel) MobileUIUtils::setUserPanelAtMiddle(*panel, isLow);

    // A panel without a picture has nothing to move, and its tween would never call back.
    if (animatePictures && _opponentPanel && _opponentPanel->pictureClip()) {
        // The user's picture moves without a callback; only the opponent's end triggers the
        // reveal, so that reveal() runs once.
        if (_userPanel) _userPanel->animateProfilePictures(true, nullptr, isPreviousQuiz);
        const Guard alive = _lifetime.guard();
        _opponentPanel->animateProfilePictures(
            false,
            [this, alive](bool) {
                // The animator may be gone or disposed by the time the picture arrives, so the
                // guard is checked before this is touched.
                if (!alive.expired()) reveal();
            },
            isPreviousQuiz);
        return;
    }
    // Reached with animatePictures set only when the opponent has no picture to wait for: the
    // user's picture still moves, but the reveal does not wait for it.
    if (animatePictures && _userPanel) _userPanel->animateProfilePictures(true, nullptr, isPreviousQuiz);
    if (!animatePictures) {
        if (_userPanel) _userPanel->skipProfilePicturesAnimation(true);
        if (_opponentPanel) _opponentPanel->skipProfilePicturesAnimation(false);
    }
    reveal();
}

void FastResultAnimator::reveal() {
    for (const auto& panel : {_userPanel, _opponentPanel})
        if (panel) panel->setupForFasterFlow();
    // The header comes first because the banner, the coins and the notes are all placed from it.
    // It also settles whether the high-score mark is visible, which placeBanner() needs to know.
    buildHeader();
    showFasterWonLost(_header, false);
    playOutcomeSound();
    buildCoins();
    buildWeeklyStanding();
    buildRows();
    // buildHeader() placed the notes once already, but before the banner and the coins existed.
    // This second pass takes their edges into account too.
    placeNoteStars();
    // Completed before the fade starts, so whoever waits on it finds every block built and can
    // still add to the container.
    if (_objectsReady) _objectsReady->complete();
    if (!_scrollContainer) {
        if (_animationEnd) _animationEnd->complete();
        return;
    }
    _scrollContainer->setVisible(true);
    _scrollContainer->setAlpha(0);
    // The callback holds its own copy of the trigger and does not capture this, so completing it
    // needs nothing from the animator.
    TriggerFuturePtr animationEnd = _animationEnd;
    Tween::to(_scrollContainer, FADE_IN_DURATION, {{"alpha", 1}},
              {.owner = _lifetime.guard(), .onComplete = [animationEnd] {
                   if (animationEnd) animationEnd->complete();
               }});
}

// Every state other than won or tied gets the losing sound, the waiting state included.
void FastResultAnimator::playOutcomeSound() {
    if (_quizResultState == ResultScreenStates::QUIZ_WON_BY_USER)
        UIUtils::playSound(SoundBundler::QX2_SoundWin);
    else if (_quizResultState == ResultScreenStates::QUIZ_TIE_BY_USER)
        UIUtils::playSound(SoundBundler::QX2_SoundTied);
    else
        UIUtils::playSound(SoundBundler::QX2_SoundLost);
}

// --- The header

void FastResultAnimator::buildHeader() {
    // A header handed in earlier through showFasterWonLost() is kept and gets neither the frame
    // nor the setup call here.
    if (!_header) {
        const Guard alive = _lifetime.guard();
        _header = std::make_shared<GameHeader>(_quizResultState, _presenter, _pvpStatus, [this, alive] {
            if (!alive.expired()) updateCoinsIndicator();
        });
        _header->view()->gotoAndStop(HEADER_FRAME);
        _header->setup(true, _userPanel, _opponentPanel);
    }
    GameHeader& header = *_header;
    if (_scrollContainer) _scrollContainer->addChild(_header);
    // Centred by its content width, not by centredX(), so parts that reach past the content don't
    // shift it.
    header.setX((UIUtils::stageWidth() - header.contentWidth()) / 2);

    if (auto results = header.view()->getDescendantAs<DisplayObjectContainer>("results")) {
        if (auto heading = std::dynamic_pointer_cast<TextField>(results->getChildAt(0)))
            setTranslatedText(heading, isPreviousQuiz() ? PREVIOUS_PLAYLIST_LABEL : PLAYLIST_LABEL, {}, true, false, true);
    }

    // Chat and share buttons, smaller, each shifted by half of what it lost.
    const auto share = ShareButtonHelper::setupButtons(header.child("iosShare"), header.child("androidShare"));
    // Set before the scaling below, which reads this x and adds its own shift to it.
    if (share && _presenter && _presenter->isPractice()) share->setX(-share->width() / 4);
    const double buttonScale = DeviceUtil::isTablet() ? SHARE_SCALE_TABLET : SHARE_SCALE;
    for (const auto& button : {share, header.child("chatBubble")}) {
        // A header without one of the buttons, or with a button taken out of the display, is
        // simply passed over.
        if (!button || !button->parent()) continue;
        button->setScaleX(buttonScale);
        button->setScaleY(buttonScale);
        button->setX(button->x() + (1 - buttonScale) / 2 * button->width());
        button->setY(button->y() + (1 - buttonScale) / 2 * button->height());
    }

    // The players' area level with the player's picture, the high-score mark right above it.
    const auto picture = _userPanel ? _userPanel->pictureClip() : nullptr;
    // The scale divides below, so a header scaled to zero counts as 1.
    const double headerScale = header.scaleY() != 0 ? header.scaleY() : 1;
    if (auto area = header.child("profileInfo"); area && picture) {
        const double pictureTop = picture->getBounds(nullptr).y;
        const double headerTop = header.localToGlobal({0, 0}).y;
        // The distance is measured on the stage and then divided by the header's scale, because
        // the area's y is in header units. With the picture's top at 300, the header's at 20, an
        // area 105 high and a scale of 2, y becomes (300 - 20 + 10) / 2 = 145.
        area->setY((pictureTop - headerTop + (PROFILE_ROW_HEIGHT - area->height()) / 2) / headerScale);
    }
    auto mark = header.child("newHighScore");
    if (mark && picture) {
        // Measured directly in the header view's space, so no division by the scale is needed
        // here.
        const Rectangle inHeader = picture->getBounds(header.view().get());
        mark->setX(inHeader.x + (inHeader.width - mark->width()) / 2);
        // A gap above it: the winner's ring comes onto the picture's rim.
        mark->setY(inHeader.y - mark->height() - HIGH_SCORE_MARK_RING_GAP - MobileDeviceUtil::getPossibleBottomOffset() / 2);
    }
    if (auto divider = header.child("divider")) divider->setVisible(false);

    // A null value means no new high score; whatever else it holds is not looked at here.
    const bool hasNewHighScore = !_newHighScore.isNull();
    if (mark) mark->setVisible(hasNewHighScore);
    if (hasNewHighScore) {
        if (auto label = header.field("newHighScore.textfield")) {
            // Written without resizing, because the header fits the mark to its text in the next
            // step.
            setTranslatedText(label, NEW_HIGH_SCORE_TITLE, {}, false);
            header.fitNewHighScoreMark();
            UIUtils::autosize(label);
        }
        if (ICarouselController* carousel = ICarouselController::installed()) carousel->forceHighScorePanel();
        UIUtils::playSound(SoundBundler::SoundHighScore);
    }

    // The winner's notes, at the back, for the screen to show when the player won.
    if (_scrollContainer && !_noteStars) {
        _noteStars = ClipLibrary::instance().create(NOTE_STARS);
        _noteStars->setName(NOTE_STARS_NAME);
        _noteStars->setScaleX(header.scaleX());
        _noteStars->setScaleY(header.scaleY());
        if (auto star = _noteStars->getChildByName("whiteStar")) star->setVisible(false);
        _noteStars->setVisible(false);
        _scrollContainer->addChildAt(_noteStars, 0);
        placeNoteStars();
    }
}

void FastResultAnimator::placeNoteStars() {
    const auto picture = _userPanel ? _userPanel->pictureClip() : nullptr;
    if (!_noteStars || !_scrollContainer || !picture || !_header) return;
    DisplayObjectContainer* in = _scrollContainer.get();
    // All edges are taken in the container's space, the same one the clip is positioned in, so
    // they can be compared directly.
    const Rectangle around = picture->getBounds(in);
    const double x = around.x + around.width / 2, y = around.y + around.height / 2;
    // The free rectangle starts as the whole stage and shrinks with each obstacle. A text counts
    // only if it is visible, not empty and ends left of the picture's centre.
    double left = 0, top = 0, right = UIUtils::stageWidth(), bottom = UIUtils::stageHeight();
    for (const char* name : {"profileInfo.userName", "profileInfo.userScore", "profileInfo.userStars"})
        if (auto part = _header->child(name); part && part->visible())
            if (const Rectangle r = part->getBounds(in); !r.isEmpty() && r.right() < x) left = std::max(left, r.right());
    if (_banner)
        if (auto text = _banner->getChildByName("text")) top = std::max(top, text->getBounds(in).bottom());
    if (_coinsEarned) bottom = std::min(bottom, _coinsEarned->getBounds(in).y);
    const double gap = NOTE_STARS_GAP * s();
    // The notes are centred on the picture, so the nearer side decides. With x at 160, left at 60,
    // right at 640 and a gap of 6, roomX is min(100, 480) - 6 = 94.
    const double roomX = std::min(x - left, right - x) - gap, roomY = std::min(y - top, bottom - y) - gap;
    const Rectangle own = _noteStars->getBounds(_noteStars.get());
    // The farthest the unscaled drawing reaches from its origin on either side. A roomX of 94 and
    // a reach of 188 limit the scale to 0.5.
    const double reachX = std::max(-own.x, own.right()), reachY = std::max(-own.y, own.bottom());
    double scale = _header->scaleX();
    if (reachX > 0) scale = std::min(scale, roomX / reachX);
    if (reachY > 0) scale = std::min(scale, roomY / reachY);
    // Obstacles that overlap the centre make the room negative; the notes then shrink to nothing
    // instead of being mirrored.
    scale = std::max(0.0, scale);
    _noteStars->setScaleX(scale);
    _noteStars->setScaleY(scale);
    _noteStars->setX(x);
    _noteStars->setY(y);
}

// --- The banner

void FastResultAnimator::showFasterWonLost(const std::shared_ptr<GameHeader>& header, bool isPractice) {
    // Both are stored before placeBanner(), which reads them here and again on each redraw().
    _header = header;
    _isPracticeBanner = isPractice;
    // The banner clip is reused on later calls; only its text, scale and place are set again.
    if (!_banner) {
        _banner = ClipLibrary::instance().create(BANNER);
        untouchable(*_banner);
    }
    if (_scrollContainer) _scrollContainer->addChild(_banner);
    // A state other than won, tied or lost has no key, and the text is emptied so that no earlier
    // outcome stays on it.
    const char* key = _quizResultState == ResultScreenStates::QUIZ_WON_BY_USER    ? YOU_WON
                      : _quizResultState == ResultScreenStates::QUIZ_TIE_BY_USER  ? YOU_TIED
                      : _quizResultState == ResultScreenStates::QUIZ_LOST_BY_USER ? YOU_LOST
                                                                                  : nullptr;
    if (auto text = _banner->getDescendantAs<TextField>("text.youWon")) {
        if (key)
            setTranslatedText(text, key);
        else
            FontManager::setFormatedText(text, "");
    }
    const double scale = isPractice ? 0.9 * s() : s();
    _banner->setScaleX(scale);
    _banner->setScaleY(scale);
    stopAtNextToLast(*_banner);
    placeBanner();
}

void FastResultAnimator::placeBanner() {
    if (!_banner) return;
    _banner->setX(centredX(*_banner));
    if (!_header) return;
    GameHeader& header = *_header;
    const double headerScale = header.scaleY();
    // The compact banner sits on the header's blue divider and skips the high-score check. Without
    // that divider its y stays as it is.
    if (_isPracticeBanner) {
        if (auto divider = header.child("blueDivider")) _banner->setY(divider->y() * headerScale);
        return;
    }
    auto area = header.child("profileInfo");
    auto bubble = header.child("chatBubble");
    const double profileTop = ((area ? area->y() : 0) + header.y()) * headerScale;
    const double bubbleBottom = bubble ? bottomOf(*bubble) : 0;
    // A weighted point between resting right above the players' area and the chat bubble's bottom.
    // With profileTop 300, a banner 100 high and the bubble ending at 80, y is 0.75 * 200 + 0.25 *
    // 80 = 170, less half the top inset.
    _banner->setY(0.75 * (profileTop - _banner->height()) + 0.25 * bubbleBottom -
                  MobileDeviceUtil::getPossibleTopOffset() / 2);
    // Its line clears the new-high-score mark over the player's picture.
    auto mark = header.child("newHighScore");
    auto text = _banner->getDescendant("text.youWon");
    const DisplayObjectContainer* plane = _banner->parent();
    if (!mark || !mark->visible() || !text || !plane) return;
    // Both rectangles are read after the y above was set, in the space of the banner's parent, so
    // the overlap can be taken straight off the banner's y.
    const Rectangle line = text->getBounds(plane);
    const Rectangle ribbon = mark->getBounds(plane);
    // Moves only when the two overlap sideways and the line comes closer than the gap. A line
    // ending at 210 over a ribbon starting at 200 goes up by 210 + 4 - 200 = 14.
    if (line.right() > ribbon.left() && line.left() < ribbon.right() && line.bottom() + HIGH_SCORE_MARK_GAP > ribbon.top())
        _banner->setY(_banner->y() - (line.bottom() + HIGH_SCORE_MARK_GAP - ribbon.top()));
}

// --- The coins

std::string FastResultAnimator::coinAmountText() const {
    // 3 for a win, 2 for a tie, 1 for every other state. A gold-rush quiz does not change the
    // number; it appends the mark, so a win reads "3x2".
    const int coins = _quizResultState == ResultScreenStates::QUIZ_WON_BY_USER   ? 3
                      : _quizResultState == ResultScreenStates::QUIZ_TIE_BY_USER ? 2
                                                                                 : 1;
    const QuizPtr quiz = _presenter ? _presenter->quizModel() : nullptr;
    return UIUtils::getFormattedNumber(coins) + (quiz && quiz->goldRush ? DOUBLE_MARK : "");
}

void FastResultAnimator::buildCoins() {
    if (!_scrollContainer) return;
    _coinsEarned = ClipLibrary::instance().create(COINS_EARNED);
    _coinsEarned->setScaleX(s());
    _coinsEarned->setScaleY(s());
    _scrollContainer->addChild(_coinsEarned);
    if (auto text = _coinsEarned->getDescendantAs<TextField>("coinsEarnedText")) {
        setTranslatedText(text, COINS_EARNED_KEY, Value::object({{"amount", coinAmountText()}}));
        const QuizPtr quiz = _presenter ? _presenter->quizModel() : nullptr;
        const std::string shown = text->text();
        // The mark is searched in the finished text, since the translation decides where the
        // amount stands. A text without it keeps its plain format.
        if (const auto at = shown.find(DOUBLE_MARK); quiz && quiz->goldRush && at != std::string::npos) {
            TextFormat doubled;
            doubled.bold = true;
            doubled.font = DOUBLE_MARK_FONT;
            doubled.color = DOUBLE_MARK_COLOR;
            // One size above the field's default, or 13 when the field names no size.
            doubled.size = text->defaultTextFormat().size.value_or(12) + 1;
            text->setTextFormat(doubled, static_cast<int>(at), static_cast<int>(at + std::string_view(DOUBLE_MARK).size()));
        }
    }

    _coinAnimation = ClipLibrary::instance().create(COIN_ANIMATION);
    _coinAnimation->setScaleX(s());
    _coinAnimation->setScaleY(s());
    _coinAnimation->gotoAndStop(COIN_FRAME);
    if (auto container = _coinAnimation->getChildByName("coinContainer")) container->setX(0);
    _scrollContainer->addChild(_coinAnimation);
    // The balance is written before placeCoins() measures the clip, as its text can change the
    // width that gets centred.
    updateCoinsIndicator();

    _dividingLine = ClipLibrary::instance().create(DIVIDING_LINE);
    _dividingLine->setScaleX(UIUtils::widthScaleRatio);
    _dividingLine->setScaleY(UIUtils::widthScaleRatio);
    _scrollContainer->addChild(_dividingLine);
    placeCoins();
}

void FastResultAnimator::placeCoins() {
    if (_coinsEarned) {
        _coinsEarned->setX(centredX(*_coinsEarned));
        if (_header) _coinsEarned->setY(bottomOf(*_header) + COINS_GAP * s());
    }
    if (_coinAnimation) {
        _coinAnimation->setX(centredX(*_coinAnimation));
        // Without the earned text there is nothing to sit below, and the clip keeps its present y.
        const double below = _coinsEarned ? bottomOf(*_coinsEarned) + COIN_GAP * s() : _coinAnimation->y();
        // On a low stage the cap wins and the coins move up; the dividing line follows, since it
        // is placed from the clip's final y.
        _coinAnimation->setY(std::min(below, UIUtils::stageHeight() - COIN_LOWEST_FROM_BOTTOM * s()));
    }
    if (_dividingLine) {
        // The width is set before centring, which measures it: on a stage 640 wide the line is 576
        // wide and starts at 32.
        _dividingLine->setWidth(LINE_WIDTH_SHARE * UIUtils::stageWidth());
        _dividingLine->setX(centredX(*_dividingLine));
        if (_coinAnimation) _dividingLine->setY(bottomOf(*_coinAnimation) + LINE_GAP * s());
    }
}

void FastResultAnimator::updateCoinsIndicator() {
    // The header's callback can arrive before buildCoins() has made the clip. Nothing is lost,
    // because buildCoins() calls this itself.
    if (!_coinAnimation) return;
    if (auto amount = _coinAnimation->getDescendantAs<TextField>("coinContainer.coinAmountYouWon"))
        FontManager::setFormatedText(amount, UIUtils::getFormattedNumber(CashAmountUIManager::cashAmount()));
}

// --- The weekly standing

void FastResultAnimator::buildWeeklyStanding() {
    if (!_scrollContainer) return;
    _weeklyTitle = ClipLibrary::instance().create(WEEKLY_TITLE);
    _weeklyTitle->setScaleX(s() / 2);
    _weeklyTitle->setScaleY(s() / 2);
    if (auto text = _weeklyTitle->getDescendantAs<TextField>("animation.textfield")) {
        // Set before the text, so the field grows around its centre when the translation is
        // written.
        text->setAutoSize(TextAutoSize::Center);
        setTranslatedText(text, WEEKLY_SCORES_TITLE);
    }
    stopAtNextToLast(*_weeklyTitle);
    untouchable(*_weeklyTitle);
    _scrollContainer->addChild(_weeklyTitle);

    _weeklyDivider = ClipLibrary::instance().create(WEEKLY_DIVIDER);
    _weeklyDivider->setScaleX(s() / 2);
    _weeklyDivider->setScaleY(s() / 2);
    untouchable(*_weeklyDivider);
    // Equal scores, including two zeros, show the frame of a tie.
    _weeklyDivider->gotoAndStop(_userWeeklyScore > _opponentWeeklyScore   ? USER_LEADS_FRAME
                                : _userWeeklyScore < _opponentWeeklyScore ? OPPONENT_LEADS_FRAME
                                                                          : EQUAL_FRAME);
    _scrollContainer->addChild(_weeklyDivider);
    placeWeeklyStanding();

    // One y for both panels keeps the scores level. With the title ending at 600 and an inset of
    // 40, it is 645 after animated pictures and 605 without them.
    const double scoreY = bottomOf(*_weeklyTitle) + WEEKLY_SCORE_GAP +
                          (_animatePictures ? MobileDeviceUtil::getPossibleTopOffset() : 0);
    const std::pair<std::shared_ptr<QuizProfilePanel>, int> sides[] = {{_userPanel, _userWeeklyScore},
                                                                      {_opponentPanel, _opponentWeeklyScore}};
    for (const auto& [panel, score] : sides) {
        if (!panel) continue;
        panel->setupWeeklyScoreForFasterFlow(panel == _userPanel);
        panel->setScoreY(scoreY);
        panel->showWeeklyScore(score);
        panel->fadeScoreIn();
    }
}

void FastResultAnimator::placeWeeklyStanding() {
    if (_weeklyTitle) {
        _weeklyTitle->setX(centredX(*_weeklyTitle));
        if (_dividingLine) _weeklyTitle->setY(bottomOf(*_dividingLine) + WEEKLY_TITLE_GAP * s());
    }
    if (_weeklyDivider) {
        // Shifted after centring, so the divider stands 5 right of the exact middle.
        _weeklyDivider->setX(centredX(*_weeklyDivider) + WEEKLY_DIVIDER_SHIFT);
        if (_weeklyTitle) _weeklyDivider->setY(bottomOf(*_weeklyTitle));
    }
}

// --- The rows

void FastResultAnimator::buildRows() {
    const QuizPtr quiz = _presenter ? _presenter->quizModel() : nullptr;
    // Without a quiz no rows are made, and songInfoPanels() stays empty.
    if (!quiz) return;
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    const double bottom = MobileDeviceUtil::getPossibleBottomOffset();
    // Cut to whole pixels so that rows meet without fractions: 1136 / 8.5 = 133.6 gives 133.
    const double rowHeight = std::trunc((UIUtils::stageHeight() - top - bottom) / ROWS_PER_SCREEN);
    const double w = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    const double rowsTop = _weeklyDivider ? bottomOf(*_weeklyDivider) : 0;
    const auto& questions = quiz->getQuestions();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        auto row = std::make_shared<SongResultInfoContainer>();
        row->setScaleX(w);
        row->setScaleY(w);
        // The factor is taken before setHeight() changes the height it is computed from; a row
        // without height keeps its own yScale.
        if (row->height() > 0) row->yScale = rowHeight / row->height();
        row->setHeight(rowHeight);
        if (DeviceUtil::isTablet() && _header) {
            auto background = row->child("background");
            const double natural = background ? background->width() : 0;
            // The parts inside a row use the row's units, so the header's width is divided by the
            // row's scale. With a width of 800, a scale of 1 and a natural width of 640, half is
            // 80: the left group moves 80 left, the right group 80 right, and the song lines grow
            // by 160.
            const double wide = _header->contentWidth() / w;
            const double half = (wide - natural) / 2;
            for (const char* name : {"background", "dividingLine"})
                if (auto part = row->child(name)) part->setWidth(wide);
            for (const char* name : {"dividingLine", "oppCheckmark", "opponentResult", "oppHeartLeft", "oppHeartRight",
                                     "cover", "songName", "artistName"})
                if (auto part = row->child(name)) part->setX(part->x() - half);
            for (const char* name : {"userCheckmark", "userResult", "userHeartLeft", "userHeartRight"})
                if (auto part = row->child(name)) part->setX(part->x() + half);
            // The song's lines take the room gained between the cover and the player's time.
            for (const char* name : {"songName", "artistName"})
                if (auto part = row->child(name); part && half > 0) part->setWidth(part->width() + 2 * half);
        }
        row->setHasOpponentPlayed(_quizResultState != ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT);
        row->setModel(questions[i]);
        row->setIsOnTour(false);
        row->setMouseChildren(false);
        // The row has no parent yet, so centredX() works from its own bounds and scaleX.
        row->setX(centredX(*row));
        // The first row starts one row height below the weekly divider: with rowsTop 700,
        // rowHeight 133 and no bottom inset, the rows stand at 833, 966 and so on.
        row->setY(rowsTop + static_cast<double>(i + 1) * rowHeight - bottom / w);
        _rows.push_back(row);
    }
}

// --- Orientation and end

void FastResultAnimator::redraw() {
    // Each step skips what has not been built, so this may be called before play(). Rows are only
    // centred again; they keep the y and height from buildRows().
    placeBanner();
    placeWeeklyStanding();
    placeCoins();
    placeNoteStars();
    for (const auto& row : _rows) row->setX(centredX(*row));
}

void FastResultAnimator::dispose() {
    // The header is removed only while it is still in this container; one that has been moved to
    // another parent is left there.
    if (_header && _scrollContainer && _header->parent() == _scrollContainer.get()) _scrollContainer->removeChild(_header);
    _userPanel.reset();
    _opponentPanel.reset();
    for (const auto& row : _rows) row->dispose();
    // Ends the guards, so a picture or header callback that arrives later does nothing.
    _lifetime.end();
}

}  // namespace qx

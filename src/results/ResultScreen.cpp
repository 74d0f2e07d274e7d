// The result screen: creation, entering, the three flows, the top bar, music, tips, clean-up.
#include "results/ResultScreen.h"

#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "pvp/PvPModel.h"
#include "pvp/PvPStatus.h"
#include "quiz/IQuizTimingConfig.h"
#include "quiz/Question.h"
#include "quiz/Quiz.h"
#include "quiz/QuizPresenter.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "results/BackgroundSoundPlayer.h"
#include "results/FastResultAnimator.h"
#include "results/GameHeader.h"
#include "ui/IPartyBadgeView.h"
#include "results/PreviousWeekAnimator.h"
#include "results/ResultScreenStates.h"
#include "results/SongResultInfoContainer.h"
#include "server/ICarouselController.h"
#include "server/IChatController.h"
#include "server/IGameHost.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCategory.h"
#include "server/UserStatusService.h"
#include "ui/IFourthSlotRecoController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/tween/TweenHelper.h"
#include "platform/tween/CustomEase.h"

// Arguments are positional: presenter, high score, chat-filtered, first challenge, resumed. A
// shorter list is accepted, since an index past the end reads as an empty Value instead of running
// off the vector.
QX_REGISTER_CLASS_WITH_ARGUMENTS(ResultScreen, "results", [](const std::vector<qx::Value>& a) {
    auto arg = [&a](std::size_t i) { return i < a.size() ? a[i] : qx::Value(); };
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ResultScreen>(
        arg(0).as<qx::QuizPresenter>(), arg(1), arg(2).toBool(), arg(3).toBool(), arg(4).toBool()));
});

namespace qx {

namespace {

// The class's own registration of the "popUp" curve, made when the class is first used.
void registerPopUpEase() {
    // The static's initialiser runs once per process, so later screens find the curve already
    // there. The three segments must stay joined: each ends on the number the next begins with
    // (0.844, then 1.016), and the last ends at 1, so a tween using the curve finishes exactly on
    // its target.
    static const bool registered = [] {
        CustomEase::create("popUp", {{0, 0.59, 0.844}, {0.844, 1.098, 1.016}, {1.016, 0.934, 1}});
        return true;
    }();
    (void)registered;
}

// Gives null when there is no session, so callers have to test the result before using it.
std::shared_ptr<User> resultScreenCurrentUser() {
    return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
}

}  // namespace

// The order of the steps matters: the outcome, the high score and the duel status are settled
// before the fast animator is built, because it is handed all of them. A null presenter is
// tolerated and leads to the waiting outcome with the practice and previous-quiz flags off.
ResultScreen::ResultScreen(std::shared_ptr<QuizPresenter> quizModel, Value newHighscore, bool isChatFiltered,
                           bool isFirstChallenge, bool isResumedQuiz)
    : _presenter(std::move(quizModel)),
      _newHighscore(std::move(newHighscore)),
      _isChatFiltered(isChatFiltered),
      _isFirstChallenge(isFirstChallenge),
      _isResumedQuiz(isResumedQuiz) {
    registerPopUpEase();
    // 1.
    _pvpStatus = _presenter ? _presenter->pvpStatus() : nullptr;
    // Worked out once and kept. The choice of flow, the winner's ring and the note stars read this
    // stored value instead of comparing the scores again.
    _quizResultState = outcomeOf(_presenter.get());
    _isPractice = _presenter && _presenter->isPractice();
    _isPreviousQuiz = _presenter && _presenter->isPreviousQuiz();
    // 3.
    const auto user = resultScreenCurrentUser();
    // With no current user the weekly matchup counts as shown; a user's own setting can turn it
    // off, and with it the week-change flow.
    _showWeeklyMatchup = !user || user->getShouldShowWeeklyMatchup();
    _shouldPlayBackgroundMusic = _presenter && _presenter->quizConfig() && _presenter->quizConfig()->hasResultMedleyEnabled();
    // 4.
    _scrollContainer = std::make_shared<Sprite>();
    addChild(_scrollContainer);
    // Children of the container sit lower than children of the screen by this offset. Whoever
    // moves a piece from one to the other has to correct its y, as onFasterFlowAnimationEnd() does
    // for the panels.
    _scrollContainer->setY(MobileDeviceUtil::getPossibleTopOffset());
    // 5.
    _fastResultAnimator =
        std::make_unique<FastResultAnimator>(_scrollContainer, _quizResultState, _newHighscore, _pvpStatus, _presenter);
    // 6.
    _addedListener = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAddedToStage(); }, _lifetime);
    // Unlike the listener above, which disconnects itself on the first entry so that the screen is
    // built once, this pair stays connected and runs at each later adding and removal too.
    _stageColourAdded = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onStageColour(true); }, _lifetime);
    _stageColourRemoved =
        addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onStageColour(false); }, _lifetime);
    // 7.
    const bool ftueRunning = !UserCategory::isFTUEComplete();
    const bool homeTip = UserStatusService::isHomeTipComplete();
    if (_quizResultState == ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT) {
        // The first-result tip is due while the introduction is still running, the home tip is
        // done and this tip is not. It is marked done right here, before it is displayed, so a
        // screen built later does not claim it again. The playlist flag in the other branch marks
        // nothing.
        _isInftueFirstChallengeResult = ftueRunning && homeTip && !UserStatusService::isResultTipComplete();
        if (_isInftueFirstChallengeResult) UserStatusService::setResultTipComplete();
    } else {
        _isInftuePickPlaylistResult = ftueRunning && homeTip && !UserStatusService::isPickAPlaylistTipComplete();
    }
}

// After cleanUp() the back callback and the scroll are already null, so neither is released twice.
// A screen destroyed without cleanUp() still lets go of both here.
ResultScreen::~ResultScreen() {
    _orientationListener.disconnect();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_scroll) _scroll->removeScrollControll();
}

// Whether the opponent has played is asked before the scores are compared, so 0:0 against an
// opponent who has not played yet is waiting and not a tie. Once both have played, 5:5 is a tie,
// 6:5 won and 5:6 lost.
int ResultScreen::outcomeOf(const QuizPresenter* presenter) {
    if (!presenter || !presenter->hasOpponentPlayed()) return ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT;
    if (presenter->userQuizScore() == presenter->opponentQuizScore()) return ResultScreenStates::QUIZ_TIE_BY_USER;
    return presenter->userQuizScore() > presenter->opponentQuizScore() ? ResultScreenStates::QUIZ_WON_BY_USER
                                                                       : ResultScreenStates::QUIZ_LOST_BY_USER;
}

bool ResultScreen::isPractice() const { return _isPractice; }

// True when the finished quiz gave the running week its first point while the two have more points
// overall. With a week score of 1:0 and a global score of 4:3 the sums are 1 and 7, so it holds;
// with 1:0 in both, the global sum is 1 and it does not.
bool ResultScreen::isPreviousQuizCountingForThisWeek() const {
    if (!_isPreviousQuiz || !_pvpStatus) return false;
    return _pvpStatus->getUserScore() + _pvpStatus->getOpponentScore() == 1 &&
           _pvpStatus->getGlobalUserScore() + _pvpStatus->getGlobalOpponentScore() > 1;
}

// Holds while the running week is still level at nothing: 0:0 passes, 1:0 and 2:2 do not. It can't
// be true together with isPreviousQuizCountingForThisWeek(), which needs the same two scores to
// add up to 1.
bool ResultScreen::isPreviousQuizCountingForPreviousWeek() const {
    if (!_isPreviousQuiz || !_pvpStatus) return false;
    return _pvpStatus->getUserScore() == _pvpStatus->getOpponentScore() && _pvpStatus->getUserScore() <= 0;
}

// Compares the two scale ratios strictly: a width ratio of 1.2 against 1.0 is low, equal ratios
// are not.
bool ResultScreen::lowScreenDetected() { return UIUtils::widthScaleRatio > UIUtils::scaleRatio; }

// Gives the button its hit state in either case and returns whether the low layout was used. The
// cut is relative to the present size, so a second call on the same button in the low layout
// shrinks it by another 20.
bool ResultScreen::reduceHeightIfNeeded(const MovieClipPtr& button) {
    if (!button) return false;
    const bool low = lowScreenDetected();
    if (low) {
        for (int i = 0; i < button->numChildren(); ++i) {
            auto child = button->getChildAt(i);
            // Only shapes directly under the button are trimmed; labels and nested clips keep
            // their size.
            if (!std::dynamic_pointer_cast<Shape>(child)) continue;
            child->setHeight(child->height() - 20);
            // Half of the 20 taken from the height is added to y, which keeps a shape drawn from
            // its top edge centred: y 0 and height 100 become y 10 and height 80, with the middle
            // still at 50.
            child->setY(child->y() + 10);
        }
        ButtonHelper::setupTintHitState(button);
    } else {
        ButtonHelper::setupButton(button);
    }
    return low;
}

// --- Entering

void ResultScreen::onAddedToStage() {
    // 1.
    _addedListener.disconnect();
    // Has to exist before a flow starts, because enableMouseClick() completes it, and the fast
    // flow may get there through the animator's callbacks.
    _slideInQuestionFuture = std::make_shared<TriggerFuture>();
    // 2.
    if (_shouldPlayBackgroundMusic) {
        fadeInBackgroundMusic();
        if (!_isPreviousQuiz && _presenter && _presenter->quizModel())
            _player = std::make_shared<BackgroundSoundPlayer>(_presenter->quizModel()->getQuestions());
    }
    // 3.
    if (_quizResultState == ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT || _isPractice) {
        // Practice takes this path whatever the outcome. The top bar is not built here, so both
        // profile panels stay null, which is why the code that handles them tests each one.
        _flow = Flow::Waiting;
        playGameResultAnimation();
    } else {
        // Comes before the choice between the two flows because both hand the panels made here to
        // their animators.
        initTopBar();
        if (_isPreviousQuiz && isPreviousQuizCountingForThisWeek() && _showWeeklyMatchup) {
            _flow = Flow::WeekChangeThenFast;
            // The fast flow is passed on as a callback and starts when the week animation reports
            // its end, so the two never run side by side from here.
            playNewWeekAnimation([this] { playFastResultAnimation(); });
        } else {
            _flow = Flow::Fast;
            playFastResultAnimation();
        }
    }
    // 6.
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChild(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                    _isPractice ? PRACTICE_COLOR : BG_COLOR));
    // 7.
    reportTrialPick();
    // From the trial pick on, these steps run for each of the three flows. They do not wait for
    // the animation, which may still be under way.
    updateLikes();
    startConcertLookup();
}

void ResultScreen::onStageColour(bool added) {
    if (auto s = stage()) s->setColor(added ? (_isPractice ? PRACTICE_COLOR : BG_COLOR) : AWAY_COLOR);
    // There is no scroll until the fast flow has ended its animation, so the first entry merely
    // sets the colour. Later removals pause it and later entries resume it.
    if (_scroll) {
        if (added)
            _scroll->resumeScrolling();
        else
            _scroll->pauseScrolling();
    }
    if (added && _player) _player->resume();
}

void ResultScreen::reportTrialPick() {
    const auto model = _presenter ? _presenter->pvpModel() : nullptr;
    IGameHost* host = IGameHost::installed();
    // Leaving here keeps the trial flag on the model as it is. Past this point it is cleared at
    // the end even when no recommendation controller is installed, so one trial pick is reported
    // at most once.
    if (!model || !model->isTrialPickPlaylist() || (host && host->isCurrentUserVip())) return;
    const QuizPtr quiz = _presenter->quizModel();
    // A question counts as correct when the user scored above zero on it: scores of 0, 120 and 80
    // give 2. Without a quiz the count stays 0 and the playlist id is empty.
    int correct = 0;
    if (quiz)
        for (const auto& q : quiz->getQuestions())
            if (q && q->getUserScore() > 0) ++correct;
    if (auto* reco = IFourthSlotRecoController::installed())
        reco->getNext(IFourthSlotRecoController::PLAYLIST_ACTION_TRIAL_PICK, quiz ? quiz->getPlaylistId() : "", correct);
    model->setIsTrialPickPlaylist(false);
}

// --- The fast flow

void ResultScreen::playFastResultAnimation() {
    // This can also be reached late, from the callback of the week animation, so it checks that
    // the screen has not been cleaned up and that the animator still exists.
    if (_cleanedUp || !_fastResultAnimator) return;
    // 1.
    if (_player) {
        fadeOutBackgroundMusic();
        _player->start();
    }
    // 2.
    int userWeekly = 0;
    int opponentWeekly = 0;
    if (_pvpStatus) {
        // While the running week stands at 0:0, the quiz belongs to the week before, so last
        // week's totals are displayed in place of the empty new ones.
        const bool previousWeek = isPreviousQuizCountingForPreviousWeek();
        userWeekly = previousWeek ? _pvpStatus->getUserLastWeeklyScore() : _pvpStatus->getUserScore();
        opponentWeekly = previousWeek ? _pvpStatus->getOpponentLastWeeklyScore() : _pvpStatus->getOpponentScore();
    }
    // 3.
    const bool weekChanged = isPreviousQuizCountingForThisWeek() && _showWeeklyMatchup;
    // After a week change the panels go into the scrolling container at once; otherwise they lie
    // on the screen itself during the animation and onFasterFlowAnimationEnd() moves them over.
    // Each is inserted at index 0, so the user's panel, placed last, ends up beneath the
    // opponent's.
    for (const auto& panel : {_opponentPanel, _userPanel}) {
        if (!panel) continue;
        if (weekChanged)
            _scrollContainer->addChildAt(panel, 0);
        else
            addChildAt(panel, 0);
    }
    // 4.
    const bool low = _userPanel && _userPanel->isSetupForLowScreen();
    if (_userPanel) MobileUIUtils::setUserPanelAtMiddle(*_userPanel, low);
    if (_opponentPanel) MobileUIUtils::setUserPanelAtMiddle(*_opponentPanel, low);
    // 5.
    auto objectsReady = std::make_shared<TriggerFuture>();
    // The first future marks the header and song rows as ready to be taken over, the second the
    // end of the movement. Both handlers are attached before play() is called, and both test the
    // lifetime guard because they capture the raw this pointer.
    auto animationEnd = std::make_shared<TriggerFuture>();
    const Guard alive = _lifetime.guard();
    objectsReady->onSuccess([this, alive] {
        if (!alive.expired()) onFasterFlowObjectsReady();
    });
    animationEnd->onSuccess([this, alive] {
        if (!alive.expired()) onFasterFlowAnimationEnd();
    });
    _fastResultAnimator->play(_isPreviousQuiz, _userPanel, _opponentPanel, objectsReady, animationEnd, userWeekly,
                              opponentWeekly, !weekChanged);
}

void ResultScreen::onFasterFlowObjectsReady() {
    if (_cleanedUp || !_fastResultAnimator) return;
    // 1.
    _gameResultHeader = _fastResultAnimator->gameResultHeader();
    // The header was made by the animator and is taken over in the line above; the buttons are set
    // up on that same object, so no second header is created in this flow.
    setupGameHeaderButtons(true);
    // 2.
    _songInfoPanels = _fastResultAnimator->songInfoPanels();
    // The rows taken from the animator must be stored before enableMouseClick() runs below, as it
    // walks this same list to switch on their play indicators.
    for (const auto& row : _songInfoPanels) {
        updateOnTourData(row);
        listenForSongTaps(row);
        _scrollContainer->addChild(row);
    }
    // 3.
    enableMouseClick();
    // 4.
    if (const DisplayObjectPtr& bubble = _inGameMessage ? _inGameMessage : _inGameMoreMessages; bubble && _gameResultHeader)
        if (auto profile = _gameResultHeader->child("profileInfo"))
            bubble->setY((_gameResultHeader->y() + profile->y()) * _gameResultHeader->scaleY());
    // 5.
    createResultButtons(TriggerFuture::completed(), 0);
    if (_nextButtonAnimation)
        if (auto content = bottomContent())
            if (auto background = content->getChildByName("background")) background->setVisible(true);
}

void ResultScreen::onFasterFlowAnimationEnd() {
    if (_cleanedUp) return;
    // 1.
    if (!(isPreviousQuizCountingForThisWeek() && _showWeeklyMatchup)) {
        // Skipped after a week change, when playFastResultAnimation() has already put the panels
        // into the container.
        for (const auto& panel : {_opponentPanel, _userPanel}) {
            if (!panel) continue;
            // Turns the screen's y into the container's so the panel does not jump when it changes
            // parent: a panel at 300 with the container at 40 gets 260, which is drawn at 300
            // again.
            panel->setY(panel->y() - _scrollContainer->y());
            // Index 1 leaves the container's lowest child at the bottom. The minimum covers an
            // empty container, where 0 is the only valid index.
            _scrollContainer->addChildAt(panel, std::min(1, _scrollContainer->numChildren()));
        }
        if (auto stars = _scrollContainer->getChildByName(FastResultAnimator::NOTE_STARS_NAME); stars && _userPanel) {
            _scrollContainer->addChildAt(stars, std::max(0, _scrollContainer->getChildIndex(_userPanel)));
            if (_fastResultAnimator) _fastResultAnimator->placeNoteStars();
            // Won is the one outcome that leaves the stars visible; a tie or a loss hides them.
            stars->setVisible(_quizResultState == ResultScreenStates::QUIZ_WON_BY_USER);
        }
    }
    // 2.
    addScrollController();
    // 3.
    addWinnerBorder();
}

// Puts a ring round the picture of whoever won. A tie or a waiting duel selects no panel and adds
// nothing, and so does a missing clip. A panel without a picture gets the ring as its own child,
// unscaled.
void ResultScreen::addWinnerBorder() {
    std::shared_ptr<QuizProfilePanel> panel;
    if (_quizResultState == ResultScreenStates::QUIZ_WON_BY_USER) panel = _userPanel;
    if (_quizResultState == ResultScreenStates::QUIZ_LOST_BY_USER) panel = _opponentPanel;
    if (!panel) return;
    auto ring = ClipLibrary::instance().create("quizResult_WinnerBorder");
    if (!ring) return;
    ring->setName("winnerBorder");
    ring->setAlpha(0);
    const auto picture = panel->pictureClip();
    if (!picture) {
        panel->addChild(ring);
    } else {
        // Inside the picture, over its frame and under its badges (the bot's, the VIP crown); the
        // panel's online light and ribbon badge lie over the whole picture.
        // The picture is its framed disc, as high as it is wide, round its photo's centre; the
        // time text below it and a crown above it are no part of it.
        const auto r = picture->getBounds(picture.get());
        const auto photo = picture->getChildByName("picture");
        // Without a photo the disc is taken to be a square at the top of the bounds. Bounds 100
        // wide and 130 high give a 100 by 100 square, which leaves the time text underneath out of
        // the centre.
        const Rectangle held = photo ? photo->getBounds(picture.get()) : Rectangle{r.x, r.y, r.width, r.width};
        const double cx = held.x + held.width / 2, cy = held.y + held.height / 2;
        // The measured height already includes the present scale, so the factor is multiplied by
        // it: a ring 200 high at scale 1 for a picture 150 wide gets 0.75. A height of zero would
        // divide by zero and leaves the scale alone. The x scale then copies the y scale to keep
        // the ring round.
        if (ring->height() > 0) ring->setScaleY(r.width / ring->height() * ring->scaleY());
        ring->setScaleX(ring->scaleY());
        ring->setX(cx - ring->width() / 2);
        ring->setY(cy - ring->height() / 2);
        int at = picture->numChildren();
        // Two above the photo leaves room for the photo and the frame that follows it: with the
        // photo at index 0 the ring goes to 2 and the badges move up. The cap keeps the index
        // valid when fewer children exist.
        if (photo) at = std::min(at, picture->getChildIndex(photo) + 2);
        picture->addChildAt(ring, at);
    }
    Tween::to(ring, 0.5, {{"alpha", 1}}, {.owner = _lifetime.guard()});
}

// --- The waiting and practice flow

void ResultScreen::playGameResultAnimation() {
    // 1.
    setMouseEnabled(false);
    // 2.
    if (_player) {
        // The background music is told to fade before the player begins, the same order as in the
        // fast flow.
        fadeOutBackgroundMusic();
        _player->start();
    }
    // 3.
    createGameHeader();
    if (_gameResultHeader) {
        addChild(_gameResultHeader);
        _gameResultHeader->setX((UIUtils::stageWidth() - _gameResultHeader->contentWidth()) / 2);
        if (const auto& view = _gameResultHeader->view()) view->play();
    }
    // 5.
    if ((_isPractice || !UserCategory::isFTUEComplete()) && _fastResultAnimator && _gameResultHeader)
        _fastResultAnimator->showFasterWonLost(_gameResultHeader, true);
    // 6.
    auto finished = std::make_shared<TriggerFuture>();
    // The buttons receive the future while it is still open; it is completed when the waiting
    // animation calls back. The fast flow passes an already completed one instead, so nothing
    // there is waited for.
    createResultButtons(finished);
    // 4. and 7.: one frame later the rows slide in, then the social request starts.
    const Guard alive = _lifetime.guard();
    // With useFrames the 1 means one frame, not one second. The guard is tested first in the
    // callback because this may be gone by then.
    Tween::delayedCall(
        1,
        [this, alive, finished] {
            if (alive.expired() || _cleanedUp) return;
            createQuestions();
            playWaitingChallengeAnimation([finished] { finished->complete(); });
        },
        {.useFrames = true, .owner = alive});
}

// --- The week-change flow

void ResultScreen::playNewWeekAnimation(std::function<void()> callback) {
    // 1.
    for (const auto& panel : {_userPanel, _opponentPanel}) {
        // Either panel may be missing, as initTopBar() builds none without a presenter.
        if (!panel) continue;
        panel->setVisible(true);
        panel->setAlpha(1);
        MobileUIUtils::setUserPanelAtMiddle(*panel, panel->isSetupForLowScreen());
    }
    // 2.
    auto heading = ClipLibrary::instance().create(WEEK_ENDED);
    if (heading) {
        heading->setX((UIUtils::stageWidth() - heading->width()) / 2);
        heading->setY(MobileDeviceUtil::getPossibleTopOffset());
        addChild(heading);
    }
    // 3.
    _previousWeekAnimator = std::make_shared<PreviousWeekAnimator>(
        std::dynamic_pointer_cast<DisplayObjectContainer>(shared_from_this()), _presenter, _userPanel, _opponentPanel,
        heading, _pvpStatus ? _pvpStatus->getUserLastWeeklyScore() : 0,
        _pvpStatus ? _pvpStatus->getOpponentLastWeeklyScore() : 0);
    // 4. and 5.
    const Guard alive = _lifetime.guard();
    // Two signals drive this flow. The future's success makes the buttons live, and onComplete
    // hands control to the callback, here the fast result. Each checks for clean-up, since both
    // can arrive after the screen has been left.
    _previousWeekAnimator->playAnimation()->onSuccess([this, alive] {
        if (!alive.expired() && !_cleanedUp) addPreviousWeekButtonListeners();
    });
    _previousWeekAnimator->onComplete([this, alive, callback = std::move(callback)] {
        if (alive.expired() || _cleanedUp) return;
        if (callback) callback();
    });
}

void ResultScreen::addPreviousWeekButtonListeners() {
    // Clearing first makes a repeated call harmless: without it one tap would run each handler
    // twice.
    removePreviousWeekButtonListeners();
    auto* buttons = _previousWeekAnimator ? _previousWeekAnimator->nextShareButtons() : nullptr;
    if (!buttons || !buttons->largeButton) return;
    if (const auto& chat = _previousWeekAnimator->chatButton())
        _previousWeekTaps.emplace_back(chat->addEventListener(MouseEvent::CLICK, [this] {
            if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
            onChatClicked();
        }));
    if (const auto& stats = _previousWeekAnimator->statsButton())
        _previousWeekTaps.emplace_back(stats->addEventListener(MouseEvent::CLICK, [this] {
            if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
            const std::string opponentId = _presenter ? _presenter->opponentId().value_or("") : std::string();
            // Bots or guests may have no id; then the click sounds but no statistics are opened.
            if (auto* chat = IChatController::installed(); chat && !opponentId.empty()) chat->showStats(opponentId);
        }));
    _previousWeekTaps.emplace_back(buttons->largeButton->addEventListener(MouseEvent::CLICK, [this] {
        // All taps are dropped before the reset animation starts, so a second tap can't start it
        // again, and chat, statistics and sharing stop responding as well.
        removePreviousWeekButtonListeners();
        if (_previousWeekAnimator) _previousWeekAnimator->playResetScoreAnimation();
    }));
    // The share tap is connected only if the small button accepts the mouse at this moment;
    // enabling it later does not add the handler.
    if (buttons->smallButton && buttons->smallButton->mouseEnabled())
        _previousWeekTaps.emplace_back(
            buttons->smallButton->addEventListener(MouseEvent::CLICK, [this] { onShareFinalWeek(); }));
}

void ResultScreen::removePreviousWeekButtonListeners() { _previousWeekTaps.clear(); }

// --- The top bar

void ResultScreen::initTopBar() {
    if (!_presenter) return;
    // A ratio of zero or less would make the panels vanish or flip, so 1 stands in for it.
    const double scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    const auto user = resultScreenCurrentUser();
    IGameHost* host = IGameHost::installed();
    const bool userVip = host && host->isCurrentUserVip();
    // 1.
    _userPanel = std::make_shared<QuizProfilePanel>();
    _userPanel->setScaleX(scale);
    _userPanel->setScaleY(scale);
    _opponentPanel = std::make_shared<QuizProfilePanel>();
    _opponentPanel->setScaleX(scale);
    _opponentPanel->setScaleY(scale);
    // Measured on the user's panel alone and applied to both, so the two always share one layout.
    // Tablets never take the low one here.
    const bool low = MobileUIUtils::isPanelForLowHeight(*_userPanel) && !DeviceUtil::isTablet();
    if (low) {
        _userPanel->setupForLowScreen();
        _opponentPanel->setupForLowScreen();
    }
    MobileUIUtils::setUserPanelOnTop(*_userPanel, low);
    _userPanel->setX(UIUtils::stageWidth() * 0.75);
    addChild(_userPanel);
    // 2.
    _userPanel->initForUser(userVip, true, _presenter->isUserFishy());
    _userPanel->setupForScore(UIUtils::getFormattedNumber(_presenter->userQuizScore()));
    // 3. to 5.
    MobileUIUtils::setUserPanelOnTop(*_opponentPanel, low);
    // The panels stand at a quarter and three quarters of the width: on a stage 640 wide the
    // opponent is at 160 and the user at 480.
    _opponentPanel->setX(UIUtils::stageWidth() * 0.25);
    if (_presenter->isOpponentBot()) {
        _opponentPanel->initForBot(_presenter->opponentName().value_or(""));
    } else {
        _opponentPanel->initForOpponent(_presenter->opponentName().value_or(""), _presenter->opponentId().value_or(""),
                                        _presenter->opponentFacebookId().value_or(""), _presenter->isOpponentVIP(),
                                        _presenter->isOpponentOnline(), _presenter->isOpponentFishy(),
                                        _presenter->opponentPartyBadge());
        // An opponent without an id gets a second pass that supplies the duel's id instead. It
        // comes after initForOpponent() so that its values are the last ones set.
        if (!_presenter->opponentId())
            _opponentPanel->update(_presenter->opponentName().value_or(""), _presenter->isOpponentOnline(),
                                   _presenter->isOpponentFishy(), _presenter->isOpponentVIP(), std::nullopt,
                                   std::nullopt, _presenter->pvpId());
    }
    _opponentPanel->setupForScore(UIUtils::getFormattedNumber(_presenter->opponentQuizScore()));
    // 6.
    addChild(_opponentPanel);
    (void)user;
}

// --- The rows-settled step

void ResultScreen::enableMouseClick() {
    // 1.
    if (!stage() || _cleanedUp) return;
    // 2.
    setMouseEnabled(true);
    // Together with the line above this ends the input block that playGameResultAnimation() sets
    // at its start.
    setMouseChildren(true);
    // 3.
    for (const auto& row : _songInfoPanels) {
        row->displayPlayIndicator();
        row->setCacheAsBitmap(false);
    }
    // 4.
    showMessageBubbleIfDue();
    // 5.
    if (_slideInQuestionFuture && !_slideInQuestionFuture->isComplete()) _slideInQuestionFuture->complete();
    // 7.
    const Guard alive = _lifetime.guard();
    // The delay can outlast the screen, so the callback checks the guard and the clean-up flag
    // before it touches any row.
    Tween::delayedCall(LIKE_MARKS_DELAY, [this, alive] {
        if (!alive.expired() && !_cleanedUp) showLikeDataAfterDelay();
    }, {.owner = alive});
    // 8.
    if (_isInftueFirstChallengeResult && !_resultTip) {
        // The test for an existing tip keeps a second call from stacking another one on top.
        auto tip = std::make_shared<Sprite>();
        tip->setName("resultTip");
        showTip(tip);
    }
}

void ResultScreen::showNewHighScore() {
    if (!_gameResultHeader) return;
    const bool has = !_newHighscore.isNull();
    auto mark = _gameResultHeader->child("newHighScore");
    if (mark) mark->setVisible(has);
    // Without a new high score the mark has just been hidden, and neither the carousel nor the
    // sound is triggered.
    if (!has) return;
    if (ITranslationManager* t = UIUtils::translationManager())
        if (auto field = _gameResultHeader->field("newHighScore.textfield")) {
            // The text is set before the mark is fitted and the field sized, because both should
            // work with the translated string and not the one the clip came with.
            t->setText(field, "NEW_HIGH_SCORE_TITLE", {}, false);
            _gameResultHeader->fitNewHighScoreMark();
            UIUtils::autosize(field);
        }
    if (ICarouselController* carousel = ICarouselController::installed()) carousel->forceHighScorePanel();
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::SoundHighScore);
}

// --- Music: only with the result medley switched on, which no round's timing has.

void ResultScreen::fadeInBackgroundMusic() {}

void ResultScreen::fadeOutBackgroundMusic() {}

// --- Tips

void ResultScreen::showTip(std::shared_ptr<DisplayObject> tip) {
    if (!tip || _cleanedUp) return;
    // One tip is on screen at a time: the earlier one is taken off its parent before the new one
    // replaces it.
    if (_resultTip && _resultTip->parent()) _resultTip->parent()->removeChild(_resultTip);
    _resultTip = std::move(tip);
    addChild(_resultTip);
    // Held weakly because the handler belongs to the tip's own click listener; a shared pointer in
    // it could keep the tip alive through itself. The comparison in the handler ignores a tap on a
    // tip that has since been replaced.
    const std::weak_ptr<DisplayObject> shown = _resultTip;
    addEventListenerSafe(_resultTip, "click", [this, shown] {
        auto tip = shown.lock();
        if (!tip || tip != _resultTip) return;
        if (tip->parent()) tip->parent()->removeChild(tip);
        _resultTip.reset();
    });
}

// --- Clean-up

void ResultScreen::cleanUp() {
    if (_cleanedUp) return;
    // Set before anything is released, so callbacks that fire during the teardown see the flag and
    // return early.
    _cleanedUp = true;
    // 1.
    stopConcertLookup();
    // 2.
    if (_player) _player->stop();
    _player.reset();
    // 3.
    if (_presenter && _presenter->quizModel())
        for (const auto& q : _presenter->quizModel()->getQuestions())
            if (q && q->getAnswerSong()) q->getAnswerSong()->destroy();
    // 4.
    for (const auto& row : _songInfoPanels) row->dispose();
    _songInfoPanels.clear();
    // 5.
    _presenter.reset();
    // The presenter and duel status go only after the answer songs have been destroyed, since the
    // songs are reached through the presenter's quiz.
    _pvpStatus.reset();
    // 6.
    if (_scroll) _scroll->removeScrollControll();
    _scroll.reset();
    // 8.
    if (_fastResultAnimator) _fastResultAnimator->dispose();
    _fastResultAnimator.reset();
    // 9.
    removeChildren();
    _userPanel.reset();
    _opponentPanel.reset();
    _gameResultHeader.reset();
    _gradientBg.reset();
    _nextButtonAnimation.reset();
    _nextChallengeButtons.reset();
    _badge.reset();
    _partyBadgeView.reset();
    _previousWeekTaps.clear();
    _previousWeekAnimator.reset();
    // 10.
    _resultTip.reset();
    // 11.
    clearEventListeners();
    // 12.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback.reset();
    // Every tween, delayed call and listener of the screen's pieces ends here.
    _lifetime.end();
    _setLife.end();
}

// --- Transition hooks

void ResultScreen::prepareForTransitionIn() {
    // Repeats what the stage listener does on adding. That is harmless, as it sets the same colour
    // and resumes the same scroll and player.
    onStageColour(true);
    // The check prevents a second subscription when this hook runs twice in a row.
    // prepareForTransitionOut() disconnects, so the next entry subscribes afresh.
    if (!_orientationListener.connected())
        _orientationListener = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); },
                                                                                    _lifetime);
}

void ResultScreen::prepareForTransitionOut() { _orientationListener.disconnect(); }

}  // namespace qx

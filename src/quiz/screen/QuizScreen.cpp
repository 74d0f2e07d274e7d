/*
 * Takes the quiz screen from joining the stage, through loading and the countdown, to the event
 * that begins the round. The constructor just stores its data; onAddedToStage() builds the
 * helpers, setPresenter() binds the quiz and fills the top bar, onQuizReady() starts the
 * countdown, and countdownComplete() dispatches QUIZ_BEGIN_EVENT. Getters ask the presenter first
 * and use the values given at construction or by updatePvpData() until there is one. Leaving the
 * stage runs cleanup(), which empties the helper pointers, so methods that can be called late test
 * those pointers or hasBeenCleanedUp before acting.
 */
#include "quiz/screen/QuizScreen.h"

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/display/BlendMode.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "quiz/FastQuizTimingConfig.h"
#include "quiz/QuizPresenter.h"
#include "quiz/QuizStateEvent.h"
#include "quiz/screen/AnswerButtonPresenter.h"
#include "quiz/screen/AnswerButtonsHelper.h"
#include "quiz/screen/CountdownAnimator.h"
#include "quiz/screen/FeedbackClip.h"
#include "quiz/screen/HighScoreAnimator.h"
#include "quiz/screen/MasteryAnimator.h"
#include "quiz/screen/PieTimerGraphic.h"
#include "quiz/screen/PowerUpButtonHelper.h"
#include "quiz/screen/PowerUpHelper.h"
#include "quiz/screen/ProgressTimer.h"
#include "quiz/screen/QuizLoadingAnimator.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/QuizScreenInitializer.h"
#include "quiz/screen/SongsLoaderHelper.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "quiz/screen/VipXPPassAnimator.h"
#include "server/IBotService.h"
#include "server/IGameHost.h"
#include "server/IMasteryManager.h"
#include "server/IQuizController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCategory.h"
#include "server/UserStatusService.h"
#include "tracking/ITrackerGameAccess.h"
#include "tracking/TrackerController.h"
#include "ui/ITranslationManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MasteryStarsHelper.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(QuizScreen, "quiz", [](const std::vector<qx::Value>& a) {
    // An argument that is missing or not a bool reads as false, so a two-argument call gives a
    // non-VIP opponent, no new quiz and no practice mode.
    auto flag = [&a](std::size_t i) { return a.size() > i && a[i].isBool() && a[i].toBool(); };
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::QuizScreen>(
        a.empty() ? nullptr : a[0].as<qx::PvPModel>(), a.size() > 1 ? a[1].text() : std::string(), flag(2), flag(3),
        flag(4)));
});
QX_REGISTER_INTERFACE(QuizScreen, IPlayQuizScreen);
QX_REGISTER_INTERFACE(QuizScreen, ISpecialEventBlockingScreen);
QX_REGISTER_INTERFACE(QuizScreen, IPageContextTracking);
QX_REGISTER_INTERFACE(QuizScreen, IBackgroundColor);

namespace qx {
namespace {

constexpr const char* THIS_CLASS = "QuizScreen";
// The loaded count at which updateLoadingProgress() hides the details text and tells the songs
// loader it has finished.
constexpr int LOADED_CLIPS_FOR_END = 5;
constexpr double FADE_IN = 0.25;
constexpr double DIMMED_PANEL_ALPHA = 0.5;

// fn, unless the owner of guard has ended by then.
std::function<void()> quizScreenGuarded(Guard guard, std::function<void()> fn) {
    // The callbacks passed here capture a raw this, so the guard has to be tested before fn
    // touches the screen. It tells whether the owner has ended, not whether cleanup() has run;
    // that is why callers also check hasBeenCleanedUp inside fn.
    return [guard = std::move(guard), fn = std::move(fn)] {
        if (!guard.expired()) fn();
    };
}

MasteryItem masteryOf(int xp) {
    // With no mastery manager installed the result is a default MasteryItem, so callers need no
    // null check.
    IMasteryManager* mastery = IMasteryManager::installed();
    return mastery ? mastery->getMasteryFromXp(xp) : MasteryItem();
}

std::shared_ptr<TextField> textOf(const MovieClipPtr& clip, std::string_view path) {
    return clip ? clip->getDescendantAs<TextField>(path) : nullptr;
}

void translate(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}) {
    ITranslationManager* translations = UIUtils::translationManager();
    if (field && translations) translations->setText(field, key, values);
}

void fadeIn(const DisplayObjectPtr& object, double seconds) {
    if (!object) return;
    // Alpha drops to 0 before the object becomes visible; the other way round it could show at its
    // old alpha before the tween starts.
    object->setAlpha(0);
    object->setVisible(true);
    Tween::to(object, seconds, {{"alpha", 1}}, {.ease = "linear"});
}

// Takes the pointer by reference so that the screen's own member becomes null. A second call then
// does nothing, which matters for guessSongToolTip: both displaySongsLoader() and
// countdownComplete() remove it.
void removeChildClip(MovieClipPtr& clip) {
    if (!clip) return;
    clip->stop();
    UIUtils::removeFromParent(clip);
    clip.reset();
}

}  // namespace

QuizScreen::QuizScreen(PvPModelPtr pvpModel, std::string playlistName, bool isOpponentVip, bool isNewQuizCreated,
                       bool isPractice)
    : initializer(std::make_unique<QuizScreenInitializer>()),
      highScoreAnimator(std::make_shared<HighScoreAnimator>()),
      timingConfig(std::make_shared<FastQuizTimingConfig>()),
      _pvpModel(std::move(pvpModel)),
      _playlistName(std::move(playlistName)),
      _isOpponentVip(isOpponentVip),
      _isNewQuizCreated(isNewQuizCreated),
      _isPractice(isPractice),
      _loaderVisibleFuture(std::make_shared<TriggerFuture>()) {
    // Copies the opponent's data so that the getters can answer before a presenter is bound. A
    // null model leaves the three strings empty.
    if (_pvpModel) {
        _opponentName = _pvpModel->opponentName;
        _opponentFacebookId = _pvpModel->opponentFbId;
        _opponentId = _pvpModel->opponentId;
    }
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAddedToStage(); }, _life);
}

// After cleanup() both pointers are null and nothing runs twice. This covers a screen destroyed
// without that call, and a countdown made by an onQuizReady() that came after it.
QuizScreen::~QuizScreen() {
    if (countdown) countdown->cleanUp();
    if (loadingAnimator) loadingAnimator->cleanUp();
}

void QuizScreen::setStoredOpponent(std::string name, std::string facebookId, std::string id) {
    _opponentName = std::move(name);
    _opponentFacebookId = std::move(facebookId);
    _opponentId = std::move(id);
}

std::string QuizScreen::playlistName() const {
    // The loaded quiz's name wins over the stored one, so a name set through updatePvpData() shows
    // just until the presenter has a quiz model.
    if (presenter && presenter->quizModel()) return presenter->quizModel()->getPlaylistName();
    return _playlistName;
}

std::string QuizScreen::opponentId() const {
    // Once a presenter exists its answer is final: a missing id becomes an empty string and the
    // stored id is not consulted. The Facebook id and the name follow the same rule.
    if (presenter) return presenter->opponentId().value_or("");
    return _opponentId;
}

std::string QuizScreen::opponentFacebookId() const {
    if (presenter) return presenter->opponentFacebookId().value_or("");
    return _opponentFacebookId;
}

std::string QuizScreen::opponentName() const {
    if (presenter) return presenter->opponentName().value_or("");
    return _opponentName;
}

std::optional<std::string> QuizScreen::opponentPicUrl() const {
    return presenter ? presenter->opponentPicUrl() : std::nullopt;
}

// Until a presenter is bound, the VIP state is the constructor's argument, whereas the online
// state below has no stored value and reads as false.
bool QuizScreen::isOpponentVip() const { return presenter ? presenter->isOpponentVIP() : _isOpponentVip; }

bool QuizScreen::isOpponentOnline() const { return presenter ? presenter->isOpponentOnline() : false; }

bool QuizScreen::isUserVip() const {
    if (presenter) return presenter->isUserVIP();
    IGameHost* game = IGameHost::installed();
    return game && game->isCurrentUserVip();
}

MasteryItem QuizScreen::userMastery() const {
    // Without a quiz model the lookup runs with 0 XP, so the stars can be drawn before the quiz
    // has loaded.
    return masteryOf(presenter && presenter->quizModel() ? presenter->quizModel()->getUserMastery() : 0);
}

MasteryItem QuizScreen::opponentMastery() const {
    return masteryOf(presenter && presenter->quizModel() ? presenter->quizModel()->getOpponentMastery() : 0);
}

bool QuizScreen::isUserFishy() const { return presenter && presenter->isUserFishy(); }

bool QuizScreen::isOpponentFishy() const { return presenter && presenter->isOpponentFishy(); }

std::string QuizScreen::playlistId() const {
    // Read from the PvP model's current quiz, not from the presenter as playlistName() does, so
    // the two can answer at different times.
    return _pvpModel && _pvpModel->currentQuiz ? _pvpModel->currentQuiz->getPlaylistId() : std::string();
}

bool QuizScreen::isOpponentPracticeBot() const {
    IBotService* bots = IBotService::installed();
    // Passes both ids to the bot service; with no service installed the opponent counts as a real
    // player.
    return bots && bots->isPracticeBot({opponentId(), opponentFacebookId()});
}

bool QuizScreen::isInFTUE() const { return !UserCategory::isFTUEComplete(); }

PartyBadgePtr QuizScreen::userBadge() const {
    if (!SessionProxy::exists()) return nullptr;
    const auto& user = SessionProxy::instance().currentUser();
    return user ? user->getHighestBadge() : nullptr;
}

PartyBadgePtr QuizScreen::opponentBadge() const { return _pvpModel ? _pvpModel->opponentPartyBadge : nullptr; }


bool QuizScreen::hasOpponentPlayed() const { return presenter && presenter->hasOpponentPlayed(); }

// --- Entering and leaving the display

void QuizScreen::onAddedToStage() {
    // Set-up runs once per screen. Being added to the stage again, or after cleanup(), must not
    // build a second set of helpers and listeners.
    if (_entered || hasBeenCleanedUp) return;
    _entered = true;
    auto self = std::static_pointer_cast<QuizScreen>(sharedSelf());

    _orientationListener =
        OrientationChangeListener::orientationChanged().add([this] { onOrientationChange(); }, _life);
    _removedListener = addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onRemovedFromStage(); }, _life);
    if (IQuizController* quiz = IQuizController::installed()) {
        _pauseListener = quiz->pausedGame().add([this](bool stop, bool fromFocus) { onPausedGame(stop, fromFocus); },
                                                _life);
    }
    NativeApplicationBackButtonUtil::disableBackButtonForAndroid();
    if (Stage* s = stage()) s->setColor(_isPractice ? PRACTICE_STAGE_COLOR : BG_COLOR);

    // The animators that hold the screen are made once it is shared.
    countdown = std::make_shared<CountdownAnimator>(self, UIUtils::scaleRatio, countdownHeight());
    masteryAnimator = std::make_shared<MasteryAnimator>(self, timingConfig->shouldSpeedUpQuizLoadingAnimation());
    vipXPPassAnimator = std::make_shared<VipXPPassAnimator>(self);

    initializer->init(self, isInFTUE());
    // Answers are blocked at two levels, the container's children and each button, so code that
    // opens them for play has to undo both settings.
    if (answerButtons) answerButtons->setMouseChildren(false);
    if (answerButtonsHelper) {
        for (const auto& button : answerButtonsHelper->answerButtons()) {
            if (button) button->setMouseEnabled(false);
        }
    }
    loadingAnimator = std::make_shared<QuizLoadingAnimator>(self, _isNewQuizCreated, _isPractice);

    if (powerUpButton) {
        // Shared by both branches below, so a tap dispatches the same event whether or not the
        // helper exists. The flag check stops a late tap from dispatching after cleanup().
        auto reportTap = [this] {
            if (!hasBeenCleanedUp)
                dispatchEvent(std::make_shared<QuizStateEvent>(QuizStateEvent::QUIZ_POWERUP_ATTEMPTED));
        };
        if (UserStatusService::isFTUEChallengeComplete()) {
            powerUpButtonHelper =
                std::make_shared<PowerUpButtonHelper>(powerUpButton, [reportTap](Event&) { reportTap(); });
        } else {
            // The first-time challenge: the button never shows, but a tap still reports.
            powerUpButton->addEventListener(MouseEvent::CLICK, reportTap, _life);
        }
    }
    setPlaylistNameText();
    if (playlistTextfield) playlistTextfield->setVisible(false);
}

void QuizScreen::onRemovedFromStage() {
    _orientationListener.disconnect();
    cleanup();
}

void QuizScreen::onPausedGame(bool stop, bool fromFocus) {
    // Focus changes are ignored here; just an explicit pause of the game acts. The record is
    // stopped outright while the timer is paused, so the resume branch has the timer alone to
    // continue.
    if (fromFocus || hasBeenCleanedUp) return;
    if (stop) {
        if (currentRecord) currentRecord->stop();
        if (answerTimer) answerTimer->pause();
    } else if (answerTimer) {
        answerTimer->resume();
    }
}

void QuizScreen::stopSongsPlayback() {
    if (currentQuestion) currentQuestion->stopSong();
}

// Most helpers get cleanUp() before their pointer is dropped, because a shared pointer held
// elsewhere could keep the object alive and running after reset() alone. The null checks let a
// second call pass over helpers already released.
void QuizScreen::cleanup() {
    _pauseListener.disconnect();
    _countdownStepListener.disconnect();
    if (powerUpButtonHelper) powerUpButtonHelper->cleanUp();
    powerUpButtonHelper.reset();
    if (initializer) initializer->cleanUp();
    initializer.reset();
    if (loadingAnimator) loadingAnimator->cleanUp();
    loadingAnimator.reset();
    if (answerButtonPresenter) answerButtonPresenter->cleanUp();
    answerButtonPresenter.reset();
    if (answerButtonsHelper) answerButtonsHelper->cleanUp();
    answerButtonsHelper.reset();
    if (powerUpHelper) powerUpHelper->cleanUp();
    powerUpHelper.reset();
    // From here the opponent and playlist getters fall back to the stored values, and the score
    // and fishy queries answer false or zero.
    presenter.reset();
    userScoreAnimator.reset();
    if (masteryAnimator) masteryAnimator->cleanUp();
    masteryAnimator.reset();
    opponentScoreAnimator.reset();
    releaseQuestionCycle();
    // Not in the list above, but later calls must find no download indicator either.
    if (songsLoader) songsLoader->dispose();
    songsLoader.reset();
    // Not in the list above, but held by the screen all the same.
    if (countdown) countdown->cleanUp();
    countdown.reset();
    _retiredCountdown.reset();
    if (highScoreAnimator) highScoreAnimator->cleanUp();
    highScoreAnimator.reset();
    if (vipXPPassAnimator) vipXPPassAnimator->cleanUp();
    vipXPPassAnimator.reset();
    // Entrance tweens are killed before the children are removed, so none goes on moving a
    // detached object. The entrance's end callback is dropped without being called.
    for (auto& tween : _entranceTweens) tween.kill();
    _entranceTweens.clear();
    _entranceRunning = false;
    _entranceEnd = nullptr;
    removeChildren();
    userPanel.reset();
    opponentPanel.reset();
    // Set last, so code reached from the calls above still reads false; callbacks arriving
    // afterwards read true and return.
    hasBeenCleanedUp = true;
}

// --- Tracking

std::optional<PageViewTrackingContext> QuizScreen::getTrackingContext() const {
    TrackerController* tracker = TrackerController::instance();
    if (!tracker || !tracker->gameAccess()) return std::nullopt;
    auto status = tracker->gameAccess()->getActivePvpStatus();
    auto quiz = status ? status->getQuiz() : nullptr;
    if (!quiz) return std::nullopt;
    // Joins the quiz id and the game id with a bar: "q1" and "7" give "q1|7", and a missing game
    // id leaves "q1|".
    return PageViewTrackingContext(quiz->getQuizUId() + "|" + tracker->getGameId().value_or(""));
}

// --- Binding the presenter and the top bar

void QuizScreen::setPresenter(const QuizPresenterPtr& quizPresenter, QuizRetrievingStatus status) {
    // Taken before the status is examined, because the transition out for a previous quiz already
    // reads its speed from this config.
    if (quizPresenter && quizPresenter->quizConfig()) timingConfig = quizPresenter->quizConfig();
    // A previous quiz leaves the presenter unbound and the top bar untouched. The screen just
    // animates out and then allows the transition; with no loading animator, as after cleanup(),
    // it allows it at once, so that the caller is not left waiting.
    if (status == QuizRetrievingStatus::PREVIOUS_QUIZ_FOUND) {
        if (!loadingAnimator) {
            dispatchEvent(IPlayQuizScreen::SCREEN_TRANSITION_ALLOWED);
            return;
        }
        loadingAnimator->transitionOut(timingConfig->shouldSpeedUpQuizLoadingAnimation())
            ->onResult(quizScreenGuarded(_life.guard(), [this] {
                if (!hasBeenCleanedUp) dispatchEvent(IPlayQuizScreen::SCREEN_TRANSITION_ALLOWED);
            }));
        return;
    }
    if (hasBeenCleanedUp) return;
    presenter = quizPresenter;
    refreshTopBar();
    // Kept if it already exists, so a repeated setPresenter() changes the quiz data without
    // replacing the answer presenter.
    if (!answerButtonPresenter) answerButtonPresenter = std::make_shared<AnswerButtonPresenter>();
    // The animator decides whether a transition may start now. A loaded quiz slides in, a regular
    // one moves up, and another status starts neither.
    if (loadingAnimator && loadingAnimator->canStartTransition()) {
        if (status == QuizRetrievingStatus::QUIZ_ALREADY_LOADED) {
            loadingAnimator->slideInto();
        } else if (status == QuizRetrievingStatus::REGULAR_QUIZ_FOUND) {
            loadingAnimator->transitionUp();
        }
    }
    if (masteryAnimator && presenter && presenter->quizModel())
        masteryAnimator->preloadPicture(presenter->quizModel()->getGenre(), presenter->quizModel()->getUserMastery());
}

void QuizScreen::refreshTopBar() {
    if (!presenter || !userPanel || !opponentPanel) {
        Logger::warn(THIS_CLASS, "refreshTopBar: no presenter or no panels");
        return;
    }
    // The opponent's panel takes the full data, while the user's needs just its online light
    // renewed. If no game host is installed, the user counts as online.
    opponentPanel->update(opponentName(), isOpponentOnline(), isOpponentFishy(), isOpponentVip(), opponentId(),
                          opponentFacebookId(), presenter->pvpId(), isOpponentPracticeBot(), opponentBadge());
    IGameHost* game = IGameHost::installed();
    userPanel->updateOnlineStatus(game ? game->isCurrentUserOnline() : true, isUserFishy());
    drawMasteryStars();
    auto opponentScore = opponentPanel->score();
    // An opponent who has played gets a number animator starting from 0; otherwise the same field
    // carries the "next up" label. Either way the field is hidden at the end of this method.
    if (hasOpponentPlayed()) {
        opponentScoreAnimator = TextNumberAnimator::create(opponentScore, 0, {}, true);
    } else {
        translate(opponentScore, "NEXT_UP_LABEL");
    }
    updateSentByText();
    if (opponentScore) opponentScore->setVisible(false);
}

void QuizScreen::drawMasteryStars() {
    // The opponent's item comes first. Both parameters have the same type, so swapped arguments
    // would compile and exchange the players' stars.
    updateMasteryLevel(opponentMastery(), userMastery());
}

void QuizScreen::updateSentByText() {
    auto field = textOf(sentAnimation, "sentByText.textfield");
    if (!field) return;
    if (hasOpponentPlayed()) {
        translate(field, "SENT_BY_LABEL", Value::object({{"playerName", Value(opponentName())}}));
    } else {
        translate(field, "PICKED_BY_ME_LABEL");
    }
}

// --- Loading operations

void QuizScreen::updatePvpData(const std::string& opponentName, const std::string& playlistName,
                               const std::string& opponentFbId, const std::string& opponentId) {
    // The order is name, Facebook id, id. All three are strings, so the compiler would not notice
    // an exchange.
    setStoredOpponent(opponentName, opponentFbId, opponentId);
    setStoredPlaylistName(playlistName);
    if (playlistTextfield) setPlaylistNameText();
}

void QuizScreen::setPlaylistNameText() {
    auto field = textOf(playlistTextfield, "textfield");
    if (!field) return;
    const std::string name = playlistName();
    // An unchanged name returns before any measuring, so repeated calls are cheap and leave the
    // layout as it is.
    if (field->text() == name) return;
    const bool tablet = DeviceUtil::isTablet();
    if (tablet) {
        // The width is set in the field's own units, so the clip's scale is divided out: a stage
        // 1500 wide at scale 2 gives 250, which shows as 500, a third of the stage. A scale of 0
        // is replaced by 1 to avoid dividing by zero.
        const double scale = playlistTextfield->scaleX() != 0 ? playlistTextfield->scaleX() : 1;
        field->setWordWrap(true);
        field->setMultiline(true);
        field->setWidth(UIUtils::stageWidth() / 3.0 / scale);
        // The box reaches the players' rings on each side: its lines keep a margin from them.
        TextFormat margins;
        margins.leftMargin = margins.rightMargin = TABLET_PLAYLIST_MARGIN * UIUtils::widthScaleRatio / scale;
        field->setDefaultTextFormat(margins);
    }
    field->setText(name);
    UIUtils::limitTextFieldLineCount(field, tablet ? 2 : 1);
    // Even lines: a name's last word never alone under a long line.
    if (tablet) UIUtils::wrapEvenly(*field);
    // Centred last, because the clip's width depends on the text and its wrapping: a clip 400 wide
    // on a stage of 1000 lands at x 300.
    playlistTextfield->setX((UIUtils::stageWidth() - playlistTextfield->width()) / 2);
}

void QuizScreen::updateLoadingProgress(int loadedCount, double fraction) {
    (void)fraction;
    if (hasBeenCleanedUp) return;
    if (loadingAnimator) loadingAnimator->updateLoadingProgress(loadedCount);
    // Compares with at least, not equality, so a count that jumps from 4 to 6 still ends the
    // loading display.
    if (loadedCount >= LOADED_CLIPS_FOR_END) {
        if (getDetailsText) getDetailsText->setVisible(false);
        if (songsLoader) songsLoader->onFinished();
    }
}

FuturePtr QuizScreen::onLoaderVisible() { return _loaderVisibleFuture; }

void QuizScreen::displayQuizDataLoader() {
    if (hasBeenCleanedUp || !getDetailsText) return;
    fadeIn(getDetailsText, FADE_IN);
}

void QuizScreen::displaySongsLoader() {
    if (hasBeenCleanedUp) return;
    removeChildClip(guessSongToolTip);
    // The visibility check keeps repeated calls from restarting the fade at alpha 0 while the bar
    // is already showing.
    if (progressBarIndicator && !progressBarIndicator->visible()) {
        if (getDetailsText) getDetailsText->setVisible(false);
        fadeIn(progressBarIndicator, FADE_IN);
    }
}

void QuizScreen::updateDownloadingProgress(const std::vector<int>& percents) {
    // cleanup() empties songsLoader, so progress arriving late ends here. The flag limits the log
    // to one entry however many updates follow.
    if (!songsLoader) {
        if (!runawayErrorLogged) {
            runawayErrorLogged = true;
            Logger::customError(ErrorType::ERROR_RUNAWAY_ERRORS,
                                "QuizScreen.updateDownloadingProgress called with null songsLoader");
        }
        return;
    }
    songsLoader->updateLoaderProgress(percents);
}

void QuizScreen::updateLoadingScreenQuizData(const std::optional<std::string>& message, bool isOpponentVipArg,
                                             bool isOpponentOnline) {
    (void)message;
    (void)isOpponentVipArg;
    (void)isOpponentOnline;
    if (!loadingAnimator) return;
    const bool opponentVip = isOpponentVip();
    const bool userVip = isUserVip();
    // The perk animation plays when exactly one player is VIP; the argument is true for the
    // opponent and false for the user. In practice the user's own is left out.
    if (opponentVip && !userVip) {
        loadingAnimator->startVipAnimation(true);
    } else if (userVip && !opponentVip && !_isPractice) {
        loadingAnimator->startVipAnimation(false);
    }
}

void QuizScreen::updateMasteryLevel(const MasteryItem& opponentMasteryItem, const MasteryItem& userMasteryItem) {
    if (userPanel)
        userPanel->setupStars(userMasteryItem, MasteryStarsHelper::CENTER, MasteryStarsHelper::SHOW_ZERO_COMPLETE);
    if (opponentPanel)
        opponentPanel->setupStars(opponentMasteryItem, MasteryStarsHelper::CENTER, MasteryStarsHelper::NORMAL);
}

void QuizScreen::updateFlag(const std::string& flagName) { (void)flagName; }

void QuizScreen::showLocation(const std::string& userLocation, const std::string& opponentLocation) {
    if (userPanel) userPanel->setupForLocation(userLocation);
    if (opponentPanel) opponentPanel->setupForLocation(opponentLocation);
}

// --- Countdown

double QuizScreen::countdownHeight() const {
    // Tablets place it above the middle: height 2000 at width ratio 1 gives 900. Phones measure
    // from the bottom and subtract twice the top offset: 2000 at ratio 2 with an offset of 40
    // gives 2000 - 1280 - 80 = 640.
    if (DeviceUtil::isTablet()) return UIUtils::stageHeight() / 2.0 - 100 * UIUtils::widthScaleRatio;
    return UIUtils::stageHeight() - 640 * UIUtils::scaleRatio - 2 * MobileDeviceUtil::getPossibleTopOffset();
}

void QuizScreen::onQuizReady() {
    // The countdown made on entering is replaced by a fresh one, with its height computed from the
    // current stage size.
    if (countdown) countdown->cleanUp();
    countdown = std::make_shared<CountdownAnimator>(std::static_pointer_cast<QuizScreen>(sharedSelf()),
                                                    UIUtils::scaleRatio, countdownHeight());
    // The loading animator is null once cleanup() has run. There is nothing left to count down
    // for, so the game is cancelled and the player sent home.
    if (!loadingAnimator) {
        if (IGameHost* game = IGameHost::installed()) game->cancelQuizAndGoBackHome(true);
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "quiz has already been cleaned up");
        return;
    }
    const double speed = timingConfig->getCountdownPlaybackSpeed();
    // Counting starts when the loading animator reports that it is ready, at the speed read above;
    // a config bound later does not change it. The countdown is checked again because it may have
    // been released in the meantime.
    loadingAnimator->onQuizReady()->onSuccess(quizScreenGuarded(_life.guard(), [this, speed] {
        if (!hasBeenCleanedUp && countdown) countdown->beginCountDown(speed);
    }));
    if (!countdown) return;
    _countdownStepListener = countdown->secondTick.add([this](int) { onCountdownStep(); }, _life);
    countdown->onFinish()->onSuccess(quizScreenGuarded(_life.guard(), [this] { countdownComplete(); }));
}

void QuizScreen::onCountdownStep() {
    // Disconnects itself so that just the first tick dims the panel. An opponent who has already
    // played keeps full brightness.
    _countdownStepListener.disconnect();
    if (hasBeenCleanedUp || hasOpponentPlayed() || !opponentPanel) return;
    // The snapshot has to replace the picture before the panel's alpha changes, since it is what
    // allows the panel to be dimmed.
    opponentPanel->preparePictureForAlpha();
    opponentPanel->setAlpha(DIMMED_PANEL_ALPHA);
    opponentPanel->setBlendMode(BlendMode::Normal);
    opponentPanelDimmed = true;
}

void QuizScreen::countdownComplete() {
    // The flag makes the hand-over happen once, so a second finish signal cannot reset the scores
    // or begin the round again.
    if (countdownCompleted || hasBeenCleanedUp) return;
    countdownCompleted = true;
    removeChildClip(turnItOn);
    removeChildClip(guessSongToolTip);
    // The countdown is inside its own finishing call: keep it until the next release.
    _countdownStepListener.disconnect();
    _retiredCountdown = std::move(countdown);
    if (loadingAnimator) loadingAnimator->removeSharedVipPerk();
    if (userPanel) userPanel->setupForScore("0");
    if (opponentPanel) {
        if (hasOpponentPlayed()) {
            opponentPanel->setupForScore("0");
        } else {
            // The score layout comes first and the label second, so that the label is the text
            // that stays in the field.
            opponentPanel->setupForScore("");
            translate(opponentPanel->score(), "NEXT_UP_LABEL");
        }
    }
    // Dispatched last, so listeners that begin the round find the tooltips gone and both panels
    // already showing their score text.
    dispatchEvent(QUIZ_BEGIN_EVENT);
}

}  // namespace qx

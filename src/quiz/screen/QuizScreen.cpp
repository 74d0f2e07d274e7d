#include "quiz/screen/QuizScreen.h"

#include "quiz/FastQuizTimingConfig.h"
#include "quiz/QuizPresenter.h"
#include "quiz/screen/AnswerButtonPresenter.h"
#include "quiz/screen/AnswerButtonsHelper.h"
#include "quiz/screen/CountdownAnimator.h"
#include "quiz/screen/HighScoreAnimator.h"
#include "quiz/screen/MasteryAnimator.h"
#include "quiz/screen/PowerUpButtonHelper.h"
#include "quiz/screen/ProgressTimer.h"
#include "quiz/screen/QuizLoadingAnimator.h"
#include "quiz/screen/QuizScreenInitializer.h"
#include "quiz/screen/VipXPPassAnimator.h"
#include "quiz/screen/FeedbackClip.h"
#include "quiz/screen/PieTimerGraphic.h"
#include "quiz/screen/PowerUpHelper.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/SongsLoaderHelper.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "server/IBotService.h"
#include "server/IGameHost.h"
#include "server/IMasteryManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCategory.h"

namespace qx {
namespace {

MasteryItem masteryOf(int xp) {
    IMasteryManager* mastery = IMasteryManager::installed();
    return mastery ? mastery->getMasteryFromXp(xp) : MasteryItem();
}

}  // namespace

QuizScreen::QuizScreen(PvPModelPtr pvpModel, std::string playlistName, bool isOpponentVip, bool isNewQuizCreated,
                       bool isPractice)
    : timingConfig(std::make_shared<FastQuizTimingConfig>()),
      _pvpModel(std::move(pvpModel)),
      _playlistName(std::move(playlistName)),
      _isOpponentVip(isOpponentVip),
      _isNewQuizCreated(isNewQuizCreated),
      _isPractice(isPractice),
      _loaderVisibleFuture(std::make_shared<TriggerFuture>()) {
    if (_pvpModel) {
        _opponentName = _pvpModel->opponentName;
        _opponentFacebookId = _pvpModel->opponentFbId;
        _opponentId = _pvpModel->opponentId;
    }
}

QuizScreen::~QuizScreen() = default;

void QuizScreen::setStoredOpponent(std::string name, std::string facebookId, std::string id) {
    _opponentName = std::move(name);
    _opponentFacebookId = std::move(facebookId);
    _opponentId = std::move(id);
}

std::string QuizScreen::playlistName() const {
    if (presenter && presenter->quizModel()) return presenter->quizModel()->getPlaylistName();
    return _playlistName;
}

std::string QuizScreen::opponentId() const {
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

bool QuizScreen::isOpponentVip() const { return presenter ? presenter->isOpponentVIP() : _isOpponentVip; }

bool QuizScreen::isOpponentOnline() const { return presenter ? presenter->isOpponentOnline() : false; }

bool QuizScreen::isUserVip() const {
    if (presenter) return presenter->isUserVIP();
    IGameHost* game = IGameHost::installed();
    return game && game->isCurrentUserVip();
}

MasteryItem QuizScreen::userMastery() const {
    return masteryOf(presenter && presenter->quizModel() ? presenter->quizModel()->getUserMastery() : 0);
}

MasteryItem QuizScreen::opponentMastery() const {
    return masteryOf(presenter && presenter->quizModel() ? presenter->quizModel()->getOpponentMastery() : 0);
}

bool QuizScreen::isUserFishy() const { return presenter && presenter->isUserFishy(); }

bool QuizScreen::isOpponentFishy() const { return presenter && presenter->isOpponentFishy(); }

std::string QuizScreen::playlistId() const {
    return _pvpModel && _pvpModel->currentQuiz ? _pvpModel->currentQuiz->getPlaylistId() : std::string();
}

bool QuizScreen::isOpponentPracticeBot() const {
    IBotService* bots = IBotService::installed();
    return bots && bots->isPracticeBot({opponentId(), opponentFacebookId()});
}

bool QuizScreen::isInFTUE() const { return !UserCategory::isFTUEComplete(); }

PartyBadgePtr QuizScreen::userBadge() const {
    if (!SessionProxy::exists()) return nullptr;
    const auto& user = SessionProxy::instance().currentUser();
    return user ? user->getHighestBadge() : nullptr;
}

PartyBadgePtr QuizScreen::opponentBadge() const { return _pvpModel ? _pvpModel->opponentPartyBadge : nullptr; }

bool QuizScreen::hasOpponentPlayed() const { return false; }

void QuizScreen::updateLoadingProgress(int, double) {}
FuturePtr QuizScreen::onLoaderVisible() { return _loaderVisibleFuture; }
void QuizScreen::displayQuizDataLoader() {}
void QuizScreen::displaySongsLoader() {}
void QuizScreen::updateDownloadingProgress(const std::vector<int>&) {}
void QuizScreen::updatePvpData(const std::string&, const std::string&, const std::string&, const std::string&) {}
void QuizScreen::onQuizReady() {}
void QuizScreen::setPresenter(const QuizPresenterPtr&, QuizRetrievingStatus) {}
void QuizScreen::showLocation(const std::string&, const std::string&) {}
void QuizScreen::updateMasteryLevel(const MasteryItem&, const MasteryItem&) {}
void QuizScreen::updateFlag(const std::string&) {}
void QuizScreen::updateLoadingScreenQuizData(const std::optional<std::string>&, bool, bool) {}
void QuizScreen::cleanup() { hasBeenCleanedUp = true; }
std::optional<PageViewTrackingContext> QuizScreen::getTrackingContext() const { return std::nullopt; }
void QuizScreen::stopSongsPlayback() {}
void QuizScreen::setPlaylistNameText() {}
void QuizScreen::updateSentByText() {}
void QuizScreen::countdownComplete() {}
void QuizScreen::onAddedToStage() {}
void QuizScreen::onRemovedFromStage() {}
void QuizScreen::onPausedGame(bool, bool) {}
void QuizScreen::refreshTopBar() {}
void QuizScreen::drawMasteryStars() {}
double QuizScreen::countdownHeight() const { return 0; }
void QuizScreen::onCountdownStep() {}

}  // namespace qx

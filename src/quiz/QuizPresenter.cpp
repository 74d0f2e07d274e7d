/*
 * Holds the running score of one round and answers questions about its two players. Facts come
 * from the round, the challenge status in the model, the session and optional installed services,
 * and each reader has a fallback when its source is absent. Play goes through answerQuestion,
 * which scores the question at currentQuestionIndex but leaves moving the index to the caller. A
 * resumed round goes through the same scoring, so live and replayed answers give the same totals.
 */
#include "quiz/QuizPresenter.h"

#include <algorithm>
#include <utility>

#include "app/config/PropertiesOfGlobalInterestToBeUsedSparingly.h"
#include "core/log/Logger.h"
#include "quiz/FastQuizTimingConfig.h"
#include "server/IBotService.h"
#include "server/IGameHost.h"
#include "server/IMasteryManager.h"
#include "server/IQuizController.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

QuizPresenter::QuizPresenter(QuizPtr quiz, PvPModelPtr pvpModel, bool isPrevQuiz)
    : _pvpModel(std::move(pvpModel)),
      _quiz(std::move(quiz)),
      _isPreviousQuiz(isPrevQuiz),
      _quizConfig(std::make_shared<FastQuizTimingConfig>()) {
    // Without a round both totals stay 0. The current scores start at 0 either way, so they can
    // differ from the totals until reset is called.
    if (_quiz) {
        const ITrackedQuiz::Scores scores = _quiz->getScores();
        _userQuizScore = scores.user;
        _opponentQuizScore = scores.opponent;
    }
}

// --- Facts

PvPStatusPtr QuizPresenter::pvpStatus() const { return _pvpModel ? _pvpModel->pvpStatus : nullptr; }

void QuizPresenter::logNoStatus(const char* name) const {
    Logger::deprecatedError("QuizPresenter has no challenge status", std::string(name) + " read without one");
}

// This reader and the next three treat a missing status as normal and return none silently; pvpId,
// isOpponentVIP and isOpponentOnline log it.
std::optional<std::string> QuizPresenter::opponentName() const {
    if (PvPStatusPtr status = pvpStatus()) return status->getOpponentName();
    return std::nullopt;
}

std::optional<std::string> QuizPresenter::opponentId() const {
    if (PvPStatusPtr status = pvpStatus()) return status->getOpponentId();
    return std::nullopt;
}

std::optional<std::string> QuizPresenter::opponentFacebookId() const {
    if (PvPStatusPtr status = pvpStatus()) return status->getOpponentFacebookId();
    return std::nullopt;
}

std::optional<std::string> QuizPresenter::opponentPicUrl() const {
    if (PvPStatusPtr status = pvpStatus()) return status->getOpponentPicUrl();
    return std::nullopt;
}

std::optional<std::string> QuizPresenter::pvpId() const {
    if (PvPStatusPtr status = pvpStatus()) return status->getPvpId();
    logNoStatus("pvpId");
    return std::nullopt;
}

bool QuizPresenter::isOpponentVIP() const {
    if (PvPStatusPtr status = pvpStatus()) return status->getIsOpponentVip();
    logNoStatus("isOpponentVIP");
    return false;
}

bool QuizPresenter::isOpponentOnline() const {
    if (PvPStatusPtr status = pvpStatus()) return status->getIsOpponentOnline();
    logNoStatus("isOpponentOnline");
    return false;
}

std::string QuizPresenter::userFbId() const {
    const std::shared_ptr<User>& user = SessionProxy::instance().currentUser();
    return user ? user->getFacebookId() : std::string();
}

bool QuizPresenter::isUserVIP() const {
    IGameHost* host = IGameHost::installed();
    return host && host->isCurrentUserVip();
}

namespace {

// Collects the ids a bot check should try, the game id before the social one. Missing and empty
// ids are left out, so the list can be empty.
std::vector<std::string> idsOf(const std::optional<std::string>& id, const std::optional<std::string>& facebookId) {
    std::vector<std::string> ids;
    if (id && !id->empty()) ids.push_back(*id);
    if (facebookId && !facebookId->empty()) ids.push_back(*facebookId);
    return ids;
}

}  // namespace

bool QuizPresenter::isOpponentBot() const {
    IBotService* bots = IBotService::installed();
    // Without an installed bot service nobody counts as a bot.
    return bots && bots->isPracticeBot(idsOf(opponentId(), opponentFacebookId()));
}

bool QuizPresenter::isOpponentPvpBot() const {
    IBotService* bots = IBotService::installed();
    return bots && bots->isPvPBot(idsOf(opponentId(), opponentFacebookId()));
}

bool QuizPresenter::isUserFishy() const {
    const std::optional<std::string> me = SessionProxy::instance().getUserId();
    // Needs both a round and a known user id; with either missing the answer is false.
    return _quiz && me && _quiz->isUserFishy(*me);
}

bool QuizPresenter::isOpponentFishy() const {
    const std::optional<std::string> opponent = opponentId();
    return _quiz && opponent && _quiz->isUserFishy(*opponent);
}

FacebookFriendPtr QuizPresenter::invitableFriend() const {
    return _pvpModel ? _pvpModel->getInvitableFriend() : nullptr;
}

bool QuizPresenter::hasReachedNewHighScore() const {
    const std::shared_ptr<User>& user = SessionProxy::instance().currentUser();
    // Strictly below: equalling the best weekly score is not a new high score. Without a signed-in
    // user it is false.
    return user && user->getBestWeeklyScore() < _userQuizScore;
}

bool QuizPresenter::isPractice() const { return _pvpModel && _pvpModel->getIsPractice(); }

PartyBadgePtr QuizPresenter::opponentPartyBadge() const { return _pvpModel ? _pvpModel->opponentPartyBadge : nullptr; }

void QuizPresenter::setOpponentPartyBadge(PartyBadgePtr badge) {
    // The badge lives in the model, so without a model it is dropped and the getter keeps
    // returning null.
    if (_pvpModel) _pvpModel->opponentPartyBadge = std::move(badge);
}

bool QuizPresenter::isQuizPlayable() const {
    if (!_quiz) return false;
    const std::string& state = _quiz->getCurrentState();
    // A second player's turn counts only when the current user did not create the round; the
    // creator has nothing to play in that state.
    return state == Quiz::STATE_INIT ||
           (state == Quiz::STATE_SECOND_PLAYER_TURN && SessionProxy::instance().getUserId() != _quiz->getCreator());
}

bool QuizPresenter::hasOpponentPlayed() const { return _quiz && _quiz->hasOpponentPlayed(); }

bool QuizPresenter::getIsFirstChallenge() const {
    PvPStatusPtr status = pvpStatus();
    if (!status) {
        logNoStatus("getIsFirstChallenge");
        return false;
    }
    // Both scores must be 0; one point on either side means the two have met before.
    return status->getGlobalUserScore() == 0 && status->getGlobalOpponentScore() == 0;
}

QuestionPtr QuizPresenter::getQuestionAt(int index) const {
    if (!_quiz || index < 0) return nullptr;
    const std::vector<QuestionPtr>& questions = _quiz->getQuestions();
    // With 5 questions, indexes 0 to 4 give a question and 5 gives null, which is how callers
    // notice that the round has run out.
    return static_cast<std::size_t>(index) < questions.size() ? questions[static_cast<std::size_t>(index)] : nullptr;
}

MasteryItem QuizPresenter::getUserMastery() const {
    IMasteryManager* mastery = IMasteryManager::installed();
    if (!mastery) return MasteryItem();
    // Without a round the experience counts as 0; without a manager a default item is returned
    // above.
    return mastery->getMasteryFromXp(_quiz ? _quiz->getUserMastery() : 0);
}

// --- Play

void QuizPresenter::shareCorrectAnswers() const {
    // Copies the count to the quiz controller's shared properties, if one is installed. It is a
    // copy, so it has to be called again after each change of numberCorrectAnswers.
    if (IQuizController* controller = IQuizController::installed())
        controller->propertiesOfGlobalInterestToBeUsedSparingly().numberCorrectAnswers = numberCorrectAnswers;
}

// Clears only the scoring state. isQuizResuming, hasMasteredPlaylist, masteryRaceInfo and
// hasSentFacebookRequest keep their values, as do the answers stored in the questions.
void QuizPresenter::reset() {
    _userQuizScore = 0;
    _opponentQuizScore = 0;
    correctStreak = 0;
    opponentCorrectStreak = 0;
    currentScore = 0;
    currentOpponentScore = 0;
    currentQuestionIndex = 0;
    numberCorrectAnswers = 0;
    numberStarWon = 0;
    shareCorrectAnswers();
}

void QuizPresenter::answerQuestion(const Answer& answer) {
    QuestionPtr question = getCurrentQuestion();
    if (!question) {
        Logger::deprecatedError("QuizPresenter.answerQuestion", "no question at " + std::to_string(currentQuestionIndex));
        return;
    }
    // Stored before scoring, because computeUserScore is passed only the streak and not the
    // answer.
    question->setUserAnswer(answer.index, answer.time);
    // The streak passed in is the one before this answer; it is updated further down. A third
    // right answer in a row is therefore scored with a streak of 2.
    const int points = question->computeUserScore(correctStreak);
    currentScore += points;
    _userQuizScore += points;
    question->setUserScore(points);
    // While the opponent has not played, its scores and streak stay as they are, and the question
    // gets no opponent score.
    if (hasOpponentPlayed()) {
        const int opponentPoints = question->computeOpponentScore(opponentCorrectStreak);
        currentOpponentScore += opponentPoints;
        _opponentQuizScore += opponentPoints;
        question->setOpponentScore(opponentPoints);
        // Follows the scoring for the same reason as the player's streak: the points depend on the
        // streak before this question.
        opponentCorrectStreak = question->computeOpponentCombo(opponentCorrectStreak);
    }
    correctStreak = answer.isCorrect ? correctStreak + 1 : 0;
    // Stars start at the third right answer in a row. Right, right, right, wrong gives streaks 1,
    // 2, 3, 0 and stars 0, 0, 1, 1: a wrong answer ends the streak but keeps the stars.
    numberStarWon = std::max(numberStarWon, correctStreak - 2);
    if (answer.isCorrect) ++numberCorrectAnswers;
    shareCorrectAnswers();
}

void QuizPresenter::handleResume(const Value& answers) {
    // The constructor may already have counted these answers in the totals, so they are zeroed
    // before the replay adds them again.
    reset();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const Value& saved = answers.at(i);
        QuestionPtr question = getQuestionAt(static_cast<int>(i));
        // Saved answers beyond the last question are ignored.
        if (!question) break;
        const int index = static_cast<int>(saved.get("answerIndex").toInt());
        // Whether the answer was right is worked out again from the question's answer position,
        // not read from the saved data.
        Answer answer("", question->getAnswerPosition() == index, false, index, false);
        answer.time = static_cast<int>(saved.get("answerTime").toInt());
        answerQuestion(answer);
        // answerQuestion scores the question at this index, so it must move in step with i. After
        // 3 saved answers in a round of 5 it is 3, the fourth question.
        ++currentQuestionIndex;
        if (i == 0 && _quiz) {
            // Only the first saved answer is asked for the start time; a value of 0 or less leaves
            // the round's gold rush fields untouched.
            if (const auto start = saved.get("goldRushStartTime").toInt(); start > 0) {
                _quiz->goldRush = true;
                _quiz->goldRushStartTime = static_cast<int>(start);
            }
        }
    }
    shareCorrectAnswers();
}

}  // namespace qx

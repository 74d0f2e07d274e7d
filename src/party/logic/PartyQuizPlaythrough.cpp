/*
 * Runs a round as a small state machine over the players' progress entries. incrementQuestion sets
 * up the next question and the opponents answer it at once; the player's own answer then reaches
 * onAnswered, which updates scores and ranks and announces QUESTION_COMPLETE. When the questions
 * run out, the next incrementQuestion completes the round and reports it. A resumed round first
 * goes through populatePreviousAnswers, which takes the same path without announcing states. A
 * stateChanged listener may destroy the playthrough, so incrementQuestion checks a guard before it
 * goes on after a dispatch.
 */
#include "party/logic/PartyQuizPlaythrough.h"

#include <algorithm>
#include <cmath>

#include "core/log/Logger.h"
#include "party/logic/Party.h"
#include "party/logic/PartyQuizMod.h"
#include "party/logic/PartyService.h"
#include "party/logic/PartyTracking.h"
#include "party/logic/ScoreController.h"
#include "party/logic/TrackedParty.h"
#include "server/SessionProxy.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

// Falls back to a fresh MyPartyData, so the callers need no case for a missing service.
MyPartyDataPtr livePartyData() {
    PartyService* service = PartyService::installed();
    return service ? service->getMyPartyData() : std::make_shared<MyPartyData>();
}

}  // namespace

PartyQuizPlaythrough::PartyQuizPlaythrough(PartyQuizPtr quiz)
    : _quiz(std::move(quiz)),
      _myQuizAnswers(std::make_shared<MyQuizAnswers>(_quiz ? _quiz->quizMods() : std::vector<std::string>())),
      _startTime(Loop::current().now()) {
    // The player goes in first, so an opponent with the same user id is the one left out and
    // _myProgress stays set.
    addPlayer(_myQuizAnswers, true);
    if (_quiz)
        for (const PartyPlayerQuizAnswersPtr& opponent : _quiz->opponents()) addPlayer(opponent, false);
    // A clone, so that later changes to the live party data do not show in startingData.
    _startingData = livePartyData()->clone();
}

PartyQuizPlaythrough::~PartyQuizPlaythrough() = default;

void PartyQuizPlaythrough::addPlayer(const PartyPlayerQuizAnswersPtr& answers, bool isMe) {
    if (!answers) return;
    if (getProgressForPlayer(answers->userId())) {
        // The opponents of a quiz never include the player; a duplicate is left out.
        Logger::deprecatedError("Tried to add a player twice", "userId " + answers->userId());
        return;
    }
    auto entry = std::make_shared<PartyPlayerQuizProgress>(_quiz, answers);
    // Bound to _lifetime because the entries are shared and can outlive the playthrough, whose
    // address the handler captures.
    entry->onAnswered.add([this] { onAnswered(); }, _lifetime);
    _players.push_back(entry);
    if (isMe)
        _myProgress = entry;
    else
        _opponents.push_back(entry);
}

PartyPlayerQuizProgressPtr PartyQuizPlaythrough::getProgressForPlayer(const std::string& userId) const {
    for (const PartyPlayerQuizProgressPtr& entry : _players)
        if (entry->player() && entry->player()->userId() == userId) return entry;
    return nullptr;
}

void PartyQuizPlaythrough::incrementQuestion() {
    // The clock starts with the first question set up here, not at construction, so a resumed
    // round does not count the time played before.
    if (_state == PRE_GAME) _startTime = Loop::current().now();
    const int index = _currentQuestionIndex + 1;
    PartyQuestionPtr question = _quiz ? _quiz->getQuestion(index) : nullptr;
    _currentQuestionIndex = index;
    if (!question) {
        // Taken before the state changes: getDurationSeconds reads _endTime once the state is
        // ROUND_COMPLETE, and a listener may ask for it.
        _endTime = Loop::current().now();
        const Guard alive = _lifetime.guard();
        setState(ROUND_COMPLETE);
        if (alive.expired()) return;
        stateChanged.removeAll();
        if (_quiz)
            PartyTracking::roundPlayed(*_quiz, _myProgress->getTotalCorrect(), getMyFinalScore(), getMyRank(),
                                       getDurationSeconds(),
                                       _myProgress->getNumPowerupsUsed(std::string(Party::POWERUP_FREEZE)),
                                       _myProgress->getNumPowerupsUsed(std::string(Party::POWERUP_REMOVE_2)));
        return;
    }
    setupQuestion(index, question);
    if (_resuming) return;
    const Guard alive = _lifetime.guard();
    // An index above 0 while still in PRE_GAME means stored answers were replayed. With 3 stored,
    // the first call sets up index 3 and announces ROUND_RESUME, then QUESTION_PLAYING.
    if (_state == PRE_GAME && index > 0) setState(ROUND_RESUME);
    if (!alive.expired()) setState(QUESTION_PLAYING);
}

void PartyQuizPlaythrough::setupQuestion(int index, const PartyQuestionPtr& question) {
    if (question == _currentQuestion) {
        Logger::deprecatedError("oops", "question " + std::to_string(index) + " is already current");
        return;
    }
    // Set before the opponents answer, because each of their answers calls onAnswered, which
    // checks against the current question. Those calls return early while the player's own answer
    // is outstanding.
    _currentQuestion = question;
    _currentQuestionIndex = index;
    // The opponents answer the moment the question begins; their scores move when it completes.
    for (const PartyPlayerQuizProgressPtr& opponent : _opponents) {
        opponent->answerQuestion(question);
        // A record without this answer (logged by the entry) counts as a miss, so that the
        // question can still complete.
        if (!opponent->getAnswer(question)) opponent->recordAnswer(question, PartyAnswer(false, MISSING_ANSWER_TIME, 0));
    }
}

void PartyQuizPlaythrough::onAnswered() {
    if (!_currentQuestion) return;
    for (const PartyPlayerQuizProgressPtr& entry : _players)
        if (!entry->getAnswer(_currentQuestion)) return;
    // Every score must be current before the ranks are counted, as each rank compares one score
    // with all the others.
    for (const PartyPlayerQuizProgressPtr& entry : _players) entry->updateScore();
    std::stable_sort(_players.begin(), _players.end(),
                     [](const PartyPlayerQuizProgressPtr& a, const PartyPlayerQuizProgressPtr& b) {
                         return a->score() < b->score();
                     });
    // Tied players share the worse place: the rank counts every player scoring at least as much.
    for (const PartyPlayerQuizProgressPtr& entry : _players) {
        // With scores 50, 80 and 80, both 80s get rank 2 and the 50 gets rank 3; nobody is first.
        const auto atLeast = std::count_if(_players.begin(), _players.end(), [&](const PartyPlayerQuizProgressPtr& other) {
            return other->score() >= entry->score();
        });
        entry->setRank(static_cast<int>(atLeast));
    }
    // Comes last so that listeners find the new scores and ranks. A replay updates those too and
    // leaves out only the announcement.
    if (!_resuming) setState(QUESTION_COMPLETE);
}

void PartyQuizPlaythrough::populatePreviousAnswers(const MyQuizAnswers& answers) {
    _resuming = true;
    // Stored first, because answerQuestion below reads each answer from this same record.
    _myQuizAnswers->setAnswers(answers.answers());
    const int stored = static_cast<int>(answers.answers().size());
    for (int index = 0; index < stored; ++index) {
        PartyQuestionPtr question = _quiz ? _quiz->getQuestion(index) : nullptr;
        if (!question) break;
        setupQuestion(index, question);
        _myProgress->answerQuestion(question);
    }
    // Leaves the index on the last stored answer: 3 stored answers give 2, so the next
    // incrementQuestion asks for index 3. With none stored it is -1, as in a new round.
    _currentQuestionIndex = stored - 1;
    _resuming = false;
}

void PartyQuizPlaythrough::setState(std::string_view state) {
    if (_state == state) return;
    // Assigned before the dispatch so that listeners read the new state.
    _state = std::string(state);
    stateChanged.dispatch(*this);
}

int PartyQuizPlaythrough::getMyRank() const { return _myProgress ? _myProgress->rank() : -1; }

int PartyQuizPlaythrough::getMyPartyPoints() const { return ScoreController::getPartyPoints(getMyRank()); }

int PartyQuizPlaythrough::getMyFinalScore() const {
    return (_myProgress ? _myProgress->score() : 0) + getMyPartyPoints();
}

int PartyQuizPlaythrough::getDurationSeconds() const {
    const TimeMs end = _state == ROUND_COMPLETE ? _endTime : Loop::current().now();
    // The times are in milliseconds and the result is rounded down: 12999 gives 12.
    return static_cast<int>(std::floor((end - _startTime) * 0.001));
}

// Looked up from the question rather than taken from _currentQuestionIndex: once the round
// completes, that member is one past the end, while this still gives the last question's index.
int PartyQuizPlaythrough::getCurrentQuestionIndex() const {
    return _quiz && _currentQuestion ? _quiz->getQuestionIndex(_currentQuestion) : -1;
}

void PartyQuizPlaythrough::doStartTracking(bool usingUnlimitedTicket, bool isFirstRound, bool isRedo) {
    if (!_quiz) return;
    const PartyPtr& party = _quiz->party();
    const std::string partyId = party ? party->id() : std::string();
    // Sent even without a tracker or a party, in the latter case with an empty party id; the
    // tracker calls below need both.
    PartyTracking::roundStarted(partyId, _quiz->hasQuizMod(std::string(PartyQuizMod::ID_DOUBLE_DOWN)) ? 1 : 0,
                                _quiz->hasQuizMod(std::string(PartyQuizMod::ID_XP_BOOST)) ? 1 : 0);
    TrackerController* tracker = TrackerController::instance();
    if (!tracker || !party) return;
    const TrackedParty tracked(party);
    // Boosts are reported as transactions only for a party without limited rounds. A boost the
    // party has no entry for is reported at cost 0.
    if (!party->hasLimitedRounds())
        for (const std::string& mod : _quiz->quizMods()) {
            auto boost = party->getPregamePowerup(mod);
            tracker->choosePowerUpTransaction(tracked, mod, boost ? boost->cost() : 0);
        }
    const MyPartyDataPtr live = livePartyData();
    const PlaylistPtr playlist = _quiz->playlist();
    tracker->gamePartyStart(tracked, live->currentXP(), live->level(), _quiz->id().value_or(""), _quiz->playlistId(),
                            playlist ? playlist->name() : std::string(), _quiz->userXP(), party->myRank(),
                            party->myTotalScore());
    if (isFirstRound) tracker->tournamentEnter(tracked, live->currentXP(), live->level(), isRedo);
    tracker->startPartyTransaction(tracked, party->ticketCost(), usingUnlimitedTicket);
}

std::vector<PartyQuizPlaythrough::Question> PartyQuizPlaythrough::questions() const {
    std::vector<Question> out;
    if (!_quiz) return out;
    for (const PartyQuestionPtr& question : _quiz->questions()) {
        Question q;
        // A question without a song still gets its entry, so positions match those in the quiz.
        if (question->song()) q.songId = question->song()->getId().value_or("");
        q.type = question->type();
        q.correctAnswerLabel = question->correctAnswer().label();
        out.push_back(std::move(q));
    }
    return out;
}

std::vector<PartyQuizPlaythrough::Answer> PartyQuizPlaythrough::answers() const {
    std::vector<Answer> out;
    for (const PartyAnswer& answer : _myQuizAnswers->answers()) out.push_back(Answer{answer.isRight(), answer.time()});
    return out;
}

}  // namespace qx

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "party/logic/MyPartyData.h"
#include "party/logic/MyQuizAnswers.h"
#include "party/logic/PartyPlayerQuizProgress.h"
#include "party/logic/PartyQuestion.h"
#include "party/logic/PartyQuiz.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Object.h"
#include "platform/Signal.h"
#include "tracking/ITrackedPartyPlaythrough.h"

namespace qx {

class PartyQuizPlaythrough;
using PartyQuizPlaythroughPtr = std::shared_ptr<PartyQuizPlaythrough>;
using PartyPlayerQuizProgressPtr = std::shared_ptr<PartyPlayerQuizProgress>;

// The live state of one party round: the question up, the player's answers, every player's
// running score and in-round rank, and the round's state, announced through stateChanged. The
// opponents reveal their recorded answer the moment a question is set up; the question completes
// when the player's answer comes in. Serves one round and is never reset.
class PartyQuizPlaythrough : public Object, public ITrackedPartyPlaythrough {
public:
    static constexpr std::string_view PRE_GAME = "PRE_GAME";
    static constexpr std::string_view ROUND_RESUME = "ROUND_RESUME";
    static constexpr std::string_view QUESTION_PLAYING = "QUESTION_PLAYING";
    static constexpr std::string_view QUESTION_COMPLETE = "QUESTION_COMPLETE";
    static constexpr std::string_view ROUND_COMPLETE = "ROUND_COMPLETE";
    // The time and score of an answer made up for an opponent whose record lacks one.
    static constexpr double MISSING_ANSWER_TIME = 10000;

    // The round starts in PRE_GAME with no question: the player's entry first, then one per
    // opponent of the quiz.
    explicit PartyQuizPlaythrough(PartyQuizPtr quiz);
    ~PartyQuizPlaythrough() override;
    PartyQuizPlaythrough(const PartyQuizPlaythrough&) = delete;
    PartyQuizPlaythrough& operator=(const PartyQuizPlaythrough&) = delete;

    // Sets up the next question, or completes the round after the last.
    void incrementQuestion();
    // Replays the stored answers of a resumed round without announcing states; once, before the
    // first incrementQuestion.
    void populatePreviousAnswers(const MyQuizAnswers& answers);
    // The start-of-round analytics, once the server has accepted the round.
    void doStartTracking(bool usingUnlimitedTicket, bool isFirstRound, bool isRedo);

    // The player's entry.
    const PartyPlayerQuizProgressPtr& getMyProgress() const { return _myProgress; }
    // The entry of that user id, or null.
    PartyPlayerQuizProgressPtr getProgressForPlayer(const std::string& userId) const;
    // The player's in-round rank; -1 until the first question is complete.
    int getMyRank() const;
    // The placing points of the player's rank.
    int getMyPartyPoints() const;
    // The player's round score plus the placing points.
    int getMyFinalScore() const;
    // Whole seconds from the first question to the end of the round (to now while it runs).
    int getDurationSeconds() const;

    const std::string& state() const { return _state; }
    const PartyQuizPtr& quiz() const { return _quiz; }
    // The question set up last; null before the first.
    const PartyQuestionPtr& currentQuestion() const { return _currentQuestion; }
    int getCurrentQuestionIndex() const;
    const MyQuizAnswersPtr& myQuizAnswers() const { return _myQuizAnswers; }
    // The copy of the player's party data taken at construction.
    const MyPartyDataPtr& startingData() const { return _startingData; }
    // A copy of the opponents' entries in the order of the quiz's opponents.
    std::vector<PartyPlayerQuizProgressPtr> opponentProgress() const { return _opponents; }
    // A copy of every entry, lowest score first after each completed question.
    std::vector<PartyPlayerQuizProgressPtr> players() const { return _players; }

    // Each change of state, with the playthrough.
    Signal<PartyQuizPlaythrough&> stateChanged;

    // ITrackedPartyPlaythrough: the questions and the player's answers for the move records.
    std::vector<Question> questions() const override;
    std::vector<Answer> answers() const override;

private:
    void addPlayer(const PartyPlayerQuizAnswersPtr& answers, bool isMe);
    void setupQuestion(int index, const PartyQuestionPtr& question);
    void onAnswered();
    void setState(std::string_view state);

    std::string _state{PRE_GAME};
    PartyQuizPtr _quiz;
    PartyQuestionPtr _currentQuestion;
    int _currentQuestionIndex = -1;
    MyQuizAnswersPtr _myQuizAnswers;
    TimeMs _startTime = 0;
    TimeMs _endTime = 0;
    MyPartyDataPtr _startingData;
    bool _resuming = false;
    PartyPlayerQuizProgressPtr _myProgress;
    std::vector<PartyPlayerQuizProgressPtr> _players;
    std::vector<PartyPlayerQuizProgressPtr> _opponents;
    Lifetime _lifetime;
};

}  // namespace qx

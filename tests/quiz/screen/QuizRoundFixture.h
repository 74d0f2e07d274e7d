/*
 * Builds a quiz screen with a presenter and fake clips for a five-question round, then answers the
 * screen's events the way a running round would. start() prepares the user, quiz and model, puts
 * the screen on the stage, fills in its missing helpers and lastly subscribes to its events. From
 * then on a press leads the screen to dispatch an event, a handler from listen() has the presenter
 * judge the answer, and the screen is handed the new scores. The subscribed events are also logged
 * with their loop time, which count() and timeOf() read. Helpers that touch the screen need
 * start() first.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/native/NativeServiceRegistry.h"
#include "platform/display/Stage.h"
#include "pvp/PvPModel.h"
#include "pvp/PvPStatus.h"
#include "quiz/Quiz.h"
#include "quiz/QuizPresenter.h"
#include "quiz/QuizStateEvent.h"
#include "quiz/RoundData.h"
#include "quiz/screen/AnswerButtonPresenter.h"
#include "quiz/screen/AnswerButtonsHelper.h"
#include "quiz/screen/HighScoreAnimator.h"
#include "quiz/screen/MasteryAnimator.h"
#include "quiz/screen/PowerUpButtonHelper.h"
#include "quiz/screen/ProgressTimer.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/QuizScreenFixture.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "quiz/screen/VipXPPassAnimator.h"
#include "support/FakeDeviceCapabilities.h"
#include "support/FakeGameHost.h"
#include "support/FakeSound.h"

namespace qx::test {

// A quiz screen playing a round of five questions (the right answer of each is the song at 0)
// against "opp", with the round machine's side played by the fixture: it judges a pressed
// answer, shows the release and brings the next question when the screen asks for it, as the
// question states do. Clips are fake players whose positions the test sets.
class QuizRoundFixture : public QuizScreenFixture {
protected:
    struct Options {
        // The opponent created the round and answered each question at 0 after 1000 ms.
        bool opponentPlayed = true;
        // The song the opponent picked on every question (0 is right).
        int opponentPick = 0;
        bool userVip = false;
        bool opponentVip = false;
        // Answers saved before the screen (song position, time in ms), for a resumed round.
        std::vector<std::pair<int, int>> savedAnswers{};
        int bestWeeklyScore = 1000000;
    };

    explicit QuizRoundFixture(const std::string& deviceName = "iphone") : QuizScreenFixture(deviceName) {
        NativeServiceRegistry::Services services;
        services.deviceCapabilities = capabilities;
        NativeServiceRegistry::create(std::move(services));
    }
    // The base class holds the screen, which is null when a test never called start(). The body
    // runs before the members go, so events raised by the cleanup still find the log and the
    // presenter alive.
    ~QuizRoundFixture() override {
        if (screen) screen->cleanup();
        if (screen) screen->releaseQuestionCycle();
    }

    void start() { start(Options{}); }
    void start(const Options& options) {
        auto user = SessionProxy::instance().currentUser();
        user->updateWithObject(Value::object({{"id", "me"}}), false);
        user->setBestWeeklyScore(options.bestWeeklyScore);
        std::vector<Value> questions;
        for (int i = 0; i < 5; ++i) {
            const std::string tag = "q" + std::to_string(i);
            questions.push_back(options.opponentPlayed ? RoundData::question(tag, RoundData::answer(1000, options.opponentPick))
                                                       : RoundData::question(tag));
        }
        auto quiz = std::make_shared<Quiz>(RoundData::round(options.opponentPlayed ? "opp" : "me",
                                                            options.opponentPlayed ? "secondPlayerTurn" : "init",
                                                            questions));
        auto model = std::make_shared<PvPModel>();
        model->opponentId = "opp";
        model->opponentName = "Alexandra";
        model->pvpStatus = std::make_shared<PvPStatus>();
        Value status = Value::object({{"aId", "me"}, {"bId", "opp"}, {"pvpId", "p1"}, {"quiz", quiz->toObject()}});
        // An end date in seconds, one hour ahead of the loop's clock: 5,000,500 ms gives 5000 +
        // 3600 = 8600.
        if (options.opponentVip) status.set("opponentVipEndDate", static_cast<std::int64_t>(loop().epochMs() / 1000) + 3600);
        model->pvpStatus->initWithObject(status);
        host.currentUserVip = options.userVip;
        model->currentQuiz = quiz;
        presenter = std::make_shared<QuizPresenter>(quiz, model, false);
        if (!options.savedAnswers.empty()) {
            Value saved = Value::list();
            // Saved pairs hold position then time while RoundData::answer takes time then
            // position, so {0, 1500} becomes answer(1500, 0).
            for (const auto& [position, time] : options.savedAnswers) saved.push(RoundData::answer(time, position));
            presenter->handleResume(saved);
        }

        screen = std::make_shared<QuizScreen>(model, "Rock Classics", options.opponentVip, false, false);
        stage->addChild(screen);
        // Joining the stage can already have set up parts of the screen, so from here on each
        // helper is made only where it is still null.
        if (!screen->answerButtonsHelper) initializer.init(screen, false);
        screen->presenter = presenter;
        screen->timingConfig = presenter->quizConfig();
        if (!screen->answerButtonPresenter) screen->answerButtonPresenter = std::make_shared<AnswerButtonPresenter>();
        if (!screen->masteryAnimator) screen->masteryAnimator = std::make_shared<MasteryAnimator>(screen, true);
        if (!screen->highScoreAnimator) screen->highScoreAnimator = std::make_shared<HighScoreAnimator>();
        if (!screen->vipXPPassAnimator) screen->vipXPPassAnimator = std::make_shared<VipXPPassAnimator>(screen);
        if (!screen->opponentScoreAnimator && options.opponentPlayed && screen->opponentPanel) {
            screen->opponentScoreAnimator = TextNumberAnimator::create(screen->opponentPanel->score(), 0);
        }
        if (!screen->powerUpButtonHelper && screen->powerUpButton) {
            // The screen owns the helper and the helper gets this callback, so a shared pointer
            // captured here could keep the screen alive in a cycle.
            std::weak_ptr<QuizScreen> weak = screen;
            screen->powerUpButtonHelper = std::make_shared<PowerUpButtonHelper>(screen->powerUpButton, [weak](Event&) {
                if (auto s = weak.lock())
                    s->dispatchEvent(std::make_shared<QuizStateEvent>(QuizStateEvent::QUIZ_POWERUP_ATTEMPTED));
            });
        }
        // As the loading view and the entrance leave them.
        screen->answerButtons->setVisible(true);
        screen->progressBarIndicator->setVisible(true);

        // Loaded in question order, which clip(i) relies on to find a question's player by its
        // place in clips->made.
        for (const auto& question : presenter->quizModel()->getQuestions()) question->loadSong({});
        // Goes over a copy, so a player added to made while another succeeds cannot invalidate the
        // loop.
        for (const auto& player : std::vector<std::shared_ptr<FakeSound>>(clips->made)) player->succeed();
        listen();
    }

    // The answer song's player of question i.
    std::shared_ptr<FakeSound> clip(int i) const {
        return i >= 0 && i < static_cast<int>(clips->made.size()) ? clips->made[static_cast<std::size_t>(i)] : nullptr;
    }

    // The screen is asked for its question, as the question state does.
    void showQuestion(int index) {
        // The presenter's index moves first, so handlers that run while the question is displayed
        // already see the new one.
        presenter->currentQuestionIndex = index;
        screen->displayQuestion(presenter->getQuestionAt(index), static_cast<unsigned>(index));
    }

    const std::vector<AnswerButtonsHelper::ButtonPtr>& buttons() const {
        return screen->answerButtonsHelper->answerButtons();
    }
    // The button showing the right answer (or, with right false, the first wrong one).
    int buttonOf(bool right) const {
        // The answers share their indices with the buttons, so the position found here can go to
        // press(). With no match it is -1, which must not reach centreOf(), as that indexes
        // unchecked.
        const auto& answers = screen->answerButtonsHelper->answers();
        for (std::size_t i = 0; i < answers.size(); ++i)
            if (answers[i]->isCorrect == right) return static_cast<int>(i);
        return -1;
    }
    Point centreOf(int button) const {
        const Rectangle r = buttons()[static_cast<std::size_t>(button)]->getBounds(stage.get());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void press(int button) { stage->pointerDown(centreOf(button)); }
    void release(int button) { stage->pointerUp(centreOf(button)); }

    int count(const std::string& type) const {
        int n = 0;
        // Only types subscribed in listen() are in the log; another type counts as 0 even if the
        // screen dispatched it.
        for (const auto& e : events) n += e.second == type;
        return n;
    }
    // The loop time (ms) of the first event of that type after from, or -1.
    double timeOf(const std::string& type, double from = 0) const {
        // The log is in dispatch order, so the first match is the earliest. An event at exactly
        // from counts too, since the comparison is >=.
        for (const auto& e : events)
            if (e.second == type && e.first >= from) return e.first;
        return -1;
    }
    int played(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds.played) n += s == sound;
        return n;
    }
    double now() { return static_cast<double>(loop().now()); }

    QuizPresenterPtr presenter;
    std::shared_ptr<FakeDeviceCapabilities> capabilities = std::make_shared<FakeDeviceCapabilities>();
    FakeGameHost host;
    std::shared_ptr<FakeSongPlayerManager> clips = std::make_shared<FakeSongPlayerManager>();
    // (loop time, event type) of what the screen dispatched.
    std::vector<std::pair<double, std::string>> events;
    std::vector<int> masteryNotes;
    // The next question follows "quizAnswerDisplayComplete", as the long-answer end state does.
    bool autoNext = true;

private:
    void listen() {
        // Wraps each handler so the event is logged before the handler runs, and keeps the
        // connection in _listeners. type is held as a bare pointer, so it has to be a constant
        // that outlives the connection.
        auto on = [this](const char* type, auto fn) {
            _listeners.push_back(screen->addEventListener(type, [this, type, fn](Event& e) {
                events.emplace_back(now(), type);
                fn(e);
            }));
        };
        on(QuizStateEvent::QUIZ_SONG_PLAY_STARTED, [this](Event&) { _songStart = now(); });
        on(QuizStateEvent::QUIZ_ANSWER_LONG_CLICK_START, [this](Event& e) {
            auto answer = QuizStateEvent::dataOf(e).as<Answer>();
            // An event without an Answer stays in the log but is not judged.
            if (!answer) return;
            // Time since the song started, less 300 ms: started at 2000 and raised at 3500 gives
            // 1200. It is set before the presenter takes the answer.
            answer->setTime(now() - _songStart - 300);
            if (presenter->hasOpponentPlayed()) screen->showOpponentAnswer(false);
            presenter->answerQuestion(*answer);
            screen->displayFirstQuestionResults(static_cast<unsigned>(presenter->correctStreak),
                                                static_cast<unsigned>(presenter->currentScore),
                                                static_cast<unsigned>(presenter->currentOpponentScore));
        });
        on(QuizStateEvent::QUIZ_ANSWER_LONG_CLICK_END, [this](Event&) {
            screen->displaySecondQuestionResults(static_cast<unsigned>(presenter->correctStreak),
                                                 static_cast<unsigned>(presenter->currentScore),
                                                 static_cast<unsigned>(presenter->currentOpponentScore));
        });
        on(QuizStateEvent::QUIZ_USER_MASTERY_INCREASED,
           [this](Event& e) { masteryNotes.push_back(static_cast<int>(QuizStateEvent::dataOf(e).toInt())); });
        on(QuizStateEvent::QUIZ_ANSWER_DISPLAY_COMPLETE, [this](Event&) {
            // Index 4 is the last of the five: after question 3 this shows 4, and after 4 nothing
            // follows. showQuestion() runs inside the event's dispatch.
            if (autoNext && presenter->currentQuestionIndex < 4) showQuestion(presenter->currentQuestionIndex + 1);
        });
        // Nothing to do here, but subscribing puts the attempt in the log.
        on(QuizStateEvent::QUIZ_POWERUP_ATTEMPTED, [](Event&) {});
    }

    double _songStart = 0;
    // Declared last and so destroyed first, which disconnects the handlers, each capturing this,
    // before the log and the presenter go.
    std::vector<ScopedConnection> _listeners;
};

}  // namespace qx::test

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "core/value/ClassName.h"
#include "platform/Loop.h"
#include "platform/display/Stage.h"
#include "platform/audio/AudioTestClips.h"
#include "pvp/PvPModel.h"
#include "pvp/PvPStatus.h"
#include "support/RecordingScreen.h"
#include "quiz/Quiz.h"
#include "quiz/QuizMachine.h"
#include "quiz/QuizPresenter.h"
#include "quiz/QuizRetrievingStatus.h"
#include "quiz/QuizStateEvent.h"
#include "quiz/SongPlayerManager.h"
#include "quiz/screen/AnswerButtonsHelper.h"
#include "quiz/screen/QuizScreen.h"
#include "support/LoopbackHttpServer.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {

// Stands in for the challenge flow around one round: it builds the round, its presenter and
// machine, has the screen manager show the quiz screen, makes the preparation calls in the
// flow's order, hands the screen to the machine and plays the round by taps on the stage; or it
// follows a round that a game flow started. The clips come from the loopback server; the result screen is shown through the screen
// manager (a test registers its "ResultScreen" stand-in), which the driver watches for it.
class QuizFlowDriver {
public:
    struct Round {
        // The opponent created the round and answered every question right after opponentTimeMs.
        bool opponentPlayed = true;
        int opponentTimeMs = 1500;
        std::string opponentId = "opp";
        std::string playlistName = "Rock Classics";
    };

    QuizFlowDriver(ScreenManager& screens, LoopbackHttpServer& server);
    // A driver for rounds whose data and clips come from elsewhere (a local game server).
    explicit QuizFlowDriver(ScreenManager& screens);
    ~QuizFlowDriver();
    QuizFlowDriver(const QuizFlowDriver&) = delete;
    QuizFlowDriver& operator=(const QuizFlowDriver&) = delete;

    // The server's object of that round ("quiz"), its clips on the loopback server.
    Value roundData(const Round& round);
    // Prepares the round and shows its screen; the clips start loading at once.
    void start(const Round& round);
    // The same with the round data a server sent (its "quiz" object).
    void start(const Round& round, const Value& quizData);
    // Watches a round that a game flow built and started (its machine, presenter and screen);
    // the flow keeps the machine.
    void follow(const std::shared_ptr<QuizMachine>& flowMachine);
    // Serves the clips until all five are in (the machine reaches its countdown); false on timeout.
    bool loadClips();
    // Moves the virtual clock on in frames until condition holds; false after maxMs.
    static bool advanceUntil(const std::function<bool()>& condition, double maxMs);
    // A touch on answer button index, held for holdMs.
    void tapAnswer(int index, double holdMs);
    // The button that holds the right answer, or the opponent's pick.
    int rightButton() const;
    // Plays the whole round from the countdown or from its first question on screen: the right
    // answer on every question when right, else a wrong one, each held holdMs; true once the
    // result screen is shown.
    bool playRound(const std::function<bool(int question)>& answerRight, double holdMs = 200);

    PvPModelPtr model;
    QuizPresenterPtr presenter;
    std::shared_ptr<QuizMachine> machine;
    QuizScreenPtr screen;
    // What the flow heard from the machine and the screen, in order ("setup:true", "answered",
    // "finished", "leave:<way>", "resultScreen").
    std::vector<std::string> heard;
    // The questions displayed, by index, in order.
    std::vector<int> displayed;
    // The app's clock when each of them started its clip ("quizSongPlayStarted"), in order.
    std::vector<TimeMs> playStarts;
    // The result screen shown, once shown.
    std::shared_ptr<DisplayObjectContainer> resultScreen;
    // Posts the round's answers once the round is finished; the machine goes on when it calls
    // accepted. None: the answers count as accepted at once.
    std::function<void(const std::function<void()>& accepted)> postResult;

private:
    void listen();
    void onPlayStarted() {
        displayed.push_back(screen->currentQuestionIndex);
        playStarts.push_back(Loop::current().now());
    }

    // Whether the driver built the machine (and ends it).
    bool _ownsMachine = false;
    std::vector<ScopedConnection> _heard;

    ScreenManager& _screens;
    LoopbackHttpServer* _server = nullptr;
    ScopedConnection _displayed;
    ScopedConnection _screenChanged;
};

// --- The flow

inline QuizFlowDriver::QuizFlowDriver(ScreenManager& screens, LoopbackHttpServer& server) : QuizFlowDriver(screens) {
    _server = &server;
    server.respond("clip.m4a", LoopbackHttpServer::Response::ok(fixtureBytes("clip.m4a")));
    server.respond("clip.mp3", LoopbackHttpServer::Response::ok(fixtureBytes("clip.mp3")));
}

inline QuizFlowDriver::QuizFlowDriver(ScreenManager& screens) : _screens(screens) {
    // The round opens its result screen through the screen manager.
    _screenChanged = _screens.onCurrentScreenHasChanged().add([this] {
        auto shown = _screens.getCurrentScreen();
        auto current = std::dynamic_pointer_cast<DisplayObjectContainer>(shown);
        if (!current || resultScreen == current) return;
        // The stand-in, or the real screen where no stand-in replaces it.
        auto standIn = std::dynamic_pointer_cast<RecordingScreen>(shown);
        if (standIn ? standIn->className != "ResultScreen" : !ClassName::implements(*shown, "ResultScreen"))
            return;
        heard.push_back("resultScreen");
        resultScreen = current;
    });
}

inline QuizFlowDriver::~QuizFlowDriver() {
    _displayed.disconnect();
    _screenChanged.disconnect();
    _heard.clear();
    if (machine && _ownsMachine) machine->destroy();
}

inline Value QuizFlowDriver::roundData(const Round& round) {
    Value questions = Value::list();
    for (int q = 0; q < 5; ++q) {
        Value songs = Value::list();
        for (int s = 0; s < 4; ++s) {
            const std::string tag = "q" + std::to_string(q) + "-" + std::to_string(s);
            Value urls = Value::object();
            int variant = 0;
            for (const char* key : SongPlayerManager::M4A_KEYS)
                urls.set(key, _server->url("clip.m4a") + "?" + tag + "-" + std::to_string(variant++));
            songs.push(Value::object({{"artist", "Artist " + tag},
                                      {"title", "Title " + tag},
                                      {"id", tag},
                                      {"songUrls", urls},
                                      {"songUrl", _server->url("clip.mp3") + "?" + tag},
                                      {"m4aUrl", _server->url("clip.m4a") + "?" + tag}}));
        }
        Value question = Value::object({{"type", q % 2 ? "Song" : "Artist"}, {"answerIndex", 0}, {"songs", songs}});
        if (round.opponentPlayed)
            question.set("firstUserAnswer", Value::object({{"answerTime", round.opponentTimeMs}, {"answerIndex", 0}}));
        questions.push(question);
    }
    return Value::object({{"createdAt", 1500000000},
                          {"createdBy", round.opponentPlayed ? round.opponentId : std::string("me")},
                          {"currentState", round.opponentPlayed ? "secondPlayerTurn" : "init"},
                          {"genreId", "42"},
                          {"genreName", round.playlistName},
                          {"userLevel", 1200},
                          {"questions", questions}});
}

inline void QuizFlowDriver::start(const Round& round) { start(round, roundData(round)); }

inline void QuizFlowDriver::start(const Round& round, const Value& quizData) {
    auto quiz = std::make_shared<Quiz>(quizData);
    model = std::make_shared<PvPModel>();
    model->opponentId = round.opponentId;
    model->opponentName = "Alexandra";
    model->pvpStatus = std::make_shared<PvPStatus>();
    model->pvpStatus->initWithObject(Value::object(
        {{"aId", "me"}, {"bId", round.opponentId}, {"pvpId", "p1"}, {"opponentName", "Alexandra"}, {"quiz", quiz->toObject()}}));
    model->currentQuiz = quiz;
    presenter = std::make_shared<QuizPresenter>(quiz, model, false);
    machine = std::make_shared<QuizMachine>(presenter);
    _ownsMachine = true;
    listen();
    machine->quizFinished.add([this] {
        if (!postResult) {
            // The server accepts the answers at once.
            machine->completeQuizFinish();
            return;
        }
        postResult([this] {
            if (machine) machine->completeQuizFinish();
        });
    });

    // Preparation, in the challenge flow's order.
    auto shown = _screens.showQuizLoadingScreen(Value(std::static_pointer_cast<Object>(model)), round.playlistName,
                                                presenter->isOpponentVIP(), !round.opponentPlayed, false);
    screen = std::dynamic_pointer_cast<QuizScreen>(shown);
    if (!screen) return;
    screen->setPresenter(presenter, QuizRetrievingStatus::REGULAR_QUIZ_FOUND);
    screen->updatePvpData(presenter->opponentName().value_or(""), quiz->getPlaylistName(),
                          presenter->opponentFacebookId().value_or(""), presenter->opponentId().value_or(""));
    screen->updateMasteryLevel(screen->opponentMastery(), screen->userMastery());
    screen->updateFlag("");
    screen->updateLoadingScreenQuizData(std::nullopt, presenter->isOpponentVIP(), presenter->isOpponentOnline());
    // Start of play.
    screen->setPresenter(presenter, QuizRetrievingStatus::QUIZ_ALREADY_LOADED);
    _displayed = screen->addEventListener(QuizStateEvent::QUIZ_SONG_PLAY_STARTED,
                                          [this] { onPlayStarted(); });
    machine->view = screen;
    machine->activate();
}

inline void QuizFlowDriver::listen() {
    _heard.emplace_back(
        machine->quizSetupComplete.add([this](bool ok) { heard.push_back(ok ? "setup:true" : "setup:false"); }));
    _heard.emplace_back(machine->questionAnswered.add([this] { heard.push_back("answered"); }));
    _heard.emplace_back(machine->quizFinished.add([this] { heard.push_back("finished"); }));
    _heard.emplace_back(
        machine->leaveQuizResults.add([this](const std::string& way) { heard.push_back("leave:" + way); }));
}

inline void QuizFlowDriver::follow(const std::shared_ptr<QuizMachine>& flowMachine) {
    machine = flowMachine;
    _ownsMachine = false;
    if (!machine) return;
    presenter = machine->getPresenter();
    model = presenter ? presenter->pvpModel() : nullptr;
    screen = std::dynamic_pointer_cast<QuizScreen>(machine->view);
    listen();
    if (screen)
        _displayed = screen->addEventListener(QuizStateEvent::QUIZ_SONG_PLAY_STARTED,
                                              [this] { onPlayStarted(); });
}

inline bool QuizFlowDriver::advanceUntil(const std::function<bool()>& condition, double maxMs) {
    constexpr double FRAME_MS = 1000.0 / 60;
    for (double waited = 0; waited <= maxMs; waited += FRAME_MS) {
        if (condition()) return true;
        Loop::current().advance(static_cast<TimeMs>(FRAME_MS));
    }
    return condition();
}

inline bool QuizFlowDriver::loadClips() {
    return LoopbackHttpServer::processEventsUntil(
        [this] {
            if (!machine || !machine->currentState()) return false;
            const std::string state = machine->currentState()->getStateName();
            return state != "QuizStateInit" && state != "QuizStatePreload" && state != "QuizStateSetup";
        },
        60000);
}

inline void QuizFlowDriver::tapAnswer(int index, double holdMs) {
    if (!screen || !screen->answerButtonsHelper) return;
    const auto& buttons = screen->answerButtonsHelper->answerButtons();
    if (index < 0 || static_cast<std::size_t>(index) >= buttons.size()) return;
    auto stage = UIUtils::stage();
    if (!stage) return;
    const Rectangle bounds = buttons[static_cast<std::size_t>(index)]->getBounds(stage.get());
    const Point centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    stage->pointerDown(centre);
    Loop::current().advance(static_cast<TimeMs>(holdMs));
    stage->pointerUp(centre);
}

inline int QuizFlowDriver::rightButton() const {
    if (!screen || !screen->answerButtonsHelper) return -1;
    const auto& answers = screen->answerButtonsHelper->answers();
    for (std::size_t i = 0; i < answers.size(); ++i)
        if (answers[i] && answers[i]->isCorrect) return static_cast<int>(i);
    return -1;
}

inline bool QuizFlowDriver::playRound(const std::function<bool(int question)>& answerRight, double holdMs) {
    for (int q = 0; q < 5; ++q) {
        // The first question may show already.
        const auto shownBefore = q == 0 ? 0 : displayed.size();
        if (!advanceUntil([&] { return displayed.size() > shownBefore || resultScreen; }, 15000)) return false;
        // The buttons come to rest by half a second after the question shows.
        Loop::current().advance(600);
        const int right = rightButton();
        if (right < 0) return false;
        tapAnswer(answerRight(q) ? right : (right + 1) % 4, holdMs);
    }
    return advanceUntil([this] { return resultScreen != nullptr; }, 15000);
}

}  // namespace qx::test

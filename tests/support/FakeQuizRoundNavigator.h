#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Json.h"
#include "platform/display/Sprite.h"
#include "quiz/IQuizRoundNavigator.h"
#include "support/FakeScreenManager.h"

namespace qx::test {

// A result screen or mastery race screen stand-in: it records what it was shown with and is
// made the current screen, where a test dispatches its events.
class RecordingRoundScreen : public Sprite {
public:
    std::string shownWith;
};

// Records the round's screens as "resultScreen:<highScore>/<filterChat>/<firstChallenge>/
// <resumed>", "masterRace" and "buyPowerUps", makes the result and race stand-ins current on
// the given screen manager, and hands out one power-up popup future per call. Installed while
// it lives.
class FakeQuizRoundNavigator : public IQuizRoundNavigator {
public:
    explicit FakeQuizRoundNavigator(FakeScreenManager& screens) : _screens(screens) { IQuizRoundNavigator::install(this); }
    ~FakeQuizRoundNavigator() override {
        if (IQuizRoundNavigator::installed() == this) IQuizRoundNavigator::install(nullptr);
    }
    FakeQuizRoundNavigator(const FakeQuizRoundNavigator&) = delete;
    FakeQuizRoundNavigator& operator=(const FakeQuizRoundNavigator&) = delete;

    void showResultScreen(const QuizPresenterPtr& presenter, const Value& newHighScoreData, bool filterChat,
                          bool isFirstChallenge, bool isResumed) override {
        lastPresenter = presenter;
        resultScreen = std::make_shared<RecordingRoundScreen>();
        resultScreen->shownWith = Json::stringify(newHighScoreData) + "/" + (filterChat ? "1" : "0") + "/" +
                                  (isFirstChallenge ? "1" : "0") + "/" + (isResumed ? "1" : "0");
        calls.push_back("resultScreen:" + resultScreen->shownWith);
        _screens.currentScreen = resultScreen;
    }
    void showMasterRace(const QuizPresenterPtr& presenter, const FuturePtr& quizFinishFuture) override {
        lastPresenter = presenter;
        raceFuture = quizFinishFuture;
        masteryRaceScreen = std::make_shared<RecordingRoundScreen>();
        calls.push_back("masterRace");
        _screens.currentScreen = masteryRaceScreen;
    }
    FuturePtr showBuyPowerUpsPopUp() override {
        calls.push_back("buyPowerUps");
        powerUpPopup = std::make_shared<TriggerFuture>();
        return powerUpPopup;
    }

    std::vector<std::string> calls;
    QuizPresenterPtr lastPresenter;
    FuturePtr raceFuture;
    std::shared_ptr<RecordingRoundScreen> resultScreen;
    std::shared_ptr<RecordingRoundScreen> masteryRaceScreen;
    TriggerFuturePtr powerUpPopup;

private:
    FakeScreenManager& _screens;
};

}  // namespace qx::test

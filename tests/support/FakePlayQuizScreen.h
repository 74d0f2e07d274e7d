#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/display/Sprite.h"
#include "playlists/MasteryItem.h"
#include "quiz/Answer.h"
#include "quiz/IPlayQuizScreen.h"
#include "quiz/QuizStateEvent.h"
#include "support/ClassNameStandIns.h"

namespace qx::test {

// A play screen that records every operation as "name:arguments" and dispatches the screen's
// events on request. A script entry for an operation's name runs after the call is recorded,
// so a test can answer displayQuestion with the clip start, say. Make it with std::make_shared.
// A sprite, so that the screen manager can show it (see PlayQuizScreenStandIn).
class FakePlayQuizScreen : public Sprite, public IPlayQuizScreen {
public:
    ~FakePlayQuizScreen() override;
    using EventDispatcher::addEventListener;
    using EventDispatcher::dispatchEvent;
    using EventDispatcher::hasEventListener;
    EventDispatcher& quizEvents() override { return *this; }

    std::vector<std::string> calls;
    // Run after the call of that name is recorded.
    std::map<std::string, std::function<void()>> script;
    TriggerFuturePtr loaderVisible = std::make_shared<TriggerFuture>();
    // The last question shown.
    QuestionPtr question;

    // --- The screen's events

    void begin() { dispatchEvent(QuizStateEvent::QUIZ_BEGIN_EVENT); }
    void songPlayStarted() { send(QuizStateEvent::QUIZ_SONG_PLAY_STARTED); }
    // Touch-down on the button of that position (right when it is the question's answer); the
    // answer is kept for the release.
    std::shared_ptr<Answer> press(int position) {
        const bool right = question && question->getAnswerPosition() == position;
        held = std::make_shared<Answer>("answer " + std::to_string(position), right, false, position, false);
        send(QuizStateEvent::QUIZ_ANSWER_LONG_CLICK_START, Value(held));
        return held;
    }
    void release() { send(QuizStateEvent::QUIZ_ANSWER_LONG_CLICK_END, Value(held)); }
    void masteryIncreased(int notes) { send(QuizStateEvent::QUIZ_USER_MASTERY_INCREASED, notes); }
    void displayComplete() { send(QuizStateEvent::QUIZ_ANSWER_DISPLAY_COMPLETE); }
    void powerUpAttempted() { send(QuizStateEvent::QUIZ_POWERUP_ATTEMPTED); }
    void send(const std::string& type, Value data = {}) {
        dispatchEvent(std::make_shared<QuizStateEvent>(type, std::move(data)));
    }
    // Plays one whole answer: clip start, press, release, display complete.
    void answer(int position) {
        songPlayStarted();
        press(position);
        release();
        displayComplete();
    }
    // The recorded calls whose name is that one.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c.rfind(name, 0) == 0 && (c.size() == name.size() || c[name.size()] == ':');
        return n;
    }

    std::shared_ptr<Answer> held;

    // --- IPlayQuizScreen

    void updateLoadingProgress(int loadedCount, double fraction) override {
        record("updateLoadingProgress", std::to_string(loadedCount) + "/" + std::to_string(fraction).substr(0, 4));
    }
    FuturePtr onLoaderVisible() override {
        record("onLoaderVisible");
        return loaderVisible;
    }
    void displayQuizDataLoader() override { record("displayQuizDataLoader"); }
    void displaySongsLoader() override { record("displaySongsLoader"); }
    void updateDownloadingProgress(const std::vector<int>& percents) override {
        std::string text;
        for (int p : percents) text += (text.empty() ? "" : ",") + std::to_string(p);
        record("updateDownloadingProgress", text);
    }
    void updatePvpData(const std::string& opponentName, const std::string& playlistName, const std::string& opponentFbId,
                       const std::string& opponentId) override {
        record("updatePvpData", opponentName + "/" + playlistName + "/" + opponentFbId + "/" + opponentId);
    }
    void onQuizReady() override { record("onQuizReady"); }
    void displayQuestion(const QuestionPtr& q, unsigned index) override {
        question = q;
        record("displayQuestion", std::to_string(index));
    }
    void showOpponentAnswer(bool isAnimated = true) override {
        record("showOpponentAnswer", isAnimated ? "animated" : "still");
    }
    void displayFirstQuestionResults(unsigned streak, unsigned score, unsigned opponentScore) override {
        record("displayFirstQuestionResults",
               std::to_string(streak) + "/" + std::to_string(score) + "/" + std::to_string(opponentScore));
    }
    void displaySecondQuestionResults(unsigned streak, unsigned score, unsigned opponentScore) override {
        record("displaySecondQuestionResults",
               std::to_string(streak) + "/" + std::to_string(score) + "/" + std::to_string(opponentScore));
    }
    void usePowerUp() override { record("usePowerUp"); }
    void setPresenter(const QuizPresenterPtr&, QuizRetrievingStatus status) override {
        record("setPresenter", std::to_string(static_cast<int>(status)));
    }
    void showLocation(const std::string& userLocation, const std::string& opponentLocation) override {
        record("showLocation", userLocation + "/" + opponentLocation);
    }
    void updateMasteryLevel(const MasteryItem& opponent, const MasteryItem& user) override {
        record("updateMasteryLevel", std::to_string(opponent.getLevel()) + "/" + std::to_string(user.getLevel()));
    }
    void updateFlag(const std::string& flagName) override { record("updateFlag", flagName); }
    void updateLoadingScreenQuizData(const std::optional<std::string>& message, bool isOpponentVip,
                                     bool isOpponentOnline) override {
        record("updateLoadingScreenQuizData", message.value_or("") + "/" + (isOpponentVip ? "vip" : "-") + "/" +
                                                  (isOpponentOnline ? "online" : "-"));
    }
    void cleanup() override { record("cleanup"); }

private:
    void record(const std::string& name, const std::string& args = {}) {
        calls.push_back(args.empty() ? name : name + ":" + args);
        auto it = script.find(name);
        if (it != script.end() && it->second) it->second();
    }
};

// Registers FakePlayQuizScreen as "QuizScreen" for the time it lives, so the screen manager's
// quiz loading entry builds one; keeps every screen built, with the entry's arguments.
class PlayQuizScreenStandIn {
public:
    PlayQuizScreenStandIn() {
        standIns.addWithArguments<FakePlayQuizScreen>("QuizScreen", "standIn", [this](const std::vector<Value>& args) {
            auto screen = std::make_shared<FakePlayQuizScreen>();
            built.push_back(screen);
            arguments.push_back(args);
            return std::static_pointer_cast<Object>(screen);
        });
    }
    PlayQuizScreenStandIn(const PlayQuizScreenStandIn&) = delete;
    PlayQuizScreenStandIn& operator=(const PlayQuizScreenStandIn&) = delete;

    // The last screen built; null before any.
    std::shared_ptr<FakePlayQuizScreen> last() const { return built.empty() ? nullptr : built.back(); }

    std::vector<std::shared_ptr<FakePlayQuizScreen>> built;
    std::vector<std::vector<Value>> arguments;

private:
    ClassNameStandIns standIns;
};

}  // namespace qx::test

/*
 * Stands in for the quiz controller by logging operations as text and answering from public
 * fields. Most overrides just append to calls; pausing, resuming, cancelling and selecting a
 * playlist also change the fields that later queries or the test read. The signals are handed out
 * by reference, so a test dispatches on the same objects the listeners joined. Pause and resume
 * are the operations that dispatch by themselves.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Json.h"
#include "platform/Signal.h"
#include "core/value/Value.h"
#include "app/config/PropertiesOfGlobalInterestToBeUsedSparingly.h"
#include "opponents/FacebookFriend.h"
#include "server/IQuizController.h"

namespace qx::test {

// Records each call as "QuizController.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeQuizController : public IQuizController {
    // Backs calls when no shared log is given, and stays empty otherwise.
    std::vector<std::string> _own;

public:
    // A shared log is held by reference, so it must outlive this object. Sharing one log between
    // fakes keeps the order of calls across them.
    explicit FakeQuizController(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IQuizController::install(this); }
    ~FakeQuizController() override;
    // A copied calls reference would still point at the source's log, so copying is ruled out.
    FakeQuizController(const FakeQuizController&) = delete;
    FakeQuizController& operator=(const FakeQuizController&) = delete;

    std::vector<std::string>& calls;
    bool isActive() const override {
        return active;
    }
    void playChallengeWithUserId(const std::string& userId) override {
        calls.push_back("QuizController.playChallengeWithUserId:" + userId);
    }
    void playChallengeWithPvpId(const std::string& pvpId) override {
        calls.push_back("QuizController.playChallengeWithPvpId:" + pvpId);
    }
    void playChallengeWithSuggestedFacebookFriend(const std::shared_ptr<FacebookFriend>& facebookFriend) override {
        // The log text carries no id for this start, so the friend itself is kept here, a null one
        // included.
        suggestedFriends.push_back(facebookFriend);
        calls.push_back("QuizController.playChallengeWithSuggestedFacebookFriend");
    }
    void playChallengeWithUserName(const std::string& userName) override {
        calls.push_back("QuizController.playChallengeWithUserName:" + userName);
    }
    void playChallengeWithEmail(const std::string& email) override {
        calls.push_back("QuizController.playChallengeWithEmail:" + email);
    }
    void playChallengeWithFacebookFriend(const std::shared_ptr<FacebookFriend>& facebookFriend) override {
        // A null friend is logged with nothing after the colon instead of being dereferenced.
        calls.push_back("QuizController.playChallengeWithFacebookFriend:" +
                        (facebookFriend ? facebookFriend->getFacebookId() : std::string()));
    }
    void playChallengeFromProfile(const std::string& opponentId, const Value& bestPlaylists) override {
        calls.push_back("QuizController.playChallengeFromProfile:" + opponentId + "/" + Json::stringify(bestPlaylists));
    }
    int getPendingChallengeNumber() const override {
        return pendingChallenges;
    }
    void setRemainingGamesUserCanCreate(int value) override {
        calls.push_back("QuizController.setRemainingGamesUserCanCreate:" + std::to_string(value));
    }
    void clear() override { calls.push_back("QuizController.clear"); }
    void closeInterstitial(bool) override {
        // The flag passed in isn't logged, so a test can't tell the two kinds of close apart here.
        calls.push_back("QuizController.closeInterstitial");
        if (onCloseInterstitial) onCloseInterstitial();
    }
    // Run at each closeInterstitial, after it is recorded.
    std::function<void()> onCloseInterstitial;
    bool userOwnPlaylist(const std::string& playlistId) const override {
        return std::find(ownedPlaylists.begin(), ownedPlaylists.end(), playlistId) != ownedPlaylists.end();
    }
    void cancelQuiz() override {
        // Cancelling ends the active state without dispatching quizFinished or lifting a pause; a
        // test that needs those does them itself.
        active = false;
        calls.push_back("QuizController.cancelQuiz");
    }
    PropertiesOfGlobalInterestToBeUsedSparingly& propertiesOfGlobalInterestToBeUsedSparingly() override {
        return properties;
    }
    Signal<bool, bool>& pausedGame() override { return paused; }
    void pauseGame(bool fromFocusOut = false) override {
        // Logged before the check below, so repeated calls show up in calls even though they
        // dispatch nothing. pauseGame() followed by pauseGame(true) logs "game" and then "focus",
        // but listeners hear one dispatch, (true, false).
        calls.push_back(std::string("QuizController.pauseGame:") + (fromFocusOut ? "focus" : "game"));
        if (isPaused) return;
        // Set before the dispatch, so a listener that reads isPaused sees the new state and one
        // that pauses again doesn't start a second dispatch.
        isPaused = true;
        paused.dispatch(true, fromFocusOut);
    }
    void resumeGame(bool fromFocusIn = false) override {
        calls.push_back(std::string("QuizController.resumeGame:") + (fromFocusIn ? "focus" : "game"));
        // The source of the pause isn't remembered: a focus-in resume also lifts a pause made by
        // the game. Resuming while not paused is logged and goes no further.
        if (!isPaused) return;
        isPaused = false;
        paused.dispatch(false, fromFocusIn);
    }
    // usePowerUpResult, else a completed future.
    FuturePtr usePowerUp() override {
        calls.push_back("QuizController.usePowerUp");
        // A set future is returned again at every call, so a test that wants a fresh one per use
        // must replace it in between.
        return usePowerUpResult ? usePowerUpResult : Future::completed();
    }
    Signal<>& quizFinished() override { return finished; }
    Signal<StateMachine*, State*, State*>& gameStateChanged() override { return stateChanged; }
    Signal<>& gameMachineFinished() override { return machineFinished; }
    void setSelectedPlaylistId(const std::optional<std::string>& playlistId) override {
        // An absent id is logged as "none", the same text an id of "none" would give;
        // selectedPlaylistId keeps the difference.
        calls.push_back("QuizController.setSelectedPlaylistId:" + playlistId.value_or("none"));
        selectedPlaylistId = playlistId;
    }
    void playPracticeMode(const std::optional<std::string>& playlistId) override {
        // Leaves selectedPlaylistId as it was; the id appears in the log alone.
        calls.push_back("QuizController.playPracticeMode:" + playlistId.value_or("none"));
    }
    void trackFinishLoadingQuiz() override { calls.push_back("QuizController.trackFinishLoadingQuiz"); }

    // The play methods don't raise this, so a test sets it to simulate a running quiz.
    bool active = false;
    bool isPaused = false;
    Signal<bool, bool> paused;
    Signal<> finished;
    Signal<StateMachine*, State*, State*> stateChanged;
    Signal<> machineFinished;
    std::optional<std::string> selectedPlaylistId;
    FuturePtr usePowerUpResult;
    PropertiesOfGlobalInterestToBeUsedSparingly properties;
    int pendingChallenges = 0;
    // The playlists userOwnPlaylist answers true for.
    std::vector<std::string> ownedPlaylists;
    // The friends of the suggested-friend starts, in order.
    std::vector<std::shared_ptr<FacebookFriend>> suggestedFriends;
};

}  // namespace qx::test

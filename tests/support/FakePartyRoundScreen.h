/*
 * Stands in for the screen side of a party round, so that a test can drive the controller without
 * drawing or waiting. The round screen owns one gameplay view and one postgame view and hands them
 * out when the controller sets them up. Data from the controller lands in public fields, while the
 * test pushes input back by dispatching the signals. Steps that return a future either finish at
 * once or wait on a trigger the test holds, which lets it stop the round at the countdown or at
 * the start of the postgame.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "party/logic/IPartyRoundScreen.h"
#include "party/logic/ScoreController.h"
#include "platform/display/Sprite.h"

namespace qx::test {

// The question phase as a record: what the controller asked, the time shown, and answers and
// remove-two taps sent on request.
class FakePartyGameplayView : public IPartyGameplayView {
public:
    ~FakePartyGameplayView() override;
    void setRemoveTwoEnabled(bool enabled) override { removeTwoEnabled = enabled; }
    void setSpeedsterRatio(double ratio) override { speedsterRatio = ratio; }
    Signal<>& onRemoveTwoClicked() override { return removeTwo; }
    Signal<const PartyAnswer&>& onAnswerButtonClicked() override { return answered; }
    // Keeps just the index, so the order and repeats of questions can be checked but not their
    // content.
    FuturePtr showNextQuestion(const PartyQuestionPtr&, int index) override {
        shownQuestions.push_back(index);
        return Future::completed();
    }
    void addMouseHandlers() override { ++mouseHandlers; }
    void updateElapsedTime(double elapsedMs) override { shownTime = elapsedMs; }
    void showRemoveTwo() override { ++removeTwoShown; }
    FuturePtr animateFinish() override { return finishAnimation; }
    FuturePtr hideTurntable() override { return Future::completed(); }

    // An answer stamped with the time shown, as the view stamps it.
    void answer(bool right = true) {
        // The score follows from shownTime, so call updateElapsedTime first: without it the answer
        // is stamped 0 ms. After updateElapsedTime(1500), a right answer carries 1500 and
        // getScoreForTime(1500), a wrong one 1500 and 0.
        answered.dispatch(PartyAnswer(right, shownTime, right ? ScoreController::getScoreForTime(shownTime) : 0));
    }

    bool removeTwoEnabled = false;
    // Stays at -1 until the controller sets a ratio, which keeps a ratio of 0 distinct from no
    // call.
    double speedsterRatio = -1;
    std::vector<int> shownQuestions;
    int mouseHandlers = 0;
    double shownTime = 0;
    int removeTwoShown = 0;
    // Completed on creation, so animateFinish doesn't hold the round up. To test the wait, put a
    // fresh TriggerFuture here before the controller calls animateFinish.
    TriggerFuturePtr finishAnimation = [] {
        auto done = std::make_shared<TriggerFuture>();
        done->complete();
        return done;
    }();
    Signal<> removeTwo;
    Signal<const PartyAnswer&> answered;
};

// The postgame as a record: its first phase completes when the test says so.
class FakePostgameView : public IPostgameView {
public:
    ~FakePostgameView() override;
    FuturePtr startPostgame(const PartyQuizPlaythroughPtr& round) override {
        started = round;
        return startDone;
    }
    FuturePtr finishPostgame() override {
        ++finishCalls;
        return Future::completed();
    }
    Signal<>& onNextClicked() override { return next; }
    Signal<std::string>& onProfileClicked() override { return profile; }

    PartyQuizPlaythroughPtr started;
    // One future serves every startPostgame call: once completed, a later start gets it back
    // already complete unless the test replaces it.
    TriggerFuturePtr startDone = std::make_shared<TriggerFuture>();
    int finishCalls = 0;
    Signal<> next;
    Signal<std::string> profile;
};

// The party round's screen as a record of the controller's calls ("revealPlaylist", ...): the
// reveals complete at once, the countdown when the test completes it.
class FakePartyRoundScreen : public Sprite, public IPartyRoundScreen {
public:
    ~FakePartyRoundScreen() override;
    void setQuizConfig(std::shared_ptr<IQuizTimingConfig> config) override {
        calls.push_back("setQuizConfig");
        timing = std::move(config);
    }
    // The badge id becomes part of the entry: "b1" is recorded as "startPregameLoadingSound:b1",
    // so a comparison needs the whole text.
    void startPregameLoadingSound(const std::string& badgeId) override { calls.push_back("startPregameLoadingSound:" + badgeId); }
    FuturePtr revealPlaylist(const std::shared_ptr<Party>&, const std::shared_ptr<Playlist>&) override {
        calls.push_back("revealPlaylist");
        return Future::completed();
    }
    FuturePtr revealOpponents(const PartyQuizPlaythroughPtr& playthrough) override {
        calls.push_back("revealOpponents");
        bound = playthrough;
        return Future::completed();
    }
    void onSongsLoadingStart() override { calls.push_back("onSongsLoadingStart"); }
    void onSongsLoadingEnd() override { calls.push_back("onSongsLoadingEnd"); }
    // Overwrites the previous percentages and adds nothing to calls, so progress reports don't
    // disturb a check of the call order.
    void updateDownloadingProgress(const std::vector<int>& percentages) override { progress = percentages; }
    bool isActive() const override { return active; }
    FuturePtr showCountdown() override {
        calls.push_back("showCountdown");
        return countdown;
    }
    std::shared_ptr<IPartyGameplayView> setupGameplayView() override {
        calls.push_back("setupGameplayView");
        return gameplay;
    }
    void updatePlayerViews() override { ++playerViewUpdates; }
    void setPaused(bool value) override { paused = value; }
    std::shared_ptr<IPostgameView> setupPostgameView() override {
        calls.push_back("setupPostgameView");
        return postgame;
    }
    Signal<DisplayObjectPtr>& onDestroy() override { return destroyed; }

    std::vector<std::string> calls;
    std::shared_ptr<IQuizTimingConfig> timing;
    PartyQuizPlaythroughPtr bound;
    std::vector<int> progress;
    bool active = true;
    bool paused = false;
    int playerViewUpdates = 0;
    TriggerFuturePtr countdown = std::make_shared<TriggerFuture>();
    // Both views exist from construction, so a test can preset them or listen to their signals
    // before the controller asks for them; repeated setups return the same objects.
    std::shared_ptr<FakePartyGameplayView> gameplay = std::make_shared<FakePartyGameplayView>();
    std::shared_ptr<FakePostgameView> postgame = std::make_shared<FakePostgameView>();
    Signal<DisplayObjectPtr> destroyed;
};

}  // namespace qx::test

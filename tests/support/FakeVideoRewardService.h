#pragma once

#include <optional>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/native/IVideoRewardService.h"
#include "platform/Loop.h"
#include "support/FakeVideoRewardManager.h"

namespace qx::test {

// A rewarded-video service scripted by the test: it keeps the last record, counts preload
// requests, answers the state and progress it is given, and records every play, whose Future
// the test settles (playResult) or which succeeds or fails at once (playOutcome).
class FakeVideoRewardService : public IVideoRewardService {
public:
    ~FakeVideoRewardService() override;
    Value lastRecord;
    // The video network behind the service: scripts fill, outcome, message and a late close.
    std::shared_ptr<FakeVideoRewardManager> manager = std::make_shared<FakeVideoRewardManager>();
    IVideoRewardManager* videoRewardManager() override { return manager.get(); }

    int loadRequests = 0;

    void updateFromServer(const Value& record) override { lastRecord = record; }
    void loadRewardVideo() override { ++loadRequests; }
    bool adShowing = false;
    bool isAdShowing() override { return adShowing; }

    std::string currentState = NOT_INITIALIZED;
    double progress = 0;
    std::string state() const override { return currentState; }
    double waitingProgress() const override { return progress; }
    // Sets the state and dispatches onStateChanged.
    void changeState(const std::string& value) {
        currentState = value;
        onStateChanged().dispatch();
    }

    // The wait on the virtual clock: waitFor puts the service in WAITING_FOR_TIMER for that many
    // seconds; the first read of the seconds left after it ends changes the state to afterWait.
    std::string afterWait = VIDEO_AVAILABLE;
    std::optional<TimeMs> waitEndsAt;
    void waitFor(double seconds) {
        waitEndsAt = Loop::current().now() + static_cast<TimeMs>(seconds * 1000);
        changeState(WAITING_FOR_TIMER);
    }
    int secondsReads = 0;
    double getSecondsLeftBeforeAvailable() override {
        ++secondsReads;
        if (currentState != WAITING_FOR_TIMER || !waitEndsAt) return 0;
        const TimeMs now = Loop::current().now();
        if (now >= *waitEndsAt) {
            waitEndsAt.reset();
            changeState(afterWait);
            return 0;
        }
        return static_cast<double>(*waitEndsAt - now) / 1000.0;
    }

    // How plays end: "pending" (settle playResult), "success" or "failure".
    std::string playOutcome = "pending";
    int plays = 0;
    bool lastShowFirstTimePopup = false;
    std::shared_ptr<TriggerFuture> playResult;
    FuturePtr playVideo(bool showFirstTimePopup) override {
        ++plays;
        lastShowFirstTimePopup = showFirstTimePopup;
        playResult = std::make_shared<TriggerFuture>();
        if (playOutcome == "success") playResult->complete();
        if (playOutcome == "failure") playResult->fail(Value(std::string("VIDEO_FAILED")));
        return playResult;
    }
};

}  // namespace qx::test

#pragma once

#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/native/IVideoRewardManager.h"

namespace qx::test {

// A rewarded-video network scripted by the test: whether a video is loaded, how a play ends
// ("success", "failure" with `message`, or "pending" for the test to settle `playResult`), and
// whether the video stays on screen after a success until the test calls close().
class FakeVideoRewardManager : public IVideoRewardManager {
public:
    ~FakeVideoRewardManager() override;
    bool fill = false;
    std::string outcome = "pending";
    std::string message = "VIDEO_FAILED";
    // A successful video is still on screen when its future succeeds.
    bool closesLate = false;
    bool showing = false;
    bool loading = false;
    int plays = 0;
    int loads = 0;
    std::shared_ptr<TriggerFuture> playResult;

    // A load is refused at once, within the call (as when ads may not load).
    bool refusesAtOnce = false;
    void loadRewardVideo() override {
        ++loads;
        if (refusesAtOnce) loaded(false);
    }

    bool hasFill() override { return fill; }
    bool isLoading() const override { return loading; }
    // A load ends: a ready video, or a failure.
    void loaded(bool success) {
        loading = false;
        fill = success;
        dispatchEvent(std::make_shared<AdEvent>(success ? AdEvent::LOAD_SUCCESS : AdEvent::LOAD_FAILURE));
    }
    bool isAdShowing() override { return showing; }
    FuturePtr playVideo() override {
        ++plays;
        playResult = std::make_shared<TriggerFuture>();
        if (outcome == "success") {
            showing = closesLate;
            playResult->complete();
        } else if (outcome == "failure") {
            playResult->fail(Value(message));
        }
        return playResult;
    }
    // The video leaves the screen.
    void close() {
        showing = false;
        dispatchEvent(std::make_shared<AdEvent>(AdEvent::AD_WAS_CLOSED));
    }
};

}  // namespace qx::test

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "tracking/IPageTracking.h"
#include "ui/generic/AbstractScreen.h"
#include "ui/navigation/IWelcomeLoadingSteps.h"

namespace qx {

// A full-screen login loading sequence: scenes of the SimpleWelcomeLoader art play one after
// the other, each from frame 2 to its last frame with its line of text; later scenes slide in to
// the middle of the canvas, and the last one loops with the patience text under it until the app
// moves on. A change of screen asked meanwhile waits for the end of the scene now playing
// (onCompletedNextSubAnimation).
class SimpleWelcomeBaseLoadingScreen : public AbstractScreen, public IWelcomeLoadingSteps, public IPageTracking {
public:
    static constexpr const char* LINKAGE_NAME = "SimpleWelcomeLoader";
    static constexpr const char* PATIENCE_KEY = "PLEASE_BE_PATIENT_THESE_THINGS_TAKE_TIME";
    // The x to which a later scene slides, and where a finished one goes.
    static constexpr double SCENE_CENTER_X = 320;
    static constexpr double SCENE_LEAVE_X = -100;

    SimpleWelcomeBaseLoadingScreen();
    ~SimpleWelcomeBaseLoadingScreen() override;

    void onCompletedNextSubAnimation(std::function<void()> callback) override;
    void prepareForTransitionIn() override;
    void prepareForTransitionOut() override;

    // The view and the number of steps started (tests, review tools).
    const std::shared_ptr<MovieClip>& view() const { return _screen; }
    std::size_t startedSteps() const { return _index; }
    std::size_t stepCount() const { return _animations.size(); }

protected:
    struct Step {
        std::shared_ptr<MovieClip> animation;
        std::string text;
    };

    void initialize() override;
    // Appends the scene clip of that child name with the translation of textKey.
    void addStep(const std::string& childName, const std::string& textKey);
    // Hides a first-scene clip the sequence does not use.
    void hideScene(const std::string& childName);
    // On tablets, moves the named clips just beyond the right edge of the stage.
    void placeWaitingScenes(const std::vector<std::string>& childNames);
    std::shared_ptr<MovieClip> scene(const std::string& childName) const;

private:
    void centerView();
    void startStep(std::size_t i);
    void runStep(std::size_t i);
    void onFrame();
    void stopWatching();

    std::shared_ptr<MovieClip> _screen;
    std::shared_ptr<TextField> _loadingText;
    std::shared_ptr<MovieClip> _textClip;
    std::shared_ptr<TextField> _extraText;
    std::vector<Step> _animations;
    std::size_t _index = 0;
    TriggerFuturePtr _completedNextSubAnimation;
    std::shared_ptr<MovieClip> _watched;
    bool _watchedIsLast = false;
    ScopedConnection _frameWatch;
    ScopedConnection _orientation;
    bool _left = false;
};

}  // namespace qx

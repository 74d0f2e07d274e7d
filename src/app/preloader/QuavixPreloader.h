#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Event.h"
#include "platform/Lifetime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace qx {

class INativeApplicationBridge;
class Stage;

// The app's first stage and the bottom of the display: waits for a portrait stage, shows the
// splash picture of the screen's size, starts the start-up loader on the next frame and the
// registered second stage (the main module) on the frame after, passing it the latest
// invocation received meanwhile and later ones at once. When the main module's root reports
// "complete", the stage turns white and the preloader announces itself as the intro picture
// ("IntroAdded", then "AnimationCompleted", both bubbling).
//
// The splash is laid out in device pixels; the preloader scales itself so that the screen's
// width fills the stage's width.
class QuavixPreloader : public Sprite {
public:
    // Makes the main module's root display object, or null when it cannot start; the root
    // dispatches "complete" once the game is built and hears invocations as NativeInvokeEvents
    // dispatched on it.
    using SecondStage = std::function<DisplayObjectPtr()>;

    // The events announcing the intro picture.
    static constexpr const char* INTRO_ADDED = "IntroAdded";
    static constexpr const char* ANIMATION_COMPLETED = "AnimationCompleted";
    // The main module's event once it has built the game.
    static constexpr const char* COMPLETE = "complete";

    // A preloader as the bottom child of stage, following application's invocations (none:
    // no invocations); it starts at once when the stage is portrait.
    static std::shared_ptr<QuavixPreloader> create(Stage& stage, std::shared_ptr<INativeApplicationBridge> application);
    // Registers the main module as the second stage (null removes it).
    static void registerSecondStage(SecondStage secondStage);
    // Forgets the second stage (tests).
    static void resetInstance();

    // The splash file for a full screen of width x height device pixels; none for a landscape
    // screen narrower than 1024.
    static std::optional<std::string> splashImagePathFor(int width, int height);

    // True once the main module has reported "complete".
    bool animationIsComplete() const { return _animationIsComplete; }
    // Nothing; the screen manager's intro wrapper calls it before it removes the preloader.
    void prepareForTransitionOut(int animationType);

    // The chosen splash file and the shown picture (none when there is no splash).
    const std::optional<std::string>& splashImagePath() const { return _splashImagePath; }
    const std::shared_ptr<Bitmap>& splashScreen() const { return _splashScreen; }
    // The main module's root once it has started.
    const DisplayObjectPtr& mainModuleRoot() const { return _mainRoot; }
    // Whether the start sequence has begun.
    bool started() const { return _started; }

    explicit QuavixPreloader(std::shared_ptr<INativeApplicationBridge> application);

private:
    void listen(Stage& stage);
    void onStageChange();
    void start();
    void showSplash(const BitmapDataPtr& picture);
    void startNetworkCalls();
    void startMainModule();
    void onInvoke(const EventPtr& event);
    void passOn(const EventPtr& invocation);
    void onMainModuleComplete();

    std::shared_ptr<INativeApplicationBridge> _application;
    int _stageWidth = 0;
    int _stageHeight = 0;
    std::optional<std::string> _splashImagePath;
    std::shared_ptr<Bitmap> _splashScreen;
    DisplayObjectPtr _mainRoot;
    EventPtr _invokeEvent;
    bool _animationIsComplete = false;
    bool _started = false;
    Lifetime _stageListeners;
    Lifetime _lifetime;
};

}  // namespace qx

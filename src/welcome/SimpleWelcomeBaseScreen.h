#pragma once

#include <functional>
#include <memory>
#include <string>

#include <map>
#include <vector>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"
#include "tracking/IPageTracking.h"
#include "ui/generic/AbstractScreen.h"

namespace qx {

class Event;
class INativeText;
class ScreenManager;

// The base of the signed-out screens (welcome, welcome back, password, sign-up): the full-screen
// welcome background with its optional back button, the placement of the screen's view, taps
// that also send a tracking action, the shared navigation steps, an alpha fader, the scroll of
// the screen while an Android input has the focus, keep-awake mode and a periodic redraw on iOS.
class SimpleWelcomeBaseScreen : public AbstractScreen, public IPageTracking {
public:
    static constexpr const char* BACKGROUND_LINKAGE_NAME = "WelcomeBackground";
    // The redraw pixel's period on iOS, ms.
    static constexpr double BLINK_INTERVAL = 1000;
    // The fade time of buttons and texts, ms.
    static constexpr double FADE_TIME = 250;

    ~SimpleWelcomeBaseScreen() override;

    void prepareForTransitionIn() override;
    void prepareForTransitionOut() override;
    std::string getTrackingName() const override { return _pageName; }

    const std::shared_ptr<MovieClip>& background() const { return _background; }
    DisplayObjectPtr backButton() const;

protected:
    SimpleWelcomeBaseScreen() = default;

    void initialize() override;
    // Stores the page name, builds the background and places the view above it.
    void setup(const DisplayObjectPtr& screen, const std::string& pageName);
    void _enableBackButton();
    // Back to the kept welcome screen, else a new one.
    virtual void _onClickBackButton();
    // Makes screen current with a cut, keeping this one in the history.
    void _goToScreen(const DisplayObjectPtr& screen);
    // The same for a screen registered under className.
    void _goToScreen(const std::string& className, const std::vector<Value>& arguments = {});
    // A debounced handler and, on every tap, the page action "click" with trackingName.
    void _addTrackedClickHandler(const std::string& trackingName, const DisplayObjectPtr& target,
                                 std::function<void()> handler);
    // Shows object and moves its alpha to toAlpha over duration ms, frame by frame.
    void _fader(const DisplayObjectPtr& object, double toAlpha, double duration);
    // Freezes the input, moves the screen to y in 0.15 s, then unfreezes it and calls back.
    void _scrollNativeText(const std::shared_ptr<INativeText>& input, double y, std::function<void()> callback);
    ScreenManager* screenManager() const;
    void stopBlink();

    std::string _pageName;
    std::shared_ptr<MovieClip> _background;
    DisplayObjectPtr _view;

private:
    void startBlink();
    void toggleBlinkPixel();

    ScreenManager* _screenManager = nullptr;
    const Event* _trackedTap = nullptr;
    std::shared_ptr<Sprite> _blinkPixel;
    Timer _blink;
    Tween _scroll;
    std::map<const DisplayObject*, ScopedConnection> _fades;
};

}  // namespace qx

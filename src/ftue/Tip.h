#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Timeline.h"

namespace qx {

class CutOverlay;
class DisplayObject;
class ITipScreen;

// One tutorial tip over a live screen: an animated bubble clip, optionally with the rest of the
// stage dimmed around a cut-out that alone stays visible (and, within a touch area, touchable).
// The host screen (an ITipScreen) answers where and what; the tip waits frame by frame until
// the screen is laid out, fades in from 25/60 s and completes with the screen's future for its
// state.
//
//   _tip = std::make_unique<Tip>();
//   _tip->init(screen, "TIP_TEXT_HOME_SCREEN", {}, NAME);
//   _tip->complete()->onSuccess([this] { ... });
//   _tip->show();
class Tip {
public:
    // Where the timeline labels "tipStart" and "cutoutFadeInStart" stand, seconds.
    static constexpr double INITIAL_DELAY = 25.0 / 60;
    // The overlay's fade-in, seconds.
    static constexpr double OVERLAY_FADE_DURATION = 20.0 / 60;
    static constexpr std::uint32_t CUTOUT_COLOR = 0x20A7FC;
    static constexpr double CUTOUT_ALPHA = 0.9;
    // The completion's failures.
    static constexpr const char* FAILED_TO_INITIALIZE = "tip failed to initialize";
    static constexpr const char* BAD_STATE = "tip is in a bad state";

    Tip();
    ~Tip();
    Tip(const Tip&) = delete;
    Tip& operator=(const Tip&) = delete;

    // Prepares the tip over screen for state; a screen that is no ITipScreen leaves it inert
    // (logged): show does nothing and the completion never comes.
    void init(const std::shared_ptr<DisplayObject>& screen, const std::string& tipTextKey,
              const Value& tipTextReplacements, const std::string& state);
    // Succeeds with the screen's completion for the state; fails when the tip cannot be built or
    // drawn. Null for an inert tip.
    FuturePtr complete() const { return _complete; }
    // Shows the tip once it is ready (at once when it is).
    void show();
    // Takes the tip off the screen and tells the screen, once; a removed tip never shows.
    void remove();

    const std::string& state() const { return _state; }
    bool isRemoved() const { return _removed; }
    // The bubble clip; null until built.
    const MovieClipPtr& clip() const { return _clip; }
    // The dimming overlay; null for a tip without cut-out.
    const std::shared_ptr<CutOverlay>& overlay() const { return _overlay; }
    const Timeline& timeline() const { return _timeline; }

private:
    ITipScreen* host() const;
    void onFrame();
    void buildClip();
    bool drawTip();
    void drawCutout();
    void updateLayout();

    std::weak_ptr<DisplayObject> _screen;
    ITipScreen* _tipScreen = nullptr;
    std::string _tipTextKey;
    Value _tipTextReplacements;
    std::string _state;
    MovieClipPtr _clip;
    std::shared_ptr<CutOverlay> _overlay;
    TriggerFuturePtr _tipReady;
    TriggerFuturePtr _cutoutReady;
    FuturePtr _readyToShow;
    TriggerFuturePtr _complete;
    Timeline _timeline;
    bool _clipPending = false;
    bool _cutoutPending = false;
    bool _showRequested = false;
    bool _removed = false;
    ScopedConnection _framePoll;
    ScopedConnection _layoutUpdates;
    Lifetime _life;
};

}  // namespace qx

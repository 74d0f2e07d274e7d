/*
 * Runs one tutorial bubble from preparation to removal. init stores the host screen and builds a
 * paused timeline; the bubble and the cut-out are each built at once if the screen can already
 * place them, otherwise onFrame asks again frame by frame. Both feed _readyToShow, and show hangs
 * the display and the timeline's start on it, so show may come before or after the tip is ready.
 * Calls to the host and completed futures can end or destroy the tip, which is why steps recheck a
 * lifetime guard and _removed before they go on.
 */
#include "ftue/Tip.h"

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "ui/IScreenManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/CutOverlay.h"
#include "ui/navigation/ITipScreen.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {
namespace {

// The clip's text field: the first one met depth first (inside its text animation).
std::shared_ptr<TextField> findTextField(const DisplayObjectContainer& container) {
    // Depth first in child order: a nested container is searched to its bottom before the next
    // sibling is looked at.
    for (int i = 0; i < container.numChildren(); ++i) {
        const DisplayObjectPtr child = container.getChildAt(i);
        if (auto field = std::dynamic_pointer_cast<TextField>(child)) return field;
        if (auto nested = std::dynamic_pointer_cast<DisplayObjectContainer>(child))
            if (auto field = findTextField(*nested)) return field;
    }
    return nullptr;
}

// The frame the bubble's animation stops on: the one labelled "end" if the clip has it, else its
// last frame.
int endFrameOf(const MovieClip& clip) {
    for (const FrameLabel& label : clip.currentLabels())
        if (label.name == "end") return label.frame;
    return clip.totalFrames();
}

}  // namespace

Tip::Tip() = default;

Tip::~Tip() {
    if (_timeline.valid()) _timeline.kill();
}

// _tipScreen is a raw pointer into the object that _screen watches weakly, so it is handed out
// only while that object lives. After remove both are cleared and this gives null.
ITipScreen* Tip::host() const { return _screen.expired() ? nullptr : _tipScreen; }

void Tip::init(const std::shared_ptr<DisplayObject>& screen, const std::string& tipTextKey,
               const Value& tipTextReplacements, const std::string& state) {
    // A null screen also casts to null and takes the same way out, before any future or timeline
    // exists.
    _tipScreen = dynamic_cast<ITipScreen*>(screen.get());
    if (!_tipScreen) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "screen is not ITipScreen");
        return;
    }
    _screen = screen;
    _tipTextKey = tipTextKey;
    _tipTextReplacements = tipTextReplacements;
    _state = state;
    // The futures must exist before buildClip runs below, since it may complete _tipReady or fail
    // _complete while init is still going on.
    _complete = std::make_shared<TriggerFuture>();
    _tipReady = std::make_shared<TriggerFuture>();
    _timeline = Timeline::create({.paused = true, .owner = _life.guard()});
    _timeline.addLabel("tipStart", INITIAL_DELAY);

    const bool withCutout = _tipScreen->shouldShowCutout(_state);
    if (withCutout) {
        _cutoutReady = std::make_shared<TriggerFuture>();
        // With a cut-out the tip is ready through both parts joined; without one, _readyToShow is
        // the clip's future alone.
        _readyToShow = _tipReady->join(_cutoutReady);
        _overlay = std::make_shared<CutOverlay>();
        _overlay->setBlendMode(BlendMode::Layer);
        // Transparent until the timeline's tween raises it: from 25/60 s to 45/60 s, so the
        // dimming is full at 0.75 s.
        _overlay->setAlpha(0);
        _timeline.addLabel("cutoutFadeInStart", INITIAL_DELAY);
        _timeline.insert(Tween::to(_overlay, OVERLAY_FADE_DURATION, {{"alpha", 1}}, {.ease = "linear"}), INITIAL_DELAY);
    } else {
        _readyToShow = _tipReady;
    }

    const Guard alive = _life.guard();
    if (_tipScreen->getTipPositionGlobal(_state))
        buildClip();
    else
        _clipPending = true;
    if (alive.expired()) return;
    if (withCutout && !_removed) {
        if (_tipScreen->getCutoutRectangle(_state))
            drawCutout();
        else
            _cutoutPending = true;
        if (alive.expired()) return;
    }
    // Polling starts only when the screen could not answer yet, and is tied to _life, so it ends
    // with the tip.
    if ((_clipPending || _cutoutPending) && !_removed)
        _framePoll = Loop::current().enterFrame().add([this] { onFrame(); }, _life);
}

void Tip::onFrame() {
    ITipScreen* screen = host();
    if (_removed || !screen) {
        _framePoll.disconnect();
        return;
    }
    // A tip made ready may be shown and completed at once, and its owner then ends it.
    const Guard alive = _life.guard();
    if (_clipPending && screen->getTipPositionGlobal(_state)) {
        // Cleared before the call, so a clip that fails to build is not tried again on the next
        // frame.
        _clipPending = false;
        buildClip();
        if (alive.expired()) return;
    }
    if (_cutoutPending && !_removed && screen->getCutoutRectangle(_state)) {
        _cutoutPending = false;
        drawCutout();
        if (alive.expired()) return;
    }
    if (_removed || (!_clipPending && !_cutoutPending)) _framePoll.disconnect();
}

// Makes the bubble, fills and fits its text, adds its animation to the timeline and links the
// screen's future to _complete. A missing clip class is logged and fails _complete, and _tipReady
// then stays open, so show displays nothing.
void Tip::buildClip() {
    ITipScreen* screen = host();
    if (!screen) return;
    const std::string tipClass = screen->getTipClass(_state);
    ClipLibrary& clips = ClipLibrary::instance();
    MovieClipPtr clip = !tipClass.empty() && clips.has(tipClass) ? clips.create(tipClass) : nullptr;
    if (!clip) {
        Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL, "[Tip] no tip clip \"" + tipClass + "\" for " + _state);
        if (!_complete->isComplete()) _complete->fail(Value(FAILED_TO_INITIALIZE));
        return;
    }
    _clip = clip;
    // Fitted: a longer language's tip takes more lines than the bubble holds.
    if (auto field = findTextField(*_clip))
        if (ITranslationManager* translations = UIUtils::translationManager()) {
            translations->setText(field, _tipTextKey, _tipTextReplacements, true, true, false, true);
            UIUtils::wrapEvenly(*field);
            // Fewer lines than the bubble holds stand in its middle, not along its top.
            UIUtils::verticalCenterTextfield(*field);
        }
    _clip->gotoAndStop(1);
    const double fps = Loop::current().frameRate() > 0 ? Loop::current().frameRate() : 60;
    const int endFrame = endFrameOf(*_clip);
    // Runs from frame 1 at the loop's rate: a clip of 61 frames without an "end" label takes 60 /
    // 60 = 1 s at 60 frames per second.
    _timeline.insert(Tween::to(_clip, (_clip->totalFrames() - 1) / fps, {{"frame", endFrame}}, {.ease = "linear"}),
                     INITIAL_DELAY);

    if (FuturePtr screenDone = screen->getTipCompleted(_state)) {
        // The callback holds the future and not the tip, so the screen's future may finish after
        // the tip is gone.
        const TriggerFuturePtr completion = _complete;
        screenDone->onResult([completion](const Either& result) {
            if (!completion->isComplete()) completion->completeEither(result);
        });
    }
    if (_removed || !drawTip()) return;
    if (Signal<>* layout = screen->tipNeedsUpdateLayout())
        _layoutUpdates = layout->add([this] { updateLayout(); }, _life);
    // Completed last, with the clip placed and the layout signal connected, because a show already
    // requested may run from inside this call.
    _tipReady->complete();
}

// Places and scales the clip by the host's current answer, both on the first build and after each
// layout change. False means that the tip has failed with BAD_STATE and was removed, so the caller
// must not go on to complete _tipReady.
bool Tip::drawTip() {
    ITipScreen* screen = host();
    const std::optional<Point> position = screen ? screen->getTipPositionGlobal(_state) : std::nullopt;
    if (!position) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL,
                            "Tip.drawTip() is expecting a value from a function that can return null");
        if (!_complete->isComplete()) _complete->fail(Value(BAD_STATE));
        remove();
        return false;
    }
    if (!_clip) return true;
    // The position is in stage coordinates; the clip's parent (the overlay or the screens'
    // layer) spans the stage from its origin.
    _clip->setX(position->x);
    _clip->setY(position->y);
    const double scale = screen->getTipScale(_state);
    _clip->setScaleX(scale);
    _clip->setScaleY(scale);
    return true;
}

// Draws the hole and the touch area afresh. It runs again on layout changes, so the ready future
// is completed on the first pass only.
void Tip::drawCutout() {
    ITipScreen* screen = host();
    if (!screen || !_overlay) return;
    const std::optional<Rectangle> touchArea = screen->getMouseEnabledRectangle(_state);
    _overlay->initCutout(screen->getCutoutRectangle(_state), CUTOUT_COLOR, CUTOUT_ALPHA, touchArea, true);
    if (_cutoutReady && !_cutoutReady->isComplete()) _cutoutReady->complete();
}

void Tip::updateLayout() {
    ITipScreen* screen = host();
    if (_removed || !screen) return;
    if (_overlay && screen->shouldShowCutout(_state)) drawCutout();
    drawTip();
}

// One request per tip: an inert tip has no _readyToShow, and a second call finds _showRequested
// set.
void Tip::show() {
    if (!_readyToShow || _showRequested) return;
    _showRequested = true;
    const Guard alive = _life.guard();
    _readyToShow->onSuccess([this, alive] {
        // alive is tested first because this may run long after show, when the members can no
        // longer be read.
        if (alive.expired() || _removed || !host()) return;
        auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
        DisplayObjectPtr shown;
        if (_overlay) {
            // As the overlay's child, the bubble is shown, faded in and removed together with it.
            if (_clip) _overlay->addChild(_clip);
            shown = _overlay;
        } else {
            shown = _clip;
        }
        if (screens) screens->showTipOverlay(shown, _state);
        // Showing the overlay may complete the tip, and its owner then ends it.
        if (alive.expired() || _removed) return;
        _timeline.play();
    });
}

// Ends polling and layout updates before the display object goes, so neither can draw a removed
// tip. _removed is set first, which makes a nested call return at once.
void Tip::remove() {
    if (_removed) return;
    _removed = true;
    _framePoll.disconnect();
    _layoutUpdates.disconnect();
    // The same choice as in show: the overlay carries the clip, so just the outer object has to
    // leave its parent.
    const DisplayObjectPtr shown = _overlay ? std::static_pointer_cast<DisplayObject>(_overlay) : _clip;
    if (shown)
        if (DisplayObjectContainer* parent = shown->parent()) parent->removeChild(shown.get());
    if (ITipScreen* screen = host()) {
        // Forgotten before the screen is told, so a call back into the tip from onRemoveTip finds
        // no host.
        _screen.reset();
        _tipScreen = nullptr;
        screen->onRemoveTip(_state);
    }
}

}  // namespace qx

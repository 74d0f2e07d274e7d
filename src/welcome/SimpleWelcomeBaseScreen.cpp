/*
 * Puts up the full-stage background and the scaled view that the welcome screens share, and runs
 * their taps, fades, scrolls and navigation. A subclass calls setup before anything else, because
 * the back button is looked up inside the background that setup creates. The transition hooks then
 * hold the iOS keep-awake mode and the redraw timer while the screen is in use and release both on
 * the way out. Work that runs over several frames is kept in members, so that starting it again
 * replaces the earlier run.
 */
#include "welcome/SimpleWelcomeBaseScreen.h"

#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/native/INativeApplication.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "platform/Event.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Stage.h"
#include "tracking/TrackerController.h"
#include "ui/INativeText.h"
#include "ui/IScreenManager.h"
#include "ui/UIColor.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenFactory.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/screens/transitions/ScreenAnimator.h"

QX_REGISTER_CLASS(SimpleWelcomeBaseScreen, "welcome");

namespace qx {

namespace {
constexpr const char* WELCOME_SCREEN = "WelcomeScreen";
constexpr double SCROLL_TIME = 0.15;
constexpr std::uint32_t BLINK_ARGB = 0x002DA8F8;
constexpr double BLINK_ALPHA = 0.05;

// The pointer is borrowed from the registry and is null when there is no registry, so callers test
// it before use.
INativeApplication* nativeApplication() {
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->nativeApplicationManager().get() : nullptr;
}
}  // namespace

// The timer's callback holds a plain this, so the timer has to be cancelled before the object is
// gone.
SimpleWelcomeBaseScreen::~SimpleWelcomeBaseScreen() { stopBlink(); }

// Falls back to a new lookup when setup has not run or found no manager. The result can still be
// null, so callers test it.
ScreenManager* SimpleWelcomeBaseScreen::screenManager() const {
    return _screenManager ? _screenManager : dynamic_cast<ScreenManager*>(IScreenManager::installed());
}

DisplayObjectPtr SimpleWelcomeBaseScreen::backButton() const {
    return _background ? _background->getChildByName("backButton") : nullptr;
}

void SimpleWelcomeBaseScreen::setup(const DisplayObjectPtr& screen, const std::string& pageName) {
    _pageName = pageName;
    _screenManager = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    _background = ClipLibrary::instance().create(BACKGROUND_LINKAGE_NAME);
    // The larger ratio makes the background cover the stage in both directions, and the x below
    // splits the overhang evenly. With a stage 1.2 times DEFAULT_WIDTH wide and s at 1.5, x is
    // -0.15 times DEFAULT_WIDTH.
    const double s = std::max(UIUtils::widthScaleRatio, UIUtils::heightScaleRatio);
    _background->setScaleX(s);
    _background->setScaleY(s);
    _background->setX((UIUtils::stageWidth() - UIUtils::DEFAULT_WIDTH * s) / 2);
    // Index 0 keeps the background beneath whatever the screen adds.
    addChildAt(_background, 0);
    if (auto back = backButton()) {
        back->setVisible(false);
        const double margin = MobileDeviceUtil::getPossibleTopOffset();
        back->setY(margin / UIUtils::widthScaleRatio);
        if (DeviceUtil::isTablet())
            back->setX(-_background->x() / UIUtils::widthScaleRatio);
        else  // the background's x in its own units, so that a scaled background keeps it at the
              // stage's left edge (a notch's margin is above it, not beside it)
            back->setX(back->x() - _background->x() / s);
    }
    _view = screen;
    if (screen) {
        screen->setScaleX(UIUtils::scaleRatio);
        screen->setScaleY(UIUtils::scaleRatio);
        // The view is scaled by scaleRatio rather than by s, so its centring needs an x of its
        // own.
        screen->setX((UIUtils::stageWidth() - UIUtils::DEFAULT_WIDTH * UIUtils::scaleRatio) / 2);
        addChild(screen);
        if (DeviceUtil::isiOS()) startBlink();
    }
}

void SimpleWelcomeBaseScreen::initialize() {
    AbstractScreen::initialize();
    if (auto stage = UIUtils::stage()) stage->setColor(UIColor::AUTH_FLOW_CLOUDS);
}

void SimpleWelcomeBaseScreen::prepareForTransitionIn() {
    AbstractScreen::prepareForTransitionIn();
    if (DeviceUtil::isiOS()) {
        // prepareForTransitionOut sets the normal mode again; the two calls have to stay paired,
        // or the device would be kept awake after the screen has left.
        if (auto* app = nativeApplication()) app->setSystemModeKeepAwake();
        // A kept screen that comes back blinks again.
        if (_view && !_blink.active()) startBlink();
    }
}

void SimpleWelcomeBaseScreen::prepareForTransitionOut() {
    AbstractScreen::prepareForTransitionOut();
    stopBlink();
    if (DeviceUtil::isiOS())
        if (auto* app = nativeApplication()) app->setSystemModeNormal();
}

void SimpleWelcomeBaseScreen::_enableBackButton() {
    auto back = backButton();
    if (!back) return;
    back->setVisible(true);
    ButtonHelper::setupButton(back);
    _addTrackedClickHandler("back", back, [this] { _onClickBackButton(); });
}

// Screens above the welcome screen in the history are dropped first, so that going back lands on
// it directly. The second test is needed because the history may hold no welcome screen at all; a
// new one is then shown with a cut.
void SimpleWelcomeBaseScreen::_onClickBackButton() {
    ScreenManager* manager = screenManager();
    if (!manager) return;
    auto isWelcome = [](const DisplayObjectPtr& s) { return s && ClassName::implements(*s, WELCOME_SCREEN); };
    if (!isWelcome(manager->getPreviousScreen())) manager->clearPreviousScreensUntil(WELCOME_SCREEN);
    if (isWelcome(manager->getPreviousScreen()))
        manager->showPreviousScreen();
    else
        manager->showScreen(WELCOME_SCREEN, {}, false, ScreenAnimator::TRANSITION_CUT);
}

void SimpleWelcomeBaseScreen::_goToScreen(const DisplayObjectPtr& screen) {
    // A null screen, or one that is not a container, fails this cast and the call does nothing.
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(screen);
    if (ScreenManager* manager = screenManager(); manager && container)
        manager->setCurrentScreen(container, true, ScreenAnimator::TRANSITION_CUT);
}

void SimpleWelcomeBaseScreen::_goToScreen(const std::string& className, const std::vector<Value>& arguments) {
    _goToScreen(ScreenFactory::create(className, arguments));
}

void SimpleWelcomeBaseScreen::_addTrackedClickHandler(const std::string& trackingName, const DisplayObjectPtr& target,
                                                      std::function<void()> handler) {
    // An accepted tap sends its action before the handler runs, since a handler that leaves the
    // screen removes the second listener while the tap is being delivered; the second listener
    // sends it for the taps that the guard swallowed.
    auto track = [this, trackingName] {
        if (auto* tracker = TrackerController::instance()) tracker->pageAction(_pageName, "click", trackingName);
    };
    addClickHandler(target, [this, track, handler = std::move(handler)](Event& event) {
        _trackedTap = &event;
        track();
        if (handler) handler();
    });
    addClickHandler(
        target,
        [this, track](Event& event) {
            // The stored address is compared and never dereferenced. An accepted tap has left its
            // own event there, so the two match and nothing is sent twice; a swallowed tap finds
            // null and is tracked here. The exchange clears the mark, so that a later event at the
            // same address is not mistaken for this one.
            if (std::exchange(_trackedTap, nullptr) != &event) track();
        },
        false);
}

// Starts from the object's present alpha, so a fade that replaces a running one does not jump.
// From 1 to 0.6 over 250 ms, the alpha is 0.8 after 125 ms. The weak pointer keeps the fade from
// holding the object alive, and the raw pointer serves as the map key alone.
void SimpleWelcomeBaseScreen::_fader(const DisplayObjectPtr& object, double toAlpha, double duration) {
    if (!object) return;
    object->setVisible(true);
    const double start = object->alpha();
    const auto began = Loop::current().now();
    std::weak_ptr<DisplayObject> weak = object;
    const DisplayObject* key = object.get();
    auto step = [this, weak, key, start, toAlpha, duration, began] {
        auto target = weak.lock();
        if (!target) {
            _fades.erase(key);
            return;
        }
        const double elapsed = static_cast<double>(Loop::current().now() - began);
        // A duration of 0 ends here on the first frame, before the division below.
        if (elapsed >= duration) {
            target->setAlpha(toAlpha);
            _fades.erase(key);
            return;
        }
        target->setAlpha(start + (toAlpha - start) * elapsed / duration);
    };
    // One entry per object: a new fade takes the place of the old one, so two steps do not write
    // the same alpha.
    _fades[key] = Loop::current().enterFrame().add(std::move(step), guard());
}

void SimpleWelcomeBaseScreen::_scrollNativeText(const std::shared_ptr<INativeText>& input, double y,
                                                std::function<void()> callback) {
    if (input) input->freeze();
    // The previous scroll is finished first, so that two tweens never move y at once.
    _scroll.jumpToEnd();
    // The input may be destroyed while the screen moves; the scroll then still completes and calls
    // back.
    std::weak_ptr<INativeText> weakInput = input;
    // shared_from_this needs an owning shared_ptr, so this cannot be called from a constructor.
    _scroll = Tween::to(std::static_pointer_cast<DisplayObject>(shared_from_this()), SCROLL_TIME, {{"y", y}},
                        {.owner = guard(), .onComplete = [weakInput, callback = std::move(callback)] {
                             if (auto in = weakInput.lock()) {
                                 in->unfreeze();
                                 in->render();
                             }
                             if (callback) callback();
                         }});
}

void SimpleWelcomeBaseScreen::startBlink() {
    // A stop can come while the pixel is off the screen. It is then made anew here, so that each
    // start begins with the pixel in place.
    if (!_blinkPixel || _blinkPixel->parent() != this) {
        _blinkPixel = std::make_shared<Sprite>();
        // The top byte of BLINK_ARGB is 0, so the fill has alpha 0: the display list changes with
        // each toggle, but no dot is seen.
        _blinkPixel->graphics().beginFill(BLINK_ARGB & 0xFFFFFF, static_cast<double>(BLINK_ARGB >> 24) / 255.0);
        _blinkPixel->graphics().drawRect(0, 0, 1, 1);
        _blinkPixel->graphics().endFill();
        _blinkPixel->setAlpha(BLINK_ALPHA);
        addChild(_blinkPixel);
    }
    _blink = Loop::current().setInterval(static_cast<TimeMs>(BLINK_INTERVAL), [this] { toggleBlinkPixel(); });
}

void SimpleWelcomeBaseScreen::toggleBlinkPixel() {
    if (!_blinkPixel) return;
    if (_blinkPixel->parent() == this)
        removeChild(_blinkPixel);
    else
        addChild(_blinkPixel);
}

void SimpleWelcomeBaseScreen::stopBlink() { _blink.cancel(); }

}  // namespace qx

/*
 * Carries a popup from construction to one of two ends. Construction hooks up the overlay,
 * orientation and tracking, and the first arrival on the stage lets the subclass build its view.
 * Closing by the overlay slides the view out and then calls dismissPopup, while the back key calls
 * it directly; beginOwnRemoval lets only the first call through. If the popup leaves the stage
 * without that step, it is marked displaced and its later removal is refused. The header factories
 * are shared by all popups.
 */
#include "ui/popups/BasePopup.h"

#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "platform/InstanceResets.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/tween/TweenHelper.h"

namespace qx {

namespace {

// A kind whose factory is empty simply shows no header.
struct HeaderFactories {
    BasePopup::HeaderFactory coins, powerups, tickets, pack;
};

HeaderFactories& factories() {
    // Created at first use, so a factory can be installed during static initialization, whatever
    // the order of the source files.
    static HeaderFactories f;
    return f;
}

// Registered during static initialization; the reset empties all four factories, so features have
// to install them again afterwards.
const InstanceResets::Registration basePopupResetRegistration(InstanceResets::Game, &BasePopup::resetInstance);

}  // namespace

void BasePopup::setCoinsHeaderFactory(HeaderFactory factory) { factories().coins = std::move(factory); }
void BasePopup::setPowerupsHeaderFactory(HeaderFactory factory) { factories().powerups = std::move(factory); }
void BasePopup::setTicketsHeaderFactory(HeaderFactory factory) { factories().tickets = std::move(factory); }
void BasePopup::setPackHeaderFactory(HeaderFactory factory) { factories().pack = std::move(factory); }
void BasePopup::resetInstance() { factories() = HeaderFactories{}; }

BasePopup::BasePopup(std::optional<std::string> trackingName) : _trackingName(std::move(trackingName)) {
    if (IScreenManager* screens = IScreenManager::installed()) _overlay = screens->getOverlay();
    if (_overlay) {
        _overlayClick = _overlay->addEventListener(
            MouseEvent::CLICK, [this](Event& e) { trackCancelAndDismissPopup(&e); }, _life);
        _overlayDown = _overlay->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) { onMouseDown(e); }, _life);
    }
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAddedToStage();
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemovedFromStage();
    }, _life);
    // The display is reported at construction, before the popup has reached the stage.
    if (_trackingName) {
        if (TrackerController* tracker = TrackerController::instance())
            tracker->promoDisplay(PromoTypeTracking::POPUP, *_trackingName);
    }
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life);
}

// Ending the lifetime first expires the guards given to the tweens and the back-key callback
// before this class's members are destroyed.
BasePopup::~BasePopup() { _life.end(); }

double BasePopup::popupWidth() const {
    if (!_view) return 0;
    if (auto background = _view->getChildByName("background")) return background->width();
    return _view->width();
}

double BasePopup::popupHeight() const {
    if (!_view) return 0;
    if (auto background = _view->getChildByName("background")) return background->height();
    return _view->height();
}

void BasePopup::onAddedToStage() {
    if (_removed || _displaced) return;
    // The back-key callback can outlive the popup, so it checks this guard before touching the
    // captured pointer.
    const Guard alive = _life.guard();
    NativeApplicationBackButtonUtil::registerDismissCallback(NativeApplicationBackButtonUtil::makeCallback(
        [this, alive](Event&) {
            if (!alive.expired()) dismissPopup();
        }));
    // The callback above is registered on each arrival, but the subclass builds its view only on
    // the first.
    if (!_built) {
        _built = true;
        addedToStage();
    }
}

void BasePopup::onRemovedFromStage() {
    // Taken away without its own removal: another popup, a screen change or the loading screen.
    if (_removed || _displaced) return;
    _displaced = true;
    releaseListeners();
    // The running slides are stopped, so a slide-out that was under way does not go on to dismiss
    // a displaced popup.
    if (_view) Tween::killTweensOf(_view);
    if (_overlay) Tween::killTweensOf(_overlay);
}

void BasePopup::releaseListeners() {
    _orientation.disconnect();
    _overlayClick.disconnect();
    _overlayDown.disconnect();
}

void BasePopup::onOrientationChanged() {
    if (IScreenManager* screens = IScreenManager::installed()) _overlay = screens->getOverlay();
    if (!_view) return;
    _view->setX((UIUtils::stageWidth() - _view->width()) / 2);
    _view->setY((UIUtils::stageHeight() - popupHeight() * UIUtils::scaleRatio) / 2);
}

// Keeps a press on the overlay from travelling on to the objects that contain it.
void BasePopup::onMouseDown(Event& event) { event.stopPropagation(); }

void BasePopup::animateIn(std::function<void()> callback) {
    setMouseEnabled(true);
    setMouseChildren(true);
    if (_overlay) {
        _overlay->setAlpha(0);
        Tween::to(_overlay, 0.15, {{"alpha", 1}}, {.ease = "linear", .owner = _life.guard()});
    }
    // The callback belongs to the view's slide, not to the shorter overlay fade.
    animateViewIn(std::move(callback));
}

void BasePopup::animateViewIn(std::function<void()> callback) {
    if (!_view) return;
    const double ratio = UIUtils::scaleRatio;
    // Starts below the bottom edge and ends centred. With a stage height of 960, a popup height of
    // 600 and a ratio of 1, y runs from 1640 to 180.
    _view->setY(UIUtils::stageHeight() + (popupHeight() + 80) * ratio);
    TweenOptions options{.ease = TweenHelper::POPUP_COMING_IN(), .owner = _life.guard()};
    options.onComplete = std::move(callback);
    Tween::to(_view, 0.5, {{"y", (UIUtils::stageHeight() - popupHeight() * ratio) / 2}}, options);
}

// The popup stays on the display until the slide ends, and only then does dismissPopup run. An
// override of animateViewOut must therefore call its callback, or the popup is never removed.
void BasePopup::animateOut() {
    setMouseEnabled(false);
    animateViewOut([this] { dismissPopup(); });
}

void BasePopup::animateViewOut(std::function<void()> callback) {
    if (_overlay) Tween::to(_overlay, 0.2, {{"alpha", 0}}, {.ease = "linear", .owner = _life.guard()});
    if (!_view) {
        // With nothing to slide, the callback runs at once, so a popup without a view is still
        // dismissed.
        if (callback) callback();
        return;
    }
    TweenOptions options{.ease = "linear", .owner = _life.guard()};
    options.onComplete = std::move(callback);
    Tween::to(_view, 0.15, {{"y", -popupHeight()}}, options);
}

// Serves as the overlay's click handler and can also be called without an event. It reports the
// close and starts the slide-out, but leaves the removed flag to dismissPopup.
void BasePopup::trackCancelAndDismissPopup(Event* event) {
    if (event) event->stopPropagation();
    if (_removed || _displaced) return;
    if (_trackingName) {
        if (TrackerController* tracker = TrackerController::instance())
            tracker->promoAction(PromoTypeTracking::POPUP, *_trackingName, "close");
    }
    animateOut();
}

void BasePopup::trackAction(std::optional<std::string> promoRef) {
    if (!_trackingName) return;
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::POPUP, *_trackingName, "click", promoRef.value_or(""));
}

// An override of dismissPopup that does not call the base one must pass through here, since this
// check is what keeps the removal from running twice.
bool BasePopup::beginOwnRemoval() {
    if (_removed || _displaced) return false;
    _removed = true;
    releaseListeners();
    return true;
}

bool BasePopup::dismissPopup() {
    // The flag has to be set before the screen manager takes the popup off the stage; otherwise
    // onRemovedFromStage would count it as displaced.
    if (!beginOwnRemoval()) return false;
    removeHeader();
    if (IScreenManager* screens = IScreenManager::installed()) screens->removePopup();
    setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
    // Comes last, so listeners find the popup already hidden and its header gone.
    removed.dispatch();
    return true;
}

void BasePopup::addPowerupsHeader(bool autoUpdate) {
    if (factories().powerups) addHeader(factories().powerups(autoUpdate));
}
void BasePopup::addCoinsHeader(bool autoUpdate) {
    if (factories().coins) addHeader(factories().coins(autoUpdate));
}
void BasePopup::addTicketsHeader(bool autoUpdate) {
    if (factories().tickets) addHeader(factories().tickets(autoUpdate));
}
void BasePopup::addPackHeader() {
    if (factories().pack) addHeader(factories().pack(true));
}

void BasePopup::addHeader(std::shared_ptr<IPopupHeader> header) {
    // At most one header exists, and a null header just removes the current one.
    removeHeader();
    _header = std::move(header);
    if (!_header) return;
    auto clip = _header->clip();
    if (!clip) return;
    clip->setScaleX(UIUtils::widthScaleRatio);
    clip->setScaleY(UIUtils::widthScaleRatio);
    // Places the clip's origin at the middle of the stage's width, below the top offset the device
    // reports.
    clip->setX(UIUtils::stageWidth() * 0.5);
    clip->setY(MobileDeviceUtil::getPossibleTopOffset());
    addChild(clip);
}

void BasePopup::removeHeader() {
    if (!_header) return;
    // The member is cleared before dispose, so a call back into the popup finds no header and
    // cannot dispose of it twice.
    auto header = std::move(_header);
    _header = nullptr;
    header->dispose();
}

}  // namespace qx

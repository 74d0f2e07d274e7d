/*
 * Runs one showing of an interstitial from arrival to exit. Arrival takes over the stage colour
 * and the Android back key and reports the display. The close button and the back key both go
 * through closeFrom to trackCancelAndClose and onClose, which ends by signalling the quiz
 * controller, while closeAndGoToHomeScreen cancels the quiz without that signal. The stage colour
 * is given back in prepareForTransitionOut and the back key on removal. Callbacks hang on _life,
 * which ends first in the destructor.
 */
#include "ui/navigation/InterstitialScreen.h"

#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "server/IGameHost.h"
#include "server/IInterstitialManager.h"
#include "server/IQuizController.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

namespace {

// The base and its markers go by name: lower code asks whether a screen is one by name.
const bool interstitialScreenRegistered [[maybe_unused]] =
    ClassName::registerClass(typeid(ISpecialEventBlockingScreen), "ISpecialEventBlockingScreen", "ui.navigation") &&
    ClassName::registerClass(typeid(IInterstitialScreen), "IInterstitialScreen", "ui.navigation") &&
    ClassName::registerClass(typeid(InterstitialScreen), "InterstitialScreen", "ui.navigation") &&
    InterstitialScreen::registerInterstitialClass(typeid(InterstitialScreen));

// Loading-wheel place and size, in design units.
constexpr double LOADING_WHEEL_OFFSET = 50;
constexpr double LOADING_WHEEL_SIZE = 43;

}  // namespace

// Records the screen base and its markers as interfaces of type. The comparison skips a base that
// is the type itself, which happens when InterstitialScreen registers itself. The result is always
// true, so that a static bool can be initialised with the call before any screen is looked up by
// name.
bool InterstitialScreen::registerInterstitialClass(const std::type_info& type) {
    for (const std::type_info* base : {&typeid(InterstitialScreen), &typeid(IInterstitialScreen),
                                       &typeid(ISpecialEventBlockingScreen), &typeid(ITransitionScreen),
                                       &typeid(IPageTracking)})
        if (type != *base) ClassName::registerInterface(type, *base);
    return true;
}

// Both handlers compare the target with this, so an event dispatched for another object, such as a
// child, does not run the arrival or removal code.
InterstitialScreen::InterstitialScreen(Value record) : interstitial(Interstitial::from(record)) {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAddedToStage();
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) removedFromStage();
    }, _life);
}

// Ending the lifetime before the members are destroyed expires the guards, so a back key callback
// still held elsewhere finds the screen gone and does nothing.
InterstitialScreen::~InterstitialScreen() { _life.end(); }

std::optional<std::string> InterstitialScreen::interstitialId() const {
    if (!interstitial) return std::nullopt;
    return interstitial->id;
}

void InterstitialScreen::onAddedToStage() {
    // A screen may be shown again, so each arrival allows one new close signal.
    _closeSignalled = false;
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life);
    if (const auto stage = UIUtils::stage()) {
        // The old colour must be read before it is overwritten, as prepareForTransitionOut has no
        // other source for it.
        _previousStageColor = stage->color();
        if (_previousStageColor != STAGE_COLOR) stage->setColor(STAGE_COLOR);
    }
    if (displayCloseButton)
        displayTheCloseButton();
    else
        NativeApplicationBackButtonUtil::disableBackButtonForAndroid();
    // A screen built without a record has no id, so its showing is not reported.
    if (const auto id = interstitialId())
        if (IInterstitialManager* manager = IInterstitialManager::installed()) manager->onDisplayed(*id);
}

void InterstitialScreen::onOrientationChanged() {
    if (_closeButton) placeCloseButton();
}

void InterstitialScreen::removedFromStage() {
    _orientation.disconnect();
    NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
    dropBackKey();
}

// Makes a new button on each call, after taking away an earlier one, and binds the click and the
// back key to the same close path. It also enables the back key, which a screen without the button
// had disabled.
void InterstitialScreen::displayTheCloseButton() {
    if (_closeButton) removeChild(_closeButton.get());
    _closeButton = ClipLibrary::instance().create(CLOSE_BUTTON_LINKAGE);
    _closeButton->setName("closeButton");
    _closeButton->setScaleX(UIUtils::scaleRatio);
    _closeButton->setScaleY(UIUtils::scaleRatio);
    ButtonHelper::setupButton(_closeButton);
    _closeButton->addEventListener(MouseEvent::CLICK, [this] { closeFrom(CloseSource::CloseButton); }, _life);
    addChild(_closeButton);
    placeCloseButton();
    NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
    const Guard alive = _life.guard();
    // The callback is kept in _dismiss because dropBackKey needs the same object to unregister it.
    // The guard is tested before this is touched, since the callback can outlive the screen.
    _dismiss = NativeApplicationBackButtonUtil::makeCallback([this, alive](Event&) {
        if (!alive.expired()) closeFrom(CloseSource::BackKey);
    });
    NativeApplicationBackButtonUtil::registerDismissCallback(_dismiss);
}

// Sets the source for the duration of one close, so that overrides can ask closeSource. Closing
// may destroy the screen, so the reset to Code happens only if the guard is still alive.
void InterstitialScreen::closeFrom(CloseSource source) {
    const Guard alive = _life.guard();
    _closeSource = source;
    trackCancelAndClose();
    if (!alive.expired()) _closeSource = CloseSource::Code;
}

void InterstitialScreen::placeCloseButton() {
    // The right edge of the button meets the right edge of the stage: with a stage 640 wide and a
    // button 80 wide, x is 560. Callers make sure that the button exists.
    _closeButton->setX(UIUtils::stageWidth() - _closeButton->width());
    _closeButton->setY(MobileDeviceUtil::getPossibleTopOffset());
}

void InterstitialScreen::hideTheCloseButton() {
    if (_closeButton) _closeButton->setVisible(false);
}

// Scales the design units by the ratio: at ratio 2 the wheel is 86 by 86, its y is 100 and its x
// is the stage width less 100. A wheel that is already a child is only placed again.
void InterstitialScreen::positionLoadingCloseButton(const DisplayObjectPtr& loadingWheel) {
    if (!loadingWheel) return;
    const double ratio = UIUtils::scaleRatio;
    loadingWheel->setY(LOADING_WHEEL_OFFSET * ratio);
    loadingWheel->setWidth(LOADING_WHEEL_SIZE * ratio);
    loadingWheel->setHeight(LOADING_WHEEL_SIZE * ratio);
    if (loadingWheel->parent() != this) addChild(loadingWheel);
    loadingWheel->setX(UIUtils::stageWidth() - LOADING_WHEEL_OFFSET * ratio);
}

// Returns null, with nothing added, when the factory gives no wheel.
MovieClipPtr InterstitialScreen::addLoadingWheel() {
    MovieClipPtr wheel = LoadingAnimationFactory::getLoadingWheel(true);
    if (!wheel) return nullptr;
    wheel->setName("loadingWheel");
    wheel->setScaleX(UIUtils::scaleRatio);
    wheel->setScaleY(UIUtils::scaleRatio);
    // The wheel's dots are the stage's blue: white on it.
    UIUtils::applyTint(*wheel, 0xFFFFFF, 1);
    wheel->setX(UIUtils::stageWidth() / 2.0);
    wheel->setY(UIUtils::stageHeight() / 2.0);
    addChild(wheel);
    wheel->play();
    return wheel;
}

// Tracking comes before onClose, because the close may end the screen. Without a record or a
// tracker the close still goes ahead.
void InterstitialScreen::trackCancelAndClose() {
    if (const auto id = interstitialId())
        if (TrackerController* tracker = TrackerController::instance())
            tracker->promoAction(PromoTypeTracking::INTERSTITIAL, *id, "close");
    onClose();
}

// The signal goes last, so the back key and the button are already cleared when the game flow
// reacts.
void InterstitialScreen::onClose() {
    NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
    dropBackKey();
    UIUtils::playClick();
    if (_closeButton && _closeButton->parent()) _closeButton->parent()->removeChild(_closeButton.get());
    signalCloseToGameFlow();
}

void InterstitialScreen::signalCloseToGameFlow() {
    // A second close of the same arrival would advance a later flow on a stale signal.
    if (_closeSignalled) return;
    // Set before the call, so a close triggered from inside closeInterstitial returns early.
    _closeSignalled = true;
    if (IQuizController* quiz = IQuizController::installed()) quiz->closeInterstitial();
}

// A missing promoRef is sent as an empty string.
void InterstitialScreen::trackAction(const std::optional<std::string>& promoRef, const std::string& promoAction) {
    const auto id = interstitialId();
    if (!id) return;
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::INTERSTITIAL, *id, promoAction, promoRef.value_or(""));
}

// Cancels the quiz before the main screen is asked for, so the old game is dropped first.
void InterstitialScreen::closeAndGoToHomeScreen() {
    NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
    dropBackKey();
    UIUtils::playClick();
    if (IQuizController* quiz = IQuizController::installed()) quiz->cancelQuiz();
    if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
}

// A stored 0 counts as no colour found. For example, if white was found and the stage is now
// STAGE_COLOR, white is set again; if the stage is already white, nothing is set.
void InterstitialScreen::prepareForTransitionOut() {
    const auto stage = UIUtils::stage();
    if (stage && stage->color() != _previousStageColor && _previousStageColor > 0) stage->setColor(_previousStageColor);
}

void InterstitialScreen::dropBackKey() {
    // Only this screen's own action: the next screen, added before this one leaves, may have
    // registered its own already.
    if (_dismiss) NativeApplicationBackButtonUtil::unregisterDismissCallback(_dismiss);
    // Cleared so that a second call, as when onClose is followed by the removal from the stage,
    // unregisters nothing.
    _dismiss = nullptr;
}

}  // namespace qx

/*
 * Shows a loading label, asks the ad manager for an interstitial and returns to the game when that
 * request settles. The setup runs once, on the first add to the stage. The ad's end, a tap on the
 * label and the close button all lead to one of two closing methods, which share _closed so that
 * only the first has an effect. The close button and the label take turns on screen.
 */
#include "interstitials/screens/AdInterstitial.h"

#include "core/native/DeviceUtil.h"
#include "core/native/IAdManager.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "platform/DeviceProfile.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "server/IQuizController.h"
#include "ui/ITranslationManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"

// Built from its registered name, the screen takes the first argument as its interstitial data, or
// an empty value when there is none.
QX_REGISTER_CLASS_WITH_ARGUMENTS(AdInterstitial, "interstitials", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::AdInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(AdInterstitial);

namespace qx {

AdInterstitial::AdInterstitial(Value interstitial) : InterstitialScreen(std::move(interstitial)) { displayCloseButton = false; }

AdInterstitial::~AdInterstitial() = default;

void AdInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    // Being added to the stage again must not request a second ad or create a second label.
    if (_setUp) return;
    _setUp = true;

    _loadingLabel = std::make_shared<TextField>();
    TextFormat format;
    format.font = "Museo Sans Rounded 500";
    // Scales the text with the screen density: 30 at 160 dpi, 60 at 320 dpi.
    format.size = 30 * (DeviceProfile::current().dpi / 160.0);
    format.align = TextAlign::Center;
    format.color = 0xFFFFFF;
    _loadingLabel->setDefaultTextFormat(format);
    _loadingLabel->setAutoSize(TextAutoSize::Center);
    auto* translations = UIUtils::translationManager();
    _loadingLabel->setText(translations ? translations->getText("INTERSTITIAL_LOADING_LABEL") : "INTERSTITIAL_LOADING_LABEL");
    _loadingLabel->setName("loadingLabel");
    addChild(_loadingLabel);
    centreLabel();

    if (auto stage = UIUtils::stage()) {
        const std::uint32_t colour = MobileDeviceUtil::isIOSWithSafeArea() ? 0 : STAGE_COLOR;
        if (stage->color() != colour) stage->setColor(colour);
    }

    // The timeout does not end the ad request; it only offers a way out while the request goes on.
    _requestTimeout = Loop::current().setTimeout(REQUEST_TIME_OUT, [this] {
        if (!_closed) displayTheCloseButton();
    });

    auto registry = NativeServiceRegistry::instance();
    const auto ads = registry ? registry->adManager() : nullptr;
    // With no ad manager a failed future takes its place, so the screen closes by the same path as
    // after an ad.
    const FuturePtr shown = ads ? ads->showInterstitial() : Future::failed();
    const Guard alive = _life.guard();
    // Success and failure are treated alike: either way the game continues.
    shown->onResult([this, alive] {
        if (!alive.expired()) closeInterstitial();
    });

    // The label can be tapped before the timeout too, so a player can leave before the close
    // button appears.
    _loadingLabel->addEventListener(MouseEvent::CLICK, [this] { closeInterstitial(); }, _life);
}

// Centres in the area below the top offset: with an offset of 40, a stage 840 high and a label 60
// high, y is 40 + 740 / 2 = 410. An orientation change may come before the label exists.
void AdInterstitial::centreLabel() {
    if (!_loadingLabel) return;
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    _loadingLabel->setX((UIUtils::stageWidth() - _loadingLabel->width()) / 2);
    _loadingLabel->setY(top + (UIUtils::stageHeight() - top - _loadingLabel->height()) / 2);
}

void AdInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    centreLabel();
}

void AdInterstitial::removedFromStage() {
    _requestTimeout.cancel();
    InterstitialScreen::removedFromStage();
}

// Hides the label, and with it the tap that closes the screen; the button takes over.
void AdInterstitial::displayTheCloseButton() {
    InterstitialScreen::displayTheCloseButton();
    if (_loadingLabel) _loadingLabel->setVisible(false);
}

void AdInterstitial::hideTheCloseButton() {
    InterstitialScreen::hideTheCloseButton();
    if (_loadingLabel) _loadingLabel->setVisible(true);
}

// Ends the screen from the ad's result or the label, telling the quiz controller directly.
void AdInterstitial::closeInterstitial() {
    if (_closed) return;
    // Set before the calls below, so a close that comes back in through them returns at once.
    _closed = true;
    _requestTimeout.cancel();
    NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
    NativeApplicationBackButtonUtil::unregisterDismissCallback();
    if (IQuizController* quiz = IQuizController::installed()) quiz->closeInterstitial();
}

// The close button's path: the base class does the closing here, and an ad result that arrives
// afterwards is ignored.
void AdInterstitial::onClose() {
    if (_closed) return;
    _closed = true;
    _requestTimeout.cancel();
    InterstitialScreen::onClose();
}

}  // namespace qx

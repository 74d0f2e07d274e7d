/*
 * Shows each state of a send as a tooltip and moves the game flow on after the send has succeeded
 * or failed. Both results start the same closing timer, while the sending state has none and waits
 * for a result. The flow can go on by the timer or by onClose; _flowSignalled is shared by the two
 * so that only the first one counts.
 */
#include "interstitials/screens/ThankYouInterstitialScreen.h"

#include "core/value/ClassName.h"
#include "interstitials/screens/SendingMessageTootlipUtil.h"
#include "server/IQuizController.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(ThankYouInterstitialScreen, "interstitials", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ThankYouInterstitialScreen>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(ThankYouInterstitialScreen);
QX_REGISTER_INTERFACE(ThankYouInterstitialScreen, ISendMessageStatusScreen);

namespace qx {

ThankYouInterstitialScreen::ThankYouInterstitialScreen(Value record) : InterstitialScreen(std::move(record)) {}

void ThankYouInterstitialScreen::showSendingMessage() {
    showTooltip(SendingMessageTootlipUtil::createSendingMessage());
    // Keeps a touch on the close button from ending the screen while the send is still open.
    setMouseEnabled(false);
    setMouseChildren(false);
}

void ThankYouInterstitialScreen::showSendMessageSuccess() {
    showTooltip(SendingMessageTootlipUtil::createSuccessMessage());
    startClosingTimer();
}

void ThankYouInterstitialScreen::showSendMessageError() {
    showTooltip(SendingMessageTootlipUtil::createErrorMessage());
    startClosingTimer();
}

void ThankYouInterstitialScreen::showTooltip(const std::shared_ptr<Sprite>& tooltip) {
    _content = tooltip;
    addChild(_content);
    placeTooltip();
}

void ThankYouInterstitialScreen::placeTooltip() {
    if (!_content) return;
    // Centred from the current stage width, so it is worked out again after a turn of the device:
    // a stage 805 wide and a tooltip 605 wide give x = 100.
    _content->setX((UIUtils::stageWidth() - _content->width()) / 2);
    _content->setY(TOOLTIP_Y);
}

void ThankYouInterstitialScreen::startClosingTimer() {
    // A later state restarts the wait: the flow goes on once.
    _timer = Loop::current().setTimeout(CLOSE_DELAY_MS, [this] {
        if (_flowSignalled) return;
        // Set before the call, so that an onClose brought about by closeInterstitial returns
        // early.
        _flowSignalled = true;
        if (IQuizController* quiz = IQuizController::installed()) quiz->closeInterstitial();
    });
}

void ThankYouInterstitialScreen::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    placeTooltip();
}

void ThankYouInterstitialScreen::onClose() {
    // A close within the delay takes over from the timer; once the flow has been signalled, the
    // base's close is not run.
    _timer.cancel();
    if (_flowSignalled) return;
    _flowSignalled = true;
    InterstitialScreen::onClose();
}

}  // namespace qx

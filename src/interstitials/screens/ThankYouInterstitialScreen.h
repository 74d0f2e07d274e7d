#pragma once

#include <memory>

#include "core/value/Value.h"
#include "platform/Loop.h"
#include "platform/display/Sprite.h"
#include "ui/navigation/ISendMessageStatusScreen.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

// Shows in the interstitial slot the state of a message being sent as a tooltip (sending, sent,
// failed), each new one over the earlier ones, and lets the game flow go on one second after
// the send is settled. From "sending" on it takes no touches, its close button included.
class ThankYouInterstitialScreen : public InterstitialScreen, public ISendMessageStatusScreen {
public:
    // The tooltips' top, in stage units.
    static constexpr double TOOLTIP_Y = 500;
    static constexpr TimeMs CLOSE_DELAY_MS = 1000;

    explicit ThankYouInterstitialScreen(Value interstitial = {});

    void showSendingMessage();
    void showSendMessageSuccess();
    void showSendMessageError() override;

    // The tooltip shown last; null before any.
    const std::shared_ptr<Sprite>& content() const { return _content; }

protected:
    void onOrientationChanged() override;
    void onClose() override;

private:
    void showTooltip(const std::shared_ptr<Sprite>& tooltip);
    void placeTooltip();
    void startClosingTimer();

    std::shared_ptr<Sprite> _content;
    Timer _timer;
    // The flow was told to go on.
    bool _flowSignalled = false;
};

}  // namespace qx

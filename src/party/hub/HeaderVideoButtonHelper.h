#pragma once

#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"

namespace qx {

class IVideoRewardService;

// Drives the rewarded-video button of the party header's ticket meter: hidden without a video,
// the charge (frame 1, its "charging" clip following the service's progress) while the wait
// runs, and the available look (the last frame, reached by playing from frame 2) when a video
// can play. A tap plays the video, or opens the ticket shop during the wait.
class HeaderVideoButtonHelper {
public:
    // The ticket shop's source of a tap during the wait.
    static constexpr const char* WAITING_SHOP_SOURCE = "HeaderVideoAdButton";

    HeaderVideoButtonHelper(MovieClipPtr button, std::string source);
    ~HeaderVideoButtonHelper();
    HeaderVideoButtonHelper(const HeaderVideoButtonHelper&) = delete;
    HeaderVideoButtonHelper& operator=(const HeaderVideoButtonHelper&) = delete;

    // Shows the service's state; an unchanged state is skipped unless forced.
    void updateVideoState(bool force = false);
    // Enabled: forgets the last state, follows the service again and shows its state at once.
    // Disabled: no taps, no following.
    void setEnabled(bool value);
    // Shows the current charge on the button.
    void updateVideoRefreshTime();
    // The app went to the background: the charge is no longer followed.
    void onDeactivate();
    // Ends every subscription, the tap and the charge following.
    void dispose();

    const MovieClipPtr& button() const { return _button; }
    bool enabled() const { return _enabled; }
    // Whether the charge is followed on every frame.
    bool followsCharge() const { return _charge.connected(); }

private:
    static IVideoRewardService* service();
    void subscribeToState();
    void listenToTaps();
    void removeTap();
    void followCharge();
    void stopFollowingCharge();
    void onVideoAction();

    MovieClipPtr _button;
    std::string _source;
    std::string _lastState;
    bool _enabled = false;
    ScopedConnection _stateChanged;
    ScopedConnection _activate;
    ScopedConnection _deactivate;
    ScopedConnection _tap;
    ScopedConnection _charge;
    Lifetime _life;
};

}  // namespace qx

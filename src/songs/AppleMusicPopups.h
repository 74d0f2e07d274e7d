#pragma once

#include "core/async/TriggerFuture.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx {

// Asks the player to connect the app to Apple Music, or, once declined, to allow it in the
// device's settings. Yes completes the future; every other close fails it.
class ConnectAppleMusicPopup final : public TwoButtonPopup {
public:
    static constexpr const char* TRACKING_NAME = "connect apple music";
    static constexpr const char* TOP_GRAPHIC_FRAME = "appleMusicIcon";

    ConnectAppleMusicPopup(TriggerFuturePtr future, bool declined);
    ~ConnectAppleMusicPopup() override;

    bool declined() const { return _declined; }

private:
    TriggerFuturePtr _future;
    bool _declined;
};

// Tells the player the song is already in the app's playlist and asks whether to add it again.
// Yes completes the future; every other close fails it.
class AlreadyAddedToPlaylistPopup final : public TwoButtonPopup {
public:
    explicit AlreadyAddedToPlaylistPopup(TriggerFuturePtr future);
    ~AlreadyAddedToPlaylistPopup() override;

private:
    TriggerFuturePtr _future;
};

}  // namespace qx

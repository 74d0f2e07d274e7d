#pragma once

#include <string>

#include "core/async/TriggerFuture.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"

namespace qx {

// A tooltip badge under a label of the home screen's top buttons, on the art given.
class PvpListNotification {
public:
    explicit PvpListNotification(std::string animationClass) : _animationClass(std::move(animationClass)) {}
    ~PvpListNotification() { clear(); }
    PvpListNotification(const PvpListNotification&) = delete;
    PvpListNotification& operator=(const PvpListNotification&) = delete;

    // Ends the badge at once: the tooltip goes without fading and the play's future succeeds.
    void clear();
    // The badge bobs (false once it fades out).
    bool isPlaying() const { return _tween.isActive(); }
    const std::string& animationClass() const { return _animationClass; }

private:
    std::string _animationClass;
    MovieClipPtr _animationTooltip;
    TriggerFuturePtr _triggerFuture;
    Tween _tween;
};

}  // namespace qx

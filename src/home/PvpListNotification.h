#pragma once

#include <string>

#include "core/async/TriggerFuture.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"

namespace qx {

// A tooltip badge under a label of the home screen's top buttons, on the art given: it bobs
// under its anchor and fades out 5.5 s after the last play; each play's future succeeds when
// the badge ends (by the timer or clear).
class PvpListNotification {
public:
    // How long a badge shows after its last play, ms.
    static constexpr TimeMs DURATION_MS = 5500;
    // The bobbing: units up, seconds each way.
    static constexpr double BOB_HEIGHT = 10;
    static constexpr double BOB_TIME = 2;
    // The fade-out, seconds.
    static constexpr double FADE_TIME = 0.8;
    // The tooltip's origin below its anchor's bottom.
    static constexpr double ANCHOR_GAP = 10 + 30;
    // Texts longer than this wrap in a field MULTILINE_HEIGHT high.
    static constexpr std::size_t MAX_SINGLE_LINE_CHARS = 10;
    static constexpr double MULTILINE_HEIGHT = 40;

    explicit PvpListNotification(std::string animationClass) : _animationClass(std::move(animationClass)) {}
    ~PvpListNotification() { clear(); }
    PvpListNotification(const PvpListNotification&) = delete;
    PvpListNotification& operator=(const PvpListNotification&) = delete;

    // Shows the badge under the anchor with the text, or keeps it showing for 5.5 s more. The
    // future of this play; a previous pending one is dropped and never completes.
    FuturePtr play(const DisplayObjectPtr& anchor, const std::string& text);
    // Ends the badge at once: the tooltip goes without fading and the play's future succeeds.
    void clear();
    // The badge bobs (false once it fades out).
    bool isPlaying() const { return _tween.isActive(); }
    const std::string& animationClass() const { return _animationClass; }
    // The tooltip shown; null when idle.
    const MovieClipPtr& tooltip() const { return _animationTooltip; }

private:
    void onTimer();
    void removeTooltip();

    std::string _animationClass;
    MovieClipPtr _animationTooltip;
    TriggerFuturePtr _triggerFuture;
    Tween _tween;
    Tween _fade;
    Timer _timer;
    Lifetime _life;
};

}  // namespace qx

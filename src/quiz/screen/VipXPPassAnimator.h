#pragma once

#include <memory>

#include "core/async/TriggerFuture.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Point.h"

namespace qx {

class DisplayObject;
class QuizScreen;

// Flies the VIP pass (a VIP player's extra mastery note) from the answered button to the
// player's current mastery star.
class VipXPPassAnimator {
public:
    static constexpr const char* PASS_CLIP = "VIPpassNoString";
    static constexpr const char* BURST_CLIP = "sparkleBurstVIPAnimation";
    static constexpr const char* PICTURE_SPARKLE_CLIP = "VIPpictureSparkleAnimation";
    static constexpr double FLIGHT_FACTOR = 0.3;

    explicit VipXPPassAnimator(const std::shared_ptr<QuizScreen>& quizScreen);
    ~VipXPPassAnimator();
    VipXPPassAnimator(const VipXPPassAnimator&) = delete;
    VipXPPassAnimator& operator=(const VipXPPassAnimator&) = delete;

    // Completes once the pass has landed; null when the player's stars have no current star.
    FuturePtr flyXPPass(const std::shared_ptr<DisplayObject>& buttonClip);
    void cleanUp();

    const MovieClipPtr& pass() const { return _pass; }

private:
    void landed();

    std::weak_ptr<QuizScreen> _screen;
    MovieClipPtr _pass;
    MovieClipPtr _targetStar;
    Point _target;
    TriggerFuturePtr _future;
    Lifetime _life;
};

}  // namespace qx

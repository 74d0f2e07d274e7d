#pragma once

#include <memory>

#include "core/async/TriggerFuture.h"
#include "platform/Lifetime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

namespace qx {

// The new-high-score panel after the last answer: rises from below the stage, plays, and goes
// back down; the future completes once it has left the screen.
class HighScoreAnimator {
public:
    static constexpr const char* CLIP_NAME = "GoldHighScorePanel";
    static constexpr double HIGH_SCORE_ANIMATION_DURATION = 1.7;

    HighScoreAnimator() = default;
    ~HighScoreAnimator();
    HighScoreAnimator(const HighScoreAnimator&) = delete;
    HighScoreAnimator& operator=(const HighScoreAnimator&) = delete;

    FuturePtr showHighScore(int newHighScore, const std::shared_ptr<DisplayObjectContainer>& parent);
    // Stops every pending step; the future stays pending.
    void cleanUp();

    const MovieClipPtr& panel() const { return _panel; }

private:
    void hide();

    MovieClipPtr _panel;
    TriggerFuturePtr _future;
    Lifetime _life;
};

}  // namespace qx

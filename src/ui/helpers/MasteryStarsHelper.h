#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/Lifetime.h"
#include "playlists/MasteryItem.h"

namespace qx {

class MovieClip;
class PercentageAnimator;

// A row of five mastery stars (children star0 to star4 of an editor stars clip): full stars for
// the levels reached, one star filling with the progress through the current level, empty
// stars after it, with a gap around the filling star. The view keeps the helper that setup
// returns for as long as it shows the stars; its delayed steps and tweens end with it.
class MasteryStarsHelper {
public:
    static constexpr std::int32_t LEFT = 0;
    static constexpr std::int32_t CENTER = 1;
    static constexpr std::int32_t RIGHT = 2;
    static constexpr std::int32_t NORMAL = 0;
    static constexpr std::int32_t SHOW_ZERO_COMPLETE = 1;
    static constexpr std::int32_t SHOW_ZERO_PERCENT_COMPLETE = 2;
    static constexpr double X_SHIFT = 10;
    static constexpr double X_SHIFT_BIG = 15;
    static constexpr double BIG_STAR_SCALE = 1.5;
    static constexpr double BIG_STAR_X_REPOSITION = 8;
    static constexpr double BIG_STAR_Y_REPOSITION = -9;
    static constexpr std::array<double, 5> X_POSITIONS = {0.1, 34.6, 69.1, 103.6, 138.1};
    static constexpr int EMPTY_FRAME = 1;
    static constexpr int FULL_FRAME = 132;
    static constexpr int MAX_LEVEL = 5;
    // Delays of the level-up's two steps, and the length of its moves, in seconds.
    static constexpr double LEVEL_UP_STAR_DELAY = 0.8;
    static constexpr double LEVEL_UP_MOVE_DELAY = 1.3;
    static constexpr double LEVEL_UP_MOVE_DURATION = 0.5;

    // Fills the stars clip from the item and returns the state bound to it.
    static std::shared_ptr<MasteryStarsHelper> setup(const std::shared_ptr<MovieClip>& clip, const MasteryItem& item,
                                                     std::int32_t align = LEFT, std::int32_t config = NORMAL,
                                                     bool isAfterLevelUp = false);

    MasteryStarsHelper(std::shared_ptr<MovieClip> clip, std::int32_t align, std::int32_t config);
    ~MasteryStarsHelper();

    // New completion and remaining XP within the drawn level.
    void updateMastery(const MasteryItem& item);
    // Completes the filling star after 0.8 s and moves the stars to rest from 1.3 s when the
    // item's level is above the drawn one; the caller sets the clip up again afterwards.
    void playLevelUpAnimation(const MasteryItem& item);
    // The enlarged star carrying the remaining XP.
    void switchToPercentage();
    void setCompletion();
    void positionStarsForCompletion();
    void convertToPercentage();
    void resetCurrentStarPosition(bool animate = false);
    void resetCurrentStarDisplay();

    const std::shared_ptr<MovieClip>& clip() const { return _clip; }
    const std::shared_ptr<MovieClip>& currentStar() const { return _currentStar; }
    std::int32_t level() const { return _level; }
    double completion() const { return _completion; }
    std::int32_t remaining() const { return _remaining; }
    std::int32_t align() const { return _align; }
    std::int32_t config() const { return _config; }
    const std::shared_ptr<PercentageAnimator>& animator() const { return _animator; }

private:
    std::shared_ptr<MovieClip> star(int index) const;
    std::shared_ptr<MovieClip> note() const;
    // Stops a clip at a frame without restarting it when it stands there already.
    static void showFrame(MovieClip& clip, int frame);

    std::shared_ptr<MovieClip> _clip;
    std::shared_ptr<MovieClip> _currentStar;
    std::int32_t _level = 0;
    double _completion = 0;
    std::int32_t _remaining = 0;
    std::int32_t _align = LEFT;
    std::int32_t _config = NORMAL;
    std::shared_ptr<PercentageAnimator> _animator;
    Lifetime _lifetime;
};

}  // namespace qx

/*
 * Draws a mastery level as a row of five stars and keeps it in step with the progress inside that
 * level. setup shows the stars before the current one full and those after it empty;
 * setCompletion, shared with updateMastery, then fills the current star, spaces the row and, in
 * percentage mode, puts a number in the star's note. The level and current star are fixed in
 * setup, and the later methods work from them. Delayed calls and tweens are owned by the helper's
 * lifetime guard.
 */
#include "ui/helpers/MasteryStarsHelper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "ui/helpers/PercentageAnimator.h"

namespace qx {

std::shared_ptr<MasteryStarsHelper> MasteryStarsHelper::setup(const std::shared_ptr<MovieClip>& clip,
                                                              const MasteryItem& item, std::int32_t align,
                                                              std::int32_t config, bool isAfterLevelUp) {
    if (!clip) return nullptr;
    auto helper = std::make_shared<MasteryStarsHelper>(clip, align, config);
    helper->_level = std::clamp(item.getLevel(), 0, MAX_LEVEL);
    helper->_completion = item.getCompletion();
    helper->_remaining = item.getRemainingValue();
    // With nothing achieved at level 0, the percentage mode falls back to the normal one, which
    // shows an empty star in its resting place.
    if (helper->_config == SHOW_ZERO_PERCENT_COMPLETE && helper->_level == 0 && helper->_completion == 0) {
        helper->_config = NORMAL;
    }
    // A clip of two frames has a separate picture for the top level. Right after a level-up the
    // row is kept instead, so its stars can still be shown.
    if (helper->_level == MAX_LEVEL && clip->totalFrames() == 2 && !isAfterLevelUp) {
        showFrame(*clip, 2);
        return helper;
    }
    showFrame(*clip, 1);
    // At the top level there is no current star; the pointer stays null and the other methods test
    // for it.
    if (helper->_level < MAX_LEVEL) helper->_currentStar = helper->star(helper->_level);
    for (int i = 0; i < helper->_level; ++i) {
        if (auto s = helper->star(i)) showFrame(*s, FULL_FRAME);
    }
    // Skips the current star, which setCompletion draws. At level 2, stars 0 and 1 are full, 2 is
    // current, and 3 and 4 are empty.
    for (int i = helper->_level + 1; i < 5; ++i) {
        if (auto s = helper->star(i)) showFrame(*s, EMPTY_FRAME);
    }
    helper->setCompletion();
    return helper;
}

MasteryStarsHelper::MasteryStarsHelper(std::shared_ptr<MovieClip> clip, std::int32_t align, std::int32_t config)
    : _clip(std::move(clip)), _align(align), _config(config) {}

MasteryStarsHelper::~MasteryStarsHelper() {
    if (_animator) _animator->clean();
}

std::shared_ptr<MovieClip> MasteryStarsHelper::star(int index) const {
    return std::dynamic_pointer_cast<MovieClip>(_clip->getChildByName("star" + std::to_string(index)));
}

std::shared_ptr<MovieClip> MasteryStarsHelper::note() const {
    return _currentStar ? std::dynamic_pointer_cast<MovieClip>(_currentStar->getChildByName("note")) : nullptr;
}

// A clip already on the frame is only stopped, not sent there again.
void MasteryStarsHelper::showFrame(MovieClip& clip, int frame) {
    if (clip.currentFrame() == frame) {
        clip.stop();
    } else {
        clip.gotoAndStop(frame);
    }
}

void MasteryStarsHelper::setCompletion() {
    if (_completion == 0 && _config == NORMAL) {
        if (_currentStar) showFrame(*_currentStar, EMPTY_FRAME);
    } else if (_currentStar) {
        const double percent = std::min(_completion, 100.0);
        // Spreads 0 to 100 percent over frames 2 to 104: 50 gives 51 + 2 = 53. Rounding up makes
        // even slight progress visible, as 0.5 gives 0.51, rounded to 1, and so frame 3.
        showFrame(*_currentStar, static_cast<int>(std::ceil(percent * 102 / 100)) + 2);
    }
    positionStarsForCompletion();
    convertToPercentage();
}

void MasteryStarsHelper::positionStarsForCompletion() {
    const auto atRest = [this] {
        for (int i = 0; i < 5; ++i) {
            if (auto s = star(i)) s->setX(X_POSITIONS[static_cast<std::size_t>(i)]);
        }
    };
    if (!_currentStar) {
        atRest();
        return;
    }
    const bool big = _config == SHOW_ZERO_PERCENT_COMPLETE;
    if (big) {
        _currentStar->setScaleX(BIG_STAR_SCALE);
        _currentStar->setScaleY(BIG_STAR_SCALE);
        _currentStar->setY(BIG_STAR_Y_REPOSITION);
    } else if (_currentStar->scaleX() > 1) {
        _currentStar->setScaleX(1);
        _currentStar->setScaleY(1);
        _currentStar->setY(0);
    }
    if (_completion == 0 && _config == NORMAL) {
        atRest();
        return;
    }
    const double s = big ? X_SHIFT_BIG : X_SHIFT;
    const double b = big ? BIG_STAR_X_REPOSITION : 0;
    // Offsets of the stars before, at and after the current one.
    double before = 0, at = 0, after = 0;
    // The current star gets an extra gap of s on both sides, and the alignment chooses which part
    // of the row stays put. For a normal star at level 2, CENTER moves stars 0 and 1 left by s and
    // 3 and 4 right by s; RIGHT leaves 3 and 4 in place, and the default leaves 0 and 1. In the
    // big case b draws the enlarged star further left.
    switch (_align) {
        case CENTER: before = -s, at = -b, after = s; break;
        case RIGHT: before = -2 * s, at = -s - b, after = 0; break;
        default: before = 0, at = s - b, after = 2 * s; break;
    }
    for (int i = 0; i < 5; ++i) {
        auto st = star(i);
        if (!st) continue;
        const double x = X_POSITIONS[static_cast<std::size_t>(i)];
        st->setX(x + (i < _level ? before : i == _level ? at : after));
    }
}

void MasteryStarsHelper::convertToPercentage() {
    if (_config != SHOW_ZERO_PERCENT_COMPLETE) return;
    auto n = note();
    if (!n) return;
    // The number's text field is fetched after frame 2 is shown. Once the note is there, later
    // calls keep the animator and only give it the new value.
    if (n->currentFrame() != 2) {
        n->gotoAndStop(2);
        if (_animator) _animator->clean();
        _animator = PercentageAnimator::create(std::dynamic_pointer_cast<TextField>(n->getChildByName("textfield")),
                                               _remaining);
    } else if (_animator) {
        _animator->animateTo(_remaining, 0);
    }
}

void MasteryStarsHelper::switchToPercentage() {
    // Set first, because both calls below test the mode.
    _config = SHOW_ZERO_PERCENT_COMPLETE;
    convertToPercentage();
    positionStarsForCompletion();
}

void MasteryStarsHelper::updateMastery(const MasteryItem& item) {
    _completion = item.getCompletion();
    _remaining = item.getRemainingValue();
    setCompletion();
}

void MasteryStarsHelper::playLevelUpAnimation(const MasteryItem& item) {
    _completion = item.getCompletion();
    _remaining = item.getRemainingValue();
    // The number goes away even when the level has not risen and no animation follows.
    resetCurrentStarDisplay();
    if (item.getLevel() <= _level) return;
    // _level still holds the level from setup, so this is the star that was being filled until
    // now.
    if (auto filling = star(_level)) {
        std::weak_ptr<MovieClip> weak = filling;
        Tween::delayedCall(LEVEL_UP_STAR_DELAY, [weak] {
            auto s = weak.lock();
            if (!s || !s->frameOfLabel("completed")) return;
            const int last = s->totalFrames();
            // Script indexes count from 0, so last - 1 is the final frame. The clip holds this
            // script itself, so a raw pointer avoids a cycle.
            s->addFrameScript(last - 1, [raw = s.get()] { raw->stop(); });
            s->gotoAndPlay("completed");
        }, {.owner = _lifetime.guard()});
    }
    // Capturing this relies on the owner guard, which ties the call to the helper's lifetime.
    Tween::delayedCall(LEVEL_UP_MOVE_DELAY, [this] {
        resetCurrentStarPosition(true);
        for (int i = 0; i < 5; ++i) {
            if (auto s = star(i)) {
                // Closes the gaps that positionStarsForCompletion opened around the current star,
                // while that star shrinks over the same duration.
                Tween::to(s, LEVEL_UP_MOVE_DURATION, {{"x", X_POSITIONS[static_cast<std::size_t>(i)]}},
                          {.ease = "popUp", .owner = _lifetime.guard()});
            }
        }
    }, {.owner = _lifetime.guard()});
}

void MasteryStarsHelper::resetCurrentStarPosition(bool animate) {
    // Only an enlarged star has anything to undo.
    if (!_currentStar || _currentStar->scaleX() <= 1) return;
    if (animate) {
        Tween::to(_currentStar, LEVEL_UP_MOVE_DURATION, {{"scaleX", 1}, {"scaleY", 1}, {"y", 0}},
                  {.ease = "popUp", .owner = _lifetime.guard()});
    } else {
        _currentStar->setScaleX(1);
        _currentStar->setScaleY(1);
        _currentStar->setY(0);
    }
}

void MasteryStarsHelper::resetCurrentStarDisplay() {
    if (!_currentStar) return;
    // Dropped before the note leaves the frame with its text field; with the note back on frame 1,
    // convertToPercentage would build a new animator.
    if (_animator) {
        _animator->clean();
        _animator.reset();
    }
    if (auto n = note()) n->gotoAndStop(1);
}

}  // namespace qx

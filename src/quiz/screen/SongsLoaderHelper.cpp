#include "quiz/screen/SongsLoaderHelper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/log/Logger.h"
#include "ui/UIUtils.h"

namespace qx {

SongsLoaderHelper::SongsLoaderHelper(std::shared_ptr<DisplayObjectContainer> progressView, int nbSongs,
                                     Range recordsProgressRange, int mode)
    : _view(std::move(progressView)),
      _nbSongs(std::max(0, nbSongs)),
      _range(recordsProgressRange),
      _mode(mode),
      _animations(static_cast<std::size_t>(_nbSongs)) {}

std::shared_ptr<MovieClip> SongsLoaderHelper::record(int index) const {
    if (!_view) return nullptr;
    return std::dynamic_pointer_cast<MovieClip>(_view->getChildByName("record" + std::to_string(index)));
}

void SongsLoaderHelper::setup() {
    const auto first = record(0);
    const int finalFrame = first ? first->totalFrames() : 0;
    for (int i = 0; i < _nbSongs; ++i) {
        auto rec = record(i);
        if (!rec) continue;
        rec->gotoAndStop(_range.first);
        std::weak_ptr<MovieClip> weak = rec;
        rec->addFrameScript(finalFrame - 1, [weak] {
            if (auto r = weak.lock()) r->gotoAndStop(1);
        });
    }
}

int SongsLoaderHelper::targetFrame(double percentage) const {
    // Rounded first so that float noise never pushes an exact frame to the next one.
    const double exact = _range.first + (_range.second - _range.first) * percentage / 100.0;
    return static_cast<int>(std::ceil(std::round(exact * 1e9) / 1e9));
}

void SongsLoaderHelper::updateLoaderProgress(const std::vector<int>& percentages) {
    if (_mode == PROGRESS_LOGIC_GLOBAL) {
        double sum = 0;
        for (int p : percentages) sum += p;
        for (int i = 0; i < static_cast<int>(percentages.size()) && sum > 0; ++i, sum -= 100) {
            if (auto rec = record(i)) moveRecord(i, rec, std::min(sum, 100.0));
        }
        return;
    }
    for (int i = 0; i < static_cast<int>(percentages.size()); ++i) {
        auto rec = record(i);
        if (!rec) {
            Logger::warn("[SongsLoaderHelper] updateIndividualProgress() clip has no child 'record" + std::to_string(i) +
                         "'");
            continue;
        }
        moveRecord(i, rec, percentages[static_cast<std::size_t>(i)]);
    }
}

void SongsLoaderHelper::moveRecord(int index, const std::shared_ptr<MovieClip>& rec, double percentage) {
    const int target = targetFrame(percentage);
    const int current = rec->currentFrame();
    // Never backward, and never out of the end animation or the rest on frame 1.
    if (current < _range.first || current > target) return;
    if (percentage >= 100)
        playTo(index, rec, _range.second, true);
    else
        playTo(index, rec, target, false);
}

void SongsLoaderHelper::playTo(int index, const std::shared_ptr<MovieClip>& rec, int target, bool end) {
    if (index >= static_cast<int>(_animations.size())) _animations.resize(static_cast<std::size_t>(index) + 1);
    auto& animation = _animations[static_cast<std::size_t>(index)];
    animation.kill();
    const double rate = UIUtils::getDefaultFrameRate();
    const double duration = std::max(0, target - rec->currentFrame()) / rate;
    std::weak_ptr<MovieClip> weak = rec;
    const int endStart = _range.second + 1;
    TweenOptions options{.ease = "linear"};
    if (end) {
        options.onComplete = [weak, endStart] {
            if (auto r = weak.lock()) r->gotoAndPlay(endStart);
        };
    }
    animation = Tween::to(rec, duration, {{"frame", static_cast<double>(target)}}, options);
}

void SongsLoaderHelper::onFinished() {
    for (int i = 0; i < _nbSongs; ++i) {
        auto rec = record(i);
        if (!rec) continue;
        const int current = rec->currentFrame();
        if (current >= _range.first && current <= _range.second) playTo(i, rec, _range.second, true);
    }
}

void SongsLoaderHelper::dispose() { UIUtils::removeFromParent(_view); }

}  // namespace qx

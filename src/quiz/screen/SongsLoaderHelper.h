#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"

namespace qx {

// Fills a row of record-shaped clips (children "record0" ... "record<n-1>" of the view) from
// the download percentages of the round's clips. A record plays forward only through its fill
// frames [first, last], then its end animation (the frames after last), then rests on frame 1.
class SongsLoaderHelper {
public:
    // The fill frames of a record: from empty (first) to full (last).
    using Range = std::pair<int, int>;

    static constexpr int PROGRESS_LOGIC_GLOBAL = 1;
    static constexpr int PROGRESS_LOGIC_INDIVIDUAL = 2;
    static constexpr Range RECORD_PROGRESS_MOBILE{5, 55};
    static constexpr Range RECORD_PROGRESS_CANVAS{66, 80};
    static constexpr Range RECORD_PROGRESS_CANVAS_PARTY{5, 25};

    SongsLoaderHelper(std::shared_ptr<DisplayObjectContainer> progressView, int nbSongs, Range recordsProgressRange,
                      int mode = PROGRESS_LOGIC_INDIVIDUAL);
    SongsLoaderHelper(const SongsLoaderHelper&) = delete;
    SongsLoaderHelper& operator=(const SongsLoaderHelper&) = delete;

    // Holds every record on its first fill frame; a record that reaches its final frame goes
    // back to frame 1 and stops there.
    void setup();
    // One percentage (0 to 100) per clip: record i follows clip i (individual mode), or the
    // records fill one after another from the sum (global mode).
    void updateLoaderProgress(const std::vector<int>& percentages);
    // Plays every record that is still filling to full and through its end animation.
    void onFinished();
    // Takes the view off its parent.
    void dispose();

    // The frame that shows percentage p: ceil(first + (last - first) * p / 100).
    int targetFrame(double percentage) const;
    const std::shared_ptr<DisplayObjectContainer>& view() const { return _view; }

private:
    std::shared_ptr<MovieClip> record(int index) const;
    void moveRecord(int index, const std::shared_ptr<MovieClip>& record, double percentage);
    // Replaces the record's frame animation by one to frame target; with end, the record then
    // plays on through its end animation.
    void playTo(int index, const std::shared_ptr<MovieClip>& record, int target, bool end);

    std::shared_ptr<DisplayObjectContainer> _view;
    int _nbSongs;
    Range _range;
    int _mode;
    std::vector<Tween> _animations;
};

}  // namespace qx

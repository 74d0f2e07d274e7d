#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"

namespace qx {

// The frame numbers of the labelled frames of clips, collected once so that animations can
// attach scripts to named frames: one map per clip from label to frame number (from 1). The
// maps hold their clips weakly. Static only.
class TimelineFrameLabelHelper {
public:
    TimelineFrameLabelHelper() = delete;

    // Builds the map of each clip, replacing every earlier map.
    static void initFrameLabelMap(const std::vector<MovieClipPtr>& clips);
    // The label's frame number less 1 (the index frame scripts take) with offset, the frame
    // number without; 0 for a label the clip lacks, and 0 with a logged warning when no map was
    // built or the clip has none.
    static int getFrameNum(const MovieClipPtr& clip, const std::string& label, bool offset = true);
    // The distance between two labels' getFrameNum results.
    static int getFrameDiff(const MovieClipPtr& clip, const std::string& label1, const std::string& label2);
    // Forgets every map (tests).
    static void reset();
};

}  // namespace qx

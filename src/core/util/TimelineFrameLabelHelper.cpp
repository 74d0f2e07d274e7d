/*
 * Collects the labelled frames of a set of clips once and answers later lookups from that shared
 * static table. initFrameLabelMap has to run before the lookups, which otherwise log a warning and
 * give 0. Clips are matched by identity, not by name.
 */
#include "core/util/TimelineFrameLabelHelper.h"

#include <cstdlib>
#include <map>
#include <optional>

#include "core/log/Logger.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {
const InstanceResets::Registration registration(InstanceResets::Core, &TimelineFrameLabelHelper::reset);

struct ClipMap {
    std::weak_ptr<MovieClip> clip;
    std::map<std::string, int> frames;
};

// None until the first initFrameLabelMap.
std::optional<std::vector<ClipMap>>& maps() {
    static std::optional<std::vector<ClipMap>> m;
    return m;
}

}  // namespace

void TimelineFrameLabelHelper::initFrameLabelMap(const std::vector<MovieClipPtr>& clips) {
    auto& m = maps().emplace();
    for (const auto& clip : clips) {
        if (!clip) continue;
        ClipMap entry{clip, {}};
        // emplace keeps the first entry, so of two labels with the same name the earlier in the
        // list counts.
        for (const auto& label : clip->currentLabels()) entry.frames.emplace(label.name, label.frame);
        m.push_back(std::move(entry));
    }
}

int TimelineFrameLabelHelper::getFrameNum(const MovieClipPtr& clip, const std::string& label, bool offset) {
    const auto& m = maps();
    const ClipMap* found = nullptr;
    if (m && clip) {
        // An expired entry locks to null and cannot equal the non-null clip. For a clip listed
        // twice the last entry wins.
        for (const auto& entry : *m)
            if (entry.clip.lock() == clip) found = &entry;
    }
    if (!found) {
        Logger::warn("[TimelineFrameLabelHelper.getFrameNum()]",
                     m ? "no frame label map for the clip \"" + (clip ? clip->name() : std::string()) + "\""
                       : "no frame label map was built");
        return 0;
    }
    const auto it = found->frames.find(label);
    if (it == found->frames.end()) return 0;
    return offset ? it->second - 1 : it->second;
}

int TimelineFrameLabelHelper::getFrameDiff(const MovieClipPtr& clip, const std::string& label1,
                                           const std::string& label2) {
    // Both numbers are less by 1, which cancels out: frames 5 and 12 give 7.
    return std::abs(getFrameNum(clip, label1) - getFrameNum(clip, label2));
}

void TimelineFrameLabelHelper::reset() { maps().reset(); }

}  // namespace qx

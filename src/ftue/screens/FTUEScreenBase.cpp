/*
 * Ends an onboarding screen through one signal and turns the frame labels of its clips into frame
 * numbers. The label map has to be recorded before a lookup can succeed, and a failed lookup gives
 * 0 instead of throwing, so callers must cope with frame 0.
 */
#include "ftue/screens/FTUEScreenBase.h"

#include <cstdlib>

#include "core/log/Logger.h"
#include "core/value/ClassName.h"

QX_REGISTER_CLASS(FTUEScreenBase, "ftue.screens");

namespace qx {

FTUEScreenBase::FTUEScreenBase() = default;

FTUEScreenBase::~FTUEScreenBase() = default;

void FTUEScreenBase::setMachine(FTUEMachine&) {}

std::string FTUEScreenBase::getTrackingName() const { return {}; }

void FTUEScreenBase::complete(const Value& value) {
    // The step moves on inside the dispatch, and the screen manager drops this screen then.
    const auto keepAlive = weak_from_this().lock();
    screenComplete.dispatch(value);
    // Dropping the listeners after the dispatch means a later call reaches nobody, unless
    // something has subscribed again in the meantime.
    screenComplete.removeAll();
}

void FTUEScreenBase::initFrameLabelMap(const std::vector<MovieClipPtr>& clips) {
    _frameLabels.clear();
    _frameLabelsRecorded = true;
    for (const MovieClipPtr& clip : clips) {
        if (!clip) continue;
        // The entry is created even for a clip without labels, so lookups on such a clip give 0
        // without the warning for an unknown clip.
        auto& labels = _frameLabels[clip];
        for (const FrameLabel& label : clip->currentLabels()) labels[label.name] = label.frame;
    }
}

int FTUEScreenBase::getFrameNum(const MovieClipPtr& clip, const std::string& label) const {
    if (!_frameLabelsRecorded) {
        Logger::warn("[FTUEScreenBase.getFrameNum] the frame label map was never recorded", label);
        return 0;
    }
    const auto found = _frameLabels.find(clip);
    if (found == _frameLabels.end()) {
        Logger::warn("[FTUEScreenBase.getFrameNum] the clip is not in the frame label map", label);
        return 0;
    }
    const auto frame = found->second.find(label);
    return frame == found->second.end() ? 0 : frame->second;
}

int FTUEScreenBase::getFrameDiff(const MovieClipPtr& clip, const std::string& label1, const std::string& label2) const {
    return std::abs(getFrameNum(clip, label1) - getFrameNum(clip, label2));
}

}  // namespace qx

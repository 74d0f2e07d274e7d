#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"

namespace qx {

class FTUEMachine;

// The base of the onboarding screens: a full-screen container with the completion signal its
// step waits for, the hook through which the step hands over the flow machine, the page name,
// and frame counts read from the frame labels of the screen's clips, by which screens time
// their code-driven tweens. Registered under its own name; every onboarding screen is
// registered as implementing it, which the screen manager checks before showing one.
class FTUEScreenBase : public Sprite, public IPageTracking {
public:
    FTUEScreenBase();
    ~FTUEScreenBase() override;
    FTUEScreenBase(const FTUEScreenBase&) = delete;
    FTUEScreenBase& operator=(const FTUEScreenBase&) = delete;

    // Dispatched once when the screen is done; a screen whose step expects a value dispatches
    // it with that value itself (Value() from the base).
    Signal<const Value&> screenComplete;

    // Receives the machine once its services are ready; nothing in the base.
    virtual void setMachine(FTUEMachine& machine);
    // The page name; empty in the base.
    std::string getTrackingName() const override;

    // Records every frame label of each clip with its frame number; replaces the whole map.
    void initFrameLabelMap(const std::vector<MovieClipPtr>& clips);
    // The label's frame number; 0 when the clip lacks it, and 0 with a warning when the map was
    // never recorded or the clip is not in it.
    int getFrameNum(const MovieClipPtr& clip, const std::string& label) const;
    // The frames between two labels, whichever comes first (a missing label counts as frame 0).
    int getFrameDiff(const MovieClipPtr& clip, const std::string& label1, const std::string& label2) const;

protected:
    // Dispatches screenComplete once with value and drops its listeners; screens stop their
    // own animations, listeners and sounds and then call it.
    virtual void complete(const Value& value = {});

private:
    std::map<MovieClipPtr, std::map<std::string, int>> _frameLabels;
    bool _frameLabelsRecorded = false;
};

}  // namespace qx

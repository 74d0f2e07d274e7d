#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Sprite.h"

namespace qx {

// A named frame of a timeline.
struct FrameLabel {
    std::string name;  // the label
    int frame = 1;     // its frame number, from 1

    bool operator==(const FrameLabel&) const = default;
};

// A sprite with a timeline: numbered frames (from 1), frame labels, a playhead that plays at the
// loop's frame rate (looping from the last frame to the first) or stands still, children that
// take a state per keyframe (moved, scaled, turned, faded, hidden, tinted, optionally
// interpolated up to the next keyframe) or exist only on some frames, and scripts that run when
// the playhead enters their frame.
//
// A clip plays from its creation until stopped. Each frame of the loop the playhead moves on,
// then the clip's own "enterFrame" listeners hear it (so they see the new frame before it is
// drawn). The timeline sets a child's state only where it changes between two frames, so code
// may move or resize children that the timeline leaves alone. Clips are usually built by
// ClipLibrary from the art's data.
class MovieClip : public Sprite {
public:
    // The state of a timeline child on a keyframe.
    struct ChildState {
        double x = 0;                         // position in the clip
        double y = 0;
        double scaleX = 1;                    // scale
        double scaleY = 1;
        double rotation = 0;                  // clockwise, in degrees
        double alpha = 1;                     // opacity
        bool visible = true;                  // shown or hidden
        ColorTransform color;                 // tint
        std::optional<double> width;          // set after the scale, when given
        std::optional<double> height;         // set after the scale, when given

        bool operator==(const ChildState&) const = default;
    };
    // A keyframe of a timeline child: from this frame on the child takes state, moving towards
    // the next keyframe's state when tween is set.
    struct Keyframe {
        int frame = 1;       // its frame number
        ChildState state;    // the child's state from this frame on
        bool tween = false;  // moves towards the next keyframe's state
    };

    // A clip of one frame, playing.
    MovieClip();
    ~MovieClip() override;

    // --- Frames and labels

    // The number of frames.
    int totalFrames() const { return _totalFrames; }
    // The frame shown, from 1.
    int currentFrame() const { return _currentFrame; }
    // The label of the current frame or, when it has none, of the nearest labelled frame before
    // it; empty when there is none.
    std::string currentLabel() const;
    // The label of the current frame itself; empty when it has none.
    std::string currentFrameLabel() const;
    // Every label, in frame order.
    const std::vector<FrameLabel>& currentLabels() const { return _labels; }
    // The frame number of a label; none when the clip has no such label.
    std::optional<int> frameOfLabel(std::string_view label) const;
    // Whether the playhead is moving.
    bool isPlaying() const { return _playing; }

    // --- Playhead

    // Lets the playhead move on from the current frame.
    void play();
    // Holds the playhead on the current frame.
    void stop();
    // Shows a frame (clamped to 1..totalFrames) and plays on from it.
    void gotoAndPlay(int frame);
    // Shows the frame of a label and plays on from it; an unknown label logs a warning and
    // does nothing.
    void gotoAndPlay(std::string_view label);
    // Shows a frame (clamped to 1..totalFrames) and stops there.
    void gotoAndStop(int frame);
    // Shows the frame of a label and stops there; an unknown label logs a warning and does
    // nothing.
    void gotoAndStop(std::string_view label);
    // Shows the next frame and stops (stays on the last frame).
    void nextFrame();
    // Shows the previous frame and stops (stays on the first frame).
    void prevFrame();

    // --- Scripts

    // Runs fn each time the playhead enters the frame at frameIndex (counted from 0: frame
    // number - 1), by playing or by a goto, replacing the frame's earlier script; a null fn
    // removes it. A script added for the frame shown now runs the next time it is entered. An
    // index outside the clip is logged and ignored. The script ends with the clip, or earlier
    // with owner when one is given.
    void addFrameScript(int frameIndex, std::function<void()> fn);
    void addFrameScript(int frameIndex, std::function<void()> fn, Guard owner);

    // --- Building (ClipLibrary)

    // Sets the number of frames (at least 1); labels and scripts beyond it are dropped and the
    // playhead is pulled in.
    void setTotalFrames(int frames);
    // Names a frame (1..totalFrames); a label of that name moves there. False and a warning
    // for a frame outside the clip.
    bool addFrameLabel(const std::string& name, int frame);
    // Adds a child that the timeline shows from firstFrame to lastFrame, in the states of its
    // keyframes (sorted by frame, the first at firstFrame; without keyframes it keeps its own
    // state). Later timeline children lie above earlier ones.
    void addTimelineChild(const DisplayObjectPtr& child, int firstFrame, int lastFrame, std::vector<Keyframe> keyframes);
    // The art's own action on a frame (frameIndex from 0), run before the frame's script.
    void setTimelineAction(int frameIndex, std::function<void()> fn);
    // Shows the first frame as a new clip does: places the timeline children and runs the
    // first frame's action and script. Called once, when the clip is built.
    void begin();
    // The linkage name of the art it was built from; empty for a clip made in code.
    const std::string& linkageName() const { return _linkageName; }
    void setLinkageName(std::string name) { _linkageName = std::move(name); }

    // --- Tweens

    // Adds "frame": the current frame; a tween's value is rounded to the nearest frame and
    // shown with gotoAndStop.
    bool getTweenProperty(std::string_view name, double& value) const override;
    bool setTweenProperty(std::string_view name, double value) override;
    // "frameLabel": the frame number of a label it has.
    bool resolveTweenLabel(std::string_view name, std::string_view label, double& value) const override;

protected:
    void listenerAdded(const std::string& type) override;

private:
    struct Layer {
        DisplayObjectPtr child;
        int firstFrame = 1;
        int lastFrame = 1;
        std::vector<Keyframe> keyframes;
    };
    struct Script {
        std::function<void()> fn;
        Guard owner;
        bool hasOwner = false;
    };

    // The state of a layer's child on a frame; none when it is absent there.
    static std::optional<ChildState> stateAt(const Layer& layer, int frame);
    static void applyState(DisplayObject& child, const ChildState& state);
    // Moves the playhead to frame, updating the children, and runs its scripts when it moved.
    void moveTo(int frame, bool force = false);
    void updateLayers(int from, int to, bool force);
    void runScripts(int frame);
    void onTick();
    void updateClock();
    void warn(const std::string& message) const;

    std::string _linkageName;
    int _totalFrames = 1;
    int _currentFrame = 1;
    bool _playing = true;
    std::vector<FrameLabel> _labels;
    std::vector<Layer> _layers;
    std::map<int, std::function<void()>> _actions;  // by frame index
    std::map<int, Script> _scripts;                 // by frame index
    int _scriptDepth = 0;
    ScopedConnection _clock;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace qx

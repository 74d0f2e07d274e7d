#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"

namespace qx {

// Joins the fourth slot's cover picture and its reveal animation: whichever comes second lets
// the button reveal the record.
class TrialAnimationScheduler {
public:
    explicit TrialAnimationScheduler(const DisplayObjectContainerPtr& target) : _target(target) {}

    // Whether the picture goes into that holder.
    bool isSameTarget(const DisplayObjectContainer* holder) const { return holder && holder == _target.lock().get(); }
    void onPictureLoaded() { _isPictureLoaded = true; }
    void onAnimationComplete() { _isAnimationComplete = true; }
    bool isPictureLoaded() const { return _isPictureLoaded; }
    bool isAnimationComplete() const { return _isAnimationComplete; }

private:
    bool _isPictureLoaded = false;
    bool _isAnimationComplete = false;
    std::weak_ptr<DisplayObjectContainer> _target;
};

}  // namespace qx

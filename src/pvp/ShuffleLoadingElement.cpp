#include "pvp/ShuffleLoadingElement.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"

namespace qx {

namespace {

void restart(MovieClip& element) {
    if (auto globe = element.getDescendantAs<MovieClip>("globe")) globe->gotoAndPlay(1);
}

}  // namespace

ShuffleLoadingElement::ShuffleLoadingElement(MovieClipPtr clip)
    : _clip(clip ? std::move(clip) : ClipLibrary::instance().create(LINKAGE)) {
    // Both belong to the clip and hold it only weakly: entering its first frame, and being put
    // on the display while on it (a panel going to the frame that holds the element).
    std::weak_ptr<MovieClip> element = _clip;
    _clip->addFrameScript(0, [element] {
        if (auto shown = element.lock()) restart(*shown);
    });
    _clip->addEventListener(DisplayEventType::ADDED_TO_STAGE, [element](Event& event) {
        auto shown = element.lock();
        if (shown && event.target() == shown.get() && shown->currentFrame() == 1) restart(*shown);
    });
}

void ShuffleLoadingElement::restartGlobe() const { restart(*_clip); }

}  // namespace qx

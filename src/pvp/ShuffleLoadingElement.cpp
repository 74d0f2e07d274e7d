#include "pvp/ShuffleLoadingElement.h"

#include "platform/clips/ClipLibrary.h"

namespace qx {

namespace {

void restart(MovieClip& element) {
    if (auto globe = element.getDescendantAs<MovieClip>("globe")) globe->gotoAndPlay(1);
}

}  // namespace

ShuffleLoadingElement::ShuffleLoadingElement(MovieClipPtr clip)
    : _clip(clip ? std::move(clip) : ClipLibrary::instance().create(LINKAGE)) {
    // The script belongs to the clip; it holds the clip only weakly.
    std::weak_ptr<MovieClip> element = _clip;
    _clip->addFrameScript(0, [element] {
        if (auto shown = element.lock()) restart(*shown);
    });
}

void ShuffleLoadingElement::restartGlobe() const { restart(*_clip); }

}  // namespace qx

#include "ui/navigation/scroll/ContainerScrollBar.h"

#include "platform/clips/ClipLibrary.h"

namespace qx {

ContainerScrollBar::ContainerScrollBar() {
    auto clip = ClipLibrary::instance().create(LINKAGE_NAME);
    _track = clip->getChildByName("track");
    _thumb = std::dynamic_pointer_cast<MovieClip>(clip->getChildByName("scrollBarThumb"));
    // The parts become the bar's own children, so that code finds them by name on the bar.
    if (!_track) _track = std::make_shared<Sprite>();
    if (!_thumb) _thumb = std::make_shared<MovieClip>();
    addChild(_track);
    addChild(_thumb);
    showThumbLook(NORMAL);
}

void ContainerScrollBar::showThumbLook(const char* label) { _thumb->gotoAndStop(label); }

}  // namespace qx

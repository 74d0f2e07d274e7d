#include "welcome/LanguageListPanel.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"

namespace qx {

LanguageListPanel::LanguageListPanel() : _clip(ClipLibrary::instance().create(LINKAGE_NAME)) {
    addChild(_clip);
    setMouseChildren(false);
    // The scripts end with the clip, which the row owns.
    _clip->addFrameScript(FRAME_CHOOSABLE - 1, [this] { applyFrame(CHOOSABLE_COLOR); });
    _clip->addFrameScript(FRAME_CURRENT - 1, [this] { applyFrame(CURRENT_COLOR); });
    // The first frame is shown already: its script runs only when it is entered again.
    applyFrame(CHOOSABLE_COLOR);
}

void LanguageListPanel::gotoAndStop(int frame) { _clip->gotoAndStop(frame); }

std::shared_ptr<TextField> LanguageListPanel::textfield() const {
    return std::dynamic_pointer_cast<TextField>(_clip->getChildByName("textfield"));
}

void LanguageListPanel::applyFrame(std::uint32_t color) {
    _clip->stop();
    if (auto field = textfield()) field->setTextColor(color);
}

}  // namespace qx

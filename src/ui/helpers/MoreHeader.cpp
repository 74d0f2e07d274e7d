#include "ui/helpers/MoreHeader.h"

#include "platform/display/TextField.h"

namespace qx {

MoreHeader::MoreHeader() { addFrameScript(0, [this] { onFirstFrame(); }); }

void MoreHeader::onFirstFrame() {
    if (auto title = headerText()) title->setMouseEnabled(false);
}

DisplayObjectPtr MoreHeader::backButton() const { return getChildByName("backButton"); }

std::shared_ptr<TextField> MoreHeader::headerText() const {
    return std::dynamic_pointer_cast<TextField>(getChildByName("headerText"));
}

}  // namespace qx

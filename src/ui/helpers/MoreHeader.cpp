#include "ui/helpers/MoreHeader.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"

namespace qx {

MoreHeader::MoreHeader() { addFrameScript(0, [this] { onFirstFrame(); }); }

std::shared_ptr<MoreHeader> MoreHeader::create() {
    auto header = std::make_shared<MoreHeader>();
    auto art = ClipLibrary::instance().create(LINKAGE_NAME);
    while (art->numChildren() > 0) header->addChild(art->getChildAt(0));
    header->begin();
    return header;
}

void MoreHeader::onFirstFrame() {
    if (auto title = headerText()) title->setMouseEnabled(false);
}

DisplayObjectPtr MoreHeader::backButton() const { return getChildByName("backButton"); }

std::shared_ptr<TextField> MoreHeader::headerText() const {
    return std::dynamic_pointer_cast<TextField>(getChildByName("headerText"));
}

void MoreHeader::centreOnStage(double stageWidth) {
    setX((stageWidth - width()) / 2);
    stretchBackground(stageWidth);
}

void MoreHeader::stretchToStage(double stageWidth) {
    stretchBackground(stageWidth);
    if (auto button = backButton()) button->setX(button->x() - x() / scaleX());
}

void MoreHeader::stretchBackground(double stageWidth) {
    if (numChildren() == 0) return;
    auto background = getChildAt(0);
    background->setWidth(stageWidth / scaleX());
    background->setX(-x() / scaleX());
}

}  // namespace qx

#include "ui/helpers/MoreHeader.h"

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/Lifetime.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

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

std::shared_ptr<MoreHeader> MoreHeader::createForScreen(std::function<void()> onBack, Lifetime& life) {
    auto header = create();
    header->setScaleX(UIUtils::widthScaleRatio);
    header->setScaleY(UIUtils::widthScaleRatio);
    header->setY(MobileDeviceUtil::getPossibleTopOffset());
    if (auto button = header->backButton()) {
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [onBack = std::move(onBack)] { onBack(); }, life);
    }
    if (DeviceUtil::isTablet()) {
        const double stageWidth = UIUtils::stageWidth();
        header->setX((stageWidth - UIUtils::DEFAULT_WIDTH * header->scaleX()) / 2);
        header->stretchToStage(stageWidth);
    }
    return header;
}

}  // namespace qx

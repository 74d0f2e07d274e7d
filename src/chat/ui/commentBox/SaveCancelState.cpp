#include "chat/ui/commentBox/SaveCancelState.h"

#include <algorithm>

#include "chat/ui/commentBox/ChatScreenCommentBox.h"
#include "chat/ui/commentBox/KeyboardUpState.h"
#include "chat/ui/commentBox/PhotoPanelState.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/GifPlayer.h"
#include "platform/display/MouseEvent.h"
#include "ui/UIUtils.h"

namespace qx {

void SaveCancelState::enter(CommentBoxState*, const CommentBoxStateArgs& args) {
    _imageMessage = args.attachment;
    showPart("photoButton", false);
    showPart("textButton", false);
    showPart("sendButton", true);
    showPart("cancelButton", true);
    showPart("box", false);
    showPart("text", false);
    if (DisplayObjectPtr send = part("sendButton"))
        send->addEventListener(
            MouseEvent::CLICK,
            [this](Event& e) {
                e.stopPropagation();
                onSend();
            },
            _entry);
    if (DisplayObjectPtr cancel = part("cancelButton"))
        cancel->addEventListener(
            MouseEvent::CLICK,
            [this](Event& e) {
                e.stopPropagation();
                onCancel();
            },
            _entry);
    if (const MovieClipPtr& panel = _box.photoPanel()) {
        panel->setVisible(true);
        for (const char* name : {"cameraButton", "photoLibraryButton"})
            if (DisplayObjectPtr button = panel->getChildByName(name)) button->setVisible(false);
        if (DeviceUtil::isTablet()) {
            const double stageDesignWidth = UIUtils::stageWidth() / UIUtils::widthScaleRatio;
            panel->setX((stageDesignWidth - 640) / 2);
            if (DisplayObjectPtr background = panel->numChildren() > 0 ? panel->getChildAt(0) : nullptr) {
                background->setWidth(stageDesignWidth);
                background->setX(-panel->x());
            }
            if (DisplayObjectPtr send = part("sendButton")) send->setX(stageDesignWidth - send->width());
        }
    }
    showPreview();
    positionInputBar();
}

void SaveCancelState::positionInputBar() {
    const MovieClipPtr bar = chatBox();
    if (!bar) return;
    DisplayObjectPtr bg = part("background");
    if (bg) bg->setHeight(_box.bgHeight);
    if (DisplayObjectPtr box = part("box")) box->setHeight(_box.boxBgHeight);
    if (bg) bar->setY(-bg->height());
    const MovieClipPtr& panel = _box.photoPanel();
    const DisplayObjectPtr background = panel && panel->numChildren() > 0 ? panel->getChildAt(0) : nullptr;
    _box.setY(UIUtils::stageHeight() - (background ? background->height() : 0) * UIUtils::widthScaleRatio);
}

// The first slot of the panel shows the picture, enlarged; the other slots hide.
void SaveCancelState::showPreview() {
    removePreview();
    const MovieClipPtr& panel = _box.photoPanel();
    if (!panel || !_imageMessage) return;
    for (int i = 1; i < 4; ++i)
        if (DisplayObjectPtr other = panel->getChildByName("image" + std::to_string(i))) other->setVisible(false);
    _slot = panel->getChildByName("image0");
    auto slot = std::dynamic_pointer_cast<DisplayObjectContainer>(_slot);
    if (!slot) return;
    _slotX = slot->x();
    _slotY = slot->y();
    _slotScale = slot->scaleX();
    slot->setVisible(true);
    if (_imageMessage->gifPlayer)
        _preview = _imageMessage->gifPlayer;
    else if (_imageMessage->bitmapData)
        _preview = std::make_shared<Bitmap>(_imageMessage->bitmapData, true);
    const DisplayObjectPtr inside = slot->getChildByName("inside");
    if (_preview && inside) {
        const double side = inside->width();
        const double smaller = std::min(_preview->width(), _preview->height());
        if (smaller > 0) {
            _preview->setScaleX(side / smaller);
            _preview->setScaleY(side / smaller);
        }
        _preview->setX((side - _preview->width()) / 2);
        _preview->setY((side - _preview->height()) / 2);
        slot->addChild(_preview);
        _preview->setMask(inside);
    }
    panel->setChildIndex(slot, panel->numChildren() - 1);
    const double x = DeviceUtil::isTablet()
                         ? (UIUtils::stageWidth() / UIUtils::widthScaleRatio - slot->width() * PREVIEW_SCALE + 120) / 2
                         : PREVIEW_X;
    slot->setX(x);
    slot->setY(PREVIEW_Y);
    slot->setScaleX(_slotScale * PREVIEW_SCALE);
    slot->setScaleY(_slotScale * PREVIEW_SCALE);
}

void SaveCancelState::removePreview() {
    if (_preview) {
        _preview->setMask(nullptr);
        if (DisplayObjectContainer* parent = _preview->parent()) parent->removeChild(_preview.get());
    }
    _preview.reset();
    if (_slot) {
        _slot->setX(_slotX);
        _slot->setY(_slotY);
        _slot->setScaleX(_slotScale);
        _slot->setScaleY(_slotScale);
    }
    _slot.reset();
    if (const MovieClipPtr& panel = _box.photoPanel())
        for (int i = 0; i < 4; ++i)
            if (DisplayObjectPtr slot = panel->getChildByName("image" + std::to_string(i))) slot->setVisible(true);
}

void SaveCancelState::onCancel() {
    const bool pasted = _imageMessage && _imageMessage->provider == ImageDisplayAttachment::URL_PROVIDER;
    if (MobileDeviceUtil::isiOS8() || pasted)
        _box.setCommentBoxState<KeyboardUpState>();
    else
        _box.setCommentBoxState<PhotoPanelState>();
    _imageMessage.reset();
}

void SaveCancelState::onSend() {
    if (!_imageMessage) return;
    ImageDisplayAttachmentPtr message = _imageMessage;
    // The preview keeps playing its own player; the message goes with a copy.
    if (message->gifPlayer) {
        auto copy = std::make_shared<ImageDisplayAttachment>(*message);
        copy->gifPlayer = std::make_shared<GifPlayer>(message->gifPlayer->frames());
        message = copy;
    }
    _box.sendImageMessage(message);
}

void SaveCancelState::exit(CommentBoxState* next) {
    CommentBoxState::exit(next);
    removePreview();
    _imageMessage.reset();
    if (!DeviceUtil::isWeb()) showPart("photoButton", true);
    showPart("sendButton", false);
    showPart("cancelButton", false);
}

}  // namespace qx

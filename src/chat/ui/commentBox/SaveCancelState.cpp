/*
 * Previews one picture with buttons to send or cancel it. Coming from the photo panel, it animates
 * the slot that was tapped; from another state it borrows the first slot, hides the others and
 * shows the picture at preview size at once. Sending hands the attachment to the box, while
 * cancelling restores the slots and buttons and chooses the state to return to. Leaving drops the
 * attachment and the slot, so a handler must read what it needs from them before it changes the
 * state.
 */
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

void SaveCancelState::enter(CommentBoxState* previous, const CommentBoxStateArgs& args) {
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
    const MovieClipPtr& panel = _box.photoPanel();
    if (panel) panel->setVisible(true);
    // Only the photo panel has already hidden the other slots and raised this one. A thumbnail
    // that comes from another state is put back and takes the second path.
    if (args.thumbnail && dynamic_cast<PhotoPanelState*>(previous)) {
        // A recent photo: its own slot grows.
        _thumbnail = args.thumbnail;
        _imageMessage = _thumbnail->imageAttachment();
        _thumbnail->expand();
    } else {
        if (args.thumbnail) args.thumbnail->returnToNormal(true);
        const auto& slots = _box.imageButtons;
        // Starts at 1 because the first slot is kept for the preview.
        for (std::size_t i = 1; i < slots.size(); ++i)
            if (slots[i]->clip()) slots[i]->clip()->setVisible(false);
        if (!slots.empty()) {
            _thumbnail = slots.front();
            if (_thumbnail->clip()) {
                _thumbnail->clip()->setVisible(true);
                if (panel) panel->setChildIndex(_thumbnail->clip(), panel->numChildren() - 1);
            }
            // The slot keeps this attachment after a cancel, since returnToNormal changes only
            // place and size; it goes when setImageData or another attachment replaces it.
            _thumbnail->setImageAttachment(_imageMessage);
            _thumbnail->expandNow();
        }
    }
    if (panel) {
        if (DeviceUtil::isTablet()) {
            const double stageDesignWidth = UIUtils::stageWidth() / UIUtils::widthScaleRatio;
            const DisplayObjectPtr background = panel->numChildren() > 0 ? panel->getChildAt(0) : nullptr;
            const double panelWidth = background ? background->width() : 640;
            // The background may already be stretched to the whole width by an earlier entry or by
            // the photo panel. The cap of 640 keeps the content centred then: at a design width of
            // 800 it gives x 80, where the stretched width would give 0.
            panel->setX((stageDesignWidth - std::min(panelWidth, 640.0)) / 2);
            if (background) {
                background->setWidth(stageDesignWidth);
                background->setX(-panel->x());
            }
            // Puts the button's right edge at the right edge of the stage.
            if (DisplayObjectPtr send = part("sendButton")) send->setX(stageDesignWidth - send->width());
        }
        for (const char* name : {"cameraButton", "photoLibraryButton"})
            if (DisplayObjectPtr button = panel->getChildByName(name)) button->setVisible(false);
    }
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
    // Measures up from the bottom of the stage, with the panel's height turned into stage pixels:
    // height 1200 and a panel of 300 at ratio 1.5 give 750.
    _box.setY(UIUtils::stageHeight() - (background ? background->height() : 0) * UIUtils::widthScaleRatio);
}

void SaveCancelState::onCancel() {
    // Done without animation, so the slot is back in place before the next state is entered.
    if (_thumbnail) _thumbnail->returnToNormal(true);
    for (const RecentImageThumbViewPtr& slot : _box.imageButtons)
        if (slot->clip()) slot->clip()->setVisible(true);
    if (const MovieClipPtr& panel = _box.photoPanel())
        for (const char* name : {"cameraButton", "photoLibraryButton"})
            if (DisplayObjectPtr button = panel->getChildByName(name)) button->setVisible(true);
    // Must be read before the state changes, because exit clears _imageMessage. A picture from a
    // typed address returns to the keyboard and others to the photo panel, except on iOS 8, where
    // the keyboard is used for both.
    const bool pasted = _imageMessage && _imageMessage->provider == ImageDisplayAttachment::URL_PROVIDER;
    if (MobileDeviceUtil::isiOS8() || pasted)
        _box.setCommentBoxState<KeyboardUpState>();
    else
        _box.setCommentBoxState<PhotoPanelState>();
    _imageMessage.reset();
}

void SaveCancelState::onSend() {
    if (!_imageMessage) return;
    // The local pointer keeps the attachment alive even if sending leads to exit, which resets the
    // member.
    ImageDisplayAttachmentPtr message = _imageMessage;
    // The preview keeps playing its own player; the message goes with a copy.
    if (message->gifPlayer) {
        auto copy = std::make_shared<ImageDisplayAttachment>(*message);
        // Copying the attachment copies only the pointer to the player. A display object has one
        // parent at a time, so showing the same player in a message would take it out of the
        // preview; the new player is built from the same frames.
        copy->gifPlayer = std::make_shared<GifPlayer>(message->gifPlayer->frames());
        message = copy;
    }
    _box.sendImageMessage(message);
}

void SaveCancelState::exit(CommentBoxState* next) {
    CommentBoxState::exit(next);
    _thumbnail.reset();
    _imageMessage.reset();
    // On the web the photo button stays hidden, as enter left it.
    if (!DeviceUtil::isWeb()) showPart("photoButton", true);
    showPart("sendButton", false);
    showPart("cancelButton", false);
}

}  // namespace qx

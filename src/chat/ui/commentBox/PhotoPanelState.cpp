/*
 * Runs the open photo panel: entering it shows the controls, resets the thumbnail slots, asks the
 * picker for recent pictures and lifts the box by the panel's height. A tap on a filled slot leads
 * to SaveCancelState with that slot and its attachment, and the text button leads to
 * KeyboardUpState. The listeners are bound to the current entry, and the picker's late answer
 * checks a guard on it, so neither acts after the entry has ended. The measured panel height is
 * static and thus shared by all instances.
 */
#include "chat/ui/commentBox/PhotoPanelState.h"

#include "chat/ui/commentBox/ChatScreenCommentBox.h"
#include "chat/ui/commentBox/KeyboardUpState.h"
#include "chat/ui/commentBox/SaveCancelState.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IImagePicker.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/PickedImage.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/display/MouseEvent.h"
#include "ui/UIUtils.h"

namespace qx {

double PhotoPanelState::_drawnPanelHeight = -1;

void PhotoPanelState::enter(CommentBoxState*, const CommentBoxStateArgs&) {
    const auto registry = NativeServiceRegistry::instance();
    const auto& root = registry ? registry->imagePicker() : nullptr;
    _imagePicker = root ? root->getInstance() : nullptr;
    showPart("box", false);
    showPart("photoButton", true);
    showPart("textButton", true);
    showPart("sendButton", false);
    showPart("cancelButton", false);
    showPart("text", false);
    const MovieClipPtr& panel = _box.photoPanel();
    if (panel) {
        panel->setVisible(true);
        for (const char* name : {"cameraButton", "photoLibraryButton"})
            if (DisplayObjectPtr button = panel->getChildByName(name)) button->setVisible(true);
        if (DisplayObjectPtr background = panel->numChildren() > 0 ? panel->getChildAt(0) : nullptr) {
            // Measured once, because the next line stretches this same background. Measuring at
            // each entry would add the offset again: 400 with an offset of 40 would become 440,
            // then 480.
            if (_drawnPanelHeight < 0) _drawnPanelHeight = background->height();
            background->setHeight(_drawnPanelHeight + MobileDeviceUtil::getPossibleTopOffset() / UIUtils::widthScaleRatio);
        }
    }
    for (const RecentImageThumbViewPtr& thumb : _box.imageButtons) {
        // An earlier preview may have left the slot grown or hidden, so its place, size and
        // visibility are all restored.
        thumb->resetSize();
        if (thumb->clip()) thumb->clip()->setVisible(true);
        // The thumbnail keeps this handler, so a strong pointer to itself in the capture would
        // form a cycle and it would never be freed.
        thumb->addEventListener(MouseEvent::CLICK, [this, weak = std::weak_ptr<RecentImageThumbView>(thumb)](Event& e) {
            e.stopPropagation();
            if (auto chosen = weak.lock()) onThumbnailChosen(chosen);
        }, _entry);
    }
    if (_imagePicker) {
        const Guard entry = _entry.guard();
        _imagePicker->getRecentImages(RECENT_COUNT)->onSuccess([this, entry](const Value& images) {
            // The pictures may arrive after the state was left, when the slots may already serve a
            // preview that must not be overwritten.
            if (entry.expired()) return;
            // Runs over the slots, not the pictures, so that slots without a picture are emptied:
            // two pictures for four slots clear the last two.
            for (std::size_t i = 0; i < _box.imageButtons.size(); ++i) {
                const auto image = i < images.size() ? images.at(i).as<PickedImage>() : nullptr;
                if (image)
                    _box.imageButtons[i]->setImageData(image->bitmapData, image->fileBytes);
                else
                    _box.imageButtons[i]->setImageData();
            }
        });
    }
    if (DisplayObjectPtr text = part("textButton"))
        text->addEventListener(
            MouseEvent::CLICK,
            [this](Event& e) {
                e.stopPropagation();
                _box.setCommentBoxState<KeyboardUpState>();
            },
            _entry);
    positionInputBar();
    _box.repositionList();
}

void PhotoPanelState::positionInputBar() {
    const MovieClipPtr bar = chatBox();
    if (!bar) return;
    DisplayObjectPtr bg = part("background");
    if (bg) bg->setHeight(_box.bgHeight);
    if (DisplayObjectPtr box = part("box")) box->setHeight(_box.boxBgHeight);
    if (bg) bar->setY(-bg->height());
    const MovieClipPtr& panel = _box.photoPanel();
    const DisplayObjectPtr background = panel && panel->numChildren() > 0 ? panel->getChildAt(0) : nullptr;
    // The box stands in stage pixels and the panel in design units, hence the ratio: collapsedY
    // 1000 with a panel height of 300 at ratio 1.5 gives 550.
    _box.setY(_box.collapsedY - (background ? background->height() : 0) * UIUtils::widthScaleRatio);
    if (panel && DeviceUtil::isTablet()) {
        const double stageDesignWidth = UIUtils::stageWidth() / UIUtils::widthScaleRatio;
        // Centres the 640-wide content. A design width of 800 gives x 80; the background is then
        // made 800 wide and moved to -80, so that it still starts at the left edge of the stage.
        panel->setX((stageDesignWidth - 640) / 2);
        if (background) {
            background->setWidth(stageDesignWidth);
            background->setX(-panel->x());
        }
    }
}

void PhotoPanelState::onThumbnailChosen(const RecentImageThumbViewPtr& chosen) {
    if (!chosen->imageAttachment()) return;
    // The thumbnails stop listening with the entry.
    _entry.end();
    const MovieClipPtr& panel = _box.photoPanel();
    if (panel)
        for (const char* name : {"cameraButton", "photoLibraryButton"})
            if (DisplayObjectPtr button = panel->getChildByName(name)) button->setVisible(false);
    for (const RecentImageThumbViewPtr& other : _box.imageButtons) {
        if (other == chosen || !other->clip()) continue;
        other->resetSize();
        other->clip()->setVisible(false);
    }
    // The last child is drawn on top, so the slot grows over the rest of the panel and not behind
    // it.
    if (panel && chosen->clip()) panel->setChildIndex(chosen->clip(), panel->numChildren() - 1);
    chosen->expand();
    // SaveCancelState takes the thumbnail as already prepared when it comes from this state. It
    // calls expand again, which replaces the tween just started with one to the same target.
    _box.setCommentBoxState<SaveCancelState>(CommentBoxStateArgs{chosen->imageAttachment(), chosen});
}

void PhotoPanelState::exit(CommentBoxState* next) {
    _imagePicker.reset();
    CommentBoxState::exit(next);
}

}  // namespace qx

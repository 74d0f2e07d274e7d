#include "chat/ui/commentBox/PhotoPanelState.h"

#include "chat/ui/commentBox/ChatScreenCommentBox.h"
#include "chat/ui/commentBox/KeyboardUpState.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/display/MouseEvent.h"
#include "ui/UIUtils.h"

namespace qx {

double PhotoPanelState::_drawnPanelHeight = -1;

void PhotoPanelState::enter(CommentBoxState*, const CommentBoxStateArgs&) {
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
            if (_drawnPanelHeight < 0) _drawnPanelHeight = background->height();
            background->setHeight(_drawnPanelHeight + MobileDeviceUtil::getPossibleTopOffset() / UIUtils::widthScaleRatio);
        }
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
    _box.setY(_box.collapsedY - (background ? background->height() : 0) * UIUtils::widthScaleRatio);
}

void PhotoPanelState::exit(CommentBoxState* next) { CommentBoxState::exit(next); }

}  // namespace qx

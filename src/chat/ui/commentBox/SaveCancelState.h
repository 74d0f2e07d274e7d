#pragma once

#include "chat/ui/commentBox/CommentBoxState.h"
#include "platform/display/DisplayObject.h"

namespace qx {

// The comment box showing one chosen picture enlarged in the panel, with send and cancel.
// Cancel goes back to typing for a picture from a pasted address, else to the photo panel.
class SaveCancelState : public CommentBoxState {
public:
    // Where the enlarged preview stands in the panel on a phone, and its scale.
    static constexpr double PREVIEW_X = 120;
    static constexpr double PREVIEW_Y = 20;
    static constexpr double PREVIEW_SCALE = 2;

    using CommentBoxState::CommentBoxState;

    void enter(CommentBoxState* previous, const CommentBoxStateArgs& args) override;
    void exit(CommentBoxState* next) override;
    void positionInputBar() override;

    const ImageDisplayAttachmentPtr& imageMessage() const { return _imageMessage; }
    // The picture shown in the preview slot; null when none.
    const DisplayObjectPtr& preview() const { return _preview; }

    void onCancel();
    void onSend();

private:
    void showPreview();
    void removePreview();

    ImageDisplayAttachmentPtr _imageMessage;
    DisplayObjectPtr _slot;
    DisplayObjectPtr _preview;
    double _slotX = 0;
    double _slotY = 0;
    double _slotScale = 1;
};

}  // namespace qx

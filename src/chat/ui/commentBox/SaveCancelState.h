#pragma once

#include "chat/ui/commentBox/CommentBoxState.h"
#include "chat/ui/commentBox/RecentImageThumbView.h"
#include "platform/display/DisplayObject.h"

namespace qx {

// The comment box showing one chosen picture enlarged in the panel, with send and cancel. A
// recent photo grows in its own slot; any other picture shows in the first slot. Cancel goes
// back to typing for a picture from a pasted address (and on iOS 8), else to the photo panel.
class SaveCancelState : public CommentBoxState {
public:
    using CommentBoxState::CommentBoxState;

    void enter(CommentBoxState* previous, const CommentBoxStateArgs& args) override;
    void exit(CommentBoxState* next) override;
    void positionInputBar() override;

    const ImageDisplayAttachmentPtr& imageMessage() const { return _imageMessage; }
    // The enlarged thumbnail; null outside the state.
    const RecentImageThumbViewPtr& thumbnail() const { return _thumbnail; }
    // The picture shown in the preview slot; null when none.
    DisplayObjectPtr preview() const { return _thumbnail ? _thumbnail->picture() : nullptr; }

    void onCancel();
    void onSend();

private:
    ImageDisplayAttachmentPtr _imageMessage;
    RecentImageThumbViewPtr _thumbnail;
};

}  // namespace qx

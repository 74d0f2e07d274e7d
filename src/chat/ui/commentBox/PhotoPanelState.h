#pragma once

#include "chat/ui/commentBox/CommentBoxState.h"

namespace qx {

// The comment box with the photo panel open under the bar: the camera and gallery buttons and
// the recent photos; the text button goes back to typing.
class PhotoPanelState : public CommentBoxState {
public:
    using CommentBoxState::CommentBoxState;

    void enter(CommentBoxState* previous, const CommentBoxStateArgs& args) override;
    void exit(CommentBoxState* next) override;
    void positionInputBar() override;

    // The panel background's height as first drawn (design pixels); -1 before the first entry.
    static double drawnPanelHeight() { return _drawnPanelHeight; }
    static void resetDrawnPanelHeight() { _drawnPanelHeight = -1; }

private:
    static double _drawnPanelHeight;
};

}  // namespace qx

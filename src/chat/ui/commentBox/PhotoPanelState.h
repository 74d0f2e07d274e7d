#pragma once

#include <memory>

#include "chat/ui/commentBox/CommentBoxState.h"
#include "chat/ui/commentBox/RecentImageThumbView.h"

namespace qx {

class IImagePicker;

// The comment box with the photo panel open under the bar: the camera and gallery buttons and
// the four recent photos; a tap on one grows it into the preview. The text button goes back to
// typing.
class PhotoPanelState : public CommentBoxState {
public:
    // The recent photos asked for.
    static constexpr int RECENT_COUNT = 4;

    using CommentBoxState::CommentBoxState;

    void enter(CommentBoxState* previous, const CommentBoxStateArgs& args) override;
    void exit(CommentBoxState* next) override;
    void positionInputBar() override;

    // The panel background's height as first drawn (design pixels); -1 before the first entry.
    static double drawnPanelHeight() { return _drawnPanelHeight; }
    static void resetDrawnPanelHeight() { _drawnPanelHeight = -1; }

    // The picker of the current entry; null outside it.
    const std::shared_ptr<IImagePicker>& imagePicker() const { return _imagePicker; }

private:
    void onThumbnailChosen(const RecentImageThumbViewPtr& chosen);

    static double _drawnPanelHeight;
    std::shared_ptr<IImagePicker> _imagePicker;
};

}  // namespace qx

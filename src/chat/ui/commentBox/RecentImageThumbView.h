#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chat/ImageDisplayAttachment.h"
#include "core/async/Future.h"
#include "platform/EventDispatcher.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"

namespace qx {

// One thumbnail slot of the photo panel: it shows a picture covering its square and grows
// into the preview. A tap on the slot is dispatched again by the view, only while it shows a
// picture.
class RecentImageThumbView : public EventDispatcher {
public:
    // The preview: the slot grown twice its size at this place on a phone.
    static constexpr double EXPANDED_X = 120;
    static constexpr double EXPANDED_Y = 20;
    static constexpr double EXPANDED_SCALE = 2;
    static constexpr double ANIMATION_SECONDS = 0.5;

    explicit RecentImageThumbView(MovieClipPtr clip);
    ~RecentImageThumbView() override;

    // Back to the start place and size; without a bitmap the slot is emptied, else it shows a
    // "recentPhotos" picture of the bitmap and the bytes.
    void setImageData(const BitmapDataPtr& bitmapData = nullptr, const std::vector<std::uint8_t>& bytes = {});
    // Shows the attachment's GIF player (from its first frame), else its picture.
    void setImageAttachment(const ImageDisplayAttachmentPtr& attachment);
    // Back to the start place and size, animated unless now; completes at the end.
    FuturePtr returnToNormal(bool now = false);
    void resetSize();
    // Grows into the preview, animated; completes at the end.
    FuturePtr expand();
    void expandNow();

    const ImageDisplayAttachmentPtr& imageAttachment() const { return _imageAttachment; }
    const MovieClipPtr& clip() const { return _clip; }
    const DisplayObjectPtr& picture() const { return _picture; }

private:
    double expandedX(bool now) const;
    FuturePtr moveTo(double x, double y, double scale, bool now);
    void removePicture();

    MovieClipPtr _clip;
    double _startX = 0;
    double _startY = 0;
    double _startScale = 1;
    DisplayObjectPtr _picture;
    ImageDisplayAttachmentPtr _imageAttachment;
    Lifetime _life;
};

using RecentImageThumbViewPtr = std::shared_ptr<RecentImageThumbView>;

}  // namespace qx

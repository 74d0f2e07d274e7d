#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/async/Future.h"
#include "core/native/ScreenRect.h"

namespace qx {

// Defined by the chat feature (chat/ImageDisplayAttachment.h): the picture a player picked.
struct ImageDisplayAttachment;

// Camera, photo library and recent images. The registry's picker only hands out fresh pickers
// (getInstance); each action runs on a picker of its own, which holds one pending request.
class IImagePicker {
public:
    // The largest picture a picker returns unless asked for another size.
    static constexpr int MAX_IMAGE_WIDTH = 2048;
    static constexpr int MAX_IMAGE_HEIGHT = 2048;

    virtual ~IImagePicker() = default;

    // A new, independent picker returning pictures of at most maxWidth by maxHeight.
    virtual std::shared_ptr<IImagePicker> getInstance(int maxWidth = MAX_IMAGE_WIDTH,
                                                      int maxHeight = MAX_IMAGE_HEIGHT) = 0;
    // The camera: completes with a display bitmap of the photo; fails with a reason (or none).
    virtual FuturePtr takePhoto(bool crop = false) = 0;
    // The gallery, its chooser pointing at anchor: completes with a display bitmap.
    virtual FuturePtr pickImage(bool crop = false, std::optional<ScreenRect> anchor = std::nullopt) = 0;
    // Up to count recent pictures, a list of PickedImage references in the device's order.
    virtual FuturePtr getRecentImages(int count) = 0;
    // The encoded bytes of the last picture chosen; none before a choice.
    virtual std::optional<std::vector<std::uint8_t>> fileBytes() const = 0;
    // The attachment of the last picture chosen; null before a choice.
    virtual std::shared_ptr<ImageDisplayAttachment> imageData() const = 0;
};

}  // namespace qx

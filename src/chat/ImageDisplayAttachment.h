#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/BitmapData.h"

namespace qx {

class GifPlayer;

// A picture the player picked: its size, its file on the device, its bytes, where it came from
// and its decoded picture (each may be missing).
struct ImageDisplayAttachment {
    static constexpr std::string_view CAMERA_PROVIDER = "camera";
    static constexpr std::string_view GALLERY_PROVIDER = "gallery";
    static constexpr std::string_view RECENTS_PROVIDER = "recentPhotos";
    static constexpr std::string_view URL_PROVIDER = "pastedUrl";
    static constexpr std::string_view GIF_URL_PROVIDER = "pastedGIFUrl";

    ImageDisplayAttachment() = default;
    ImageDisplayAttachment(std::string localPath, double width, double height, std::string provider,
                           BitmapDataPtr bitmapData)
        : width(width),
          height(height),
          localPath(std::move(localPath)),
          provider(std::move(provider)),
          bitmapData(std::move(bitmapData)) {}

    double width = 0;
    double height = 0;
    std::string localPath;
    std::vector<std::uint8_t> fileBytes;
    std::string provider;
    BitmapDataPtr bitmapData;
    // Set only for an animated picture pasted from an address; the chat then sends "image/gif".
    std::shared_ptr<GifPlayer> gifPlayer;
};

using ImageDisplayAttachmentPtr = std::shared_ptr<ImageDisplayAttachment>;

}  // namespace qx

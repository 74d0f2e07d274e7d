#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/native/PickedImage.h"

namespace qx {

// Picture files on the desktop: read, decoded and fitted into maxima, as the native picker
// and upload side of a phone do it.
class DesktopPictureFile {
public:
    DesktopPictureFile() = delete;

    // The picture of a file's bytes, shrunk to fit maxWidth by maxHeight when larger (and both
    // maxima are above 0; the bytes then become a PNG of the fitted picture); null when the
    // bytes are no picture.
    static PickedImagePtr fit(const std::vector<std::uint8_t>& bytes, double maxWidth, double maxHeight);
    // The same for a file; null when it cannot be read or is no picture.
    static PickedImagePtr readFitted(const std::string& path, double maxWidth, double maxHeight);
    // The type of picture bytes ("image/png", "image/gif", "image/jpeg").
    static std::string contentType(const std::vector<std::uint8_t>& bytes);
};

}  // namespace qx

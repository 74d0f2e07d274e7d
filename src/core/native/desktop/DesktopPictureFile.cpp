/*
 * Decodes picture bytes, scales the picture down when it exceeds the given maxima, and tells the
 * type of encoded bytes from their first few. The file variant only reads and hands on to the
 * bytes variant.
 */
#include "core/native/desktop/DesktopPictureFile.h"

#include <algorithm>
#include <cmath>

#include "core/native/GoogleCloudStorageUploadManager.h"
#include "platform/FileSystem.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Matrix.h"

namespace qx {

PickedImagePtr DesktopPictureFile::fit(const std::vector<std::uint8_t>& bytes, double maxWidth, double maxHeight) {
    std::string failure;
    BitmapDataPtr decoded = BitmapData::fromEncoded(bytes, &failure);
    if (!decoded || decoded->width() <= 0) return nullptr;
    const ScreenPoint size =
        GoogleCloudStorageUploadManager::fitImageSize(maxWidth, maxHeight, decoded->width(), decoded->height());
    // A picture that already fits keeps its original bytes, so a JPEG stays a JPEG and nothing is
    // enlarged.
    if (size.x >= decoded->width() && size.y >= decoded->height()) return std::make_shared<PickedImage>(decoded, bytes);
    // A very narrow picture could round to 0 pixels, so each side is at least 1.
    const int width = std::max(1, static_cast<int>(std::lround(size.x)));
    const int height = std::max(1, static_cast<int>(std::lround(size.y)));
    auto fitted = std::make_shared<BitmapData>(width, height, decoded->transparent(), 0);
    const Bitmap source(decoded, true);
    // The scales come from the rounded sizes, so the drawing fills the new bitmap: 4000 by 3000
    // into 1000 by 750 gives 0.25 both ways.
    fitted->draw(source, Matrix(double(width) / decoded->width(), 0, 0, double(height) / decoded->height(), 0, 0),
                 nullptr, BlendMode::Normal, nullptr, true);
    return std::make_shared<PickedImage>(fitted, fitted->encodePng());
}

PickedImagePtr DesktopPictureFile::readFitted(const std::string& path, double maxWidth, double maxHeight) {
    const std::optional<std::string> file = FileSystem::readFile(path);
    if (!file) return nullptr;
    return fit(std::vector<std::uint8_t>(file->begin(), file->end()), maxWidth, maxHeight);
}

std::string DesktopPictureFile::contentType(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
        return "image/png";
    if (bytes.size() >= 3 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F') return "image/gif";
    // Anything unrecognised counts as JPEG, empty bytes included.
    return "image/jpeg";
}

}  // namespace qx

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/display/BlendMode.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Rectangle.h"

class QImage;

namespace qx {

template <class... Args>
class Signal;

class DisplayObject;
class RenderContext;

// A picture in memory: width x height pixels of 32-bit colour, transparent or opaque. Bitmaps
// show it; it can be read and written pixel by pixel, filled, drawn into from any display
// object (snapshots), loaded from image files and saved as PNG. Colours in and out are
// 0xAARRGGBB, not premultiplied. Shared: create it with std::make_shared.
class BitmapData : public Object {
public:
    // The largest side and the largest number of pixels of a picture.
    static constexpr int MAX_SIDE = 8191;
    static constexpr int MAX_PIXELS = 16777215;

    // A picture filled with fillColor (0xAARRGGBB; opaque pictures ignore its alpha). A size
    // outside 1..MAX_SIDE, or above MAX_PIXELS in all, gives an empty picture and a warning.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    ~BitmapData() override;

    // The picture in an image file (PNG, JPEG, GIF, ...); null and a warning when it cannot be read.
    static std::shared_ptr<BitmapData> fromFile(const std::string& path);
    // The picture in the bytes of an image file; null and a warning when they cannot be read or
    // their header declares a size that cannot be made (checked before decoding), or, when
    // failure is given, null with the reason there and no warning.
    static std::shared_ptr<BitmapData> fromEncoded(const std::vector<std::uint8_t>& bytes, std::string* failure = nullptr);
    // Whether a picture of that size can be made.
    static bool isValidSize(long long width, long long height);

    // The size in pixels (0 x 0 when empty or disposed).
    int width() const;
    int height() const;
    // Whether pixels may be transparent.
    bool transparent() const;
    // The picture's area: (0, 0, width, height).
    Rectangle rect() const { return {0, 0, static_cast<double>(width()), static_cast<double>(height())}; }

    // The colour at a pixel without its alpha (0xRRGGBB); 0 outside the picture.
    std::uint32_t getPixel(int x, int y) const;
    // The colour at a pixel (0xAARRGGBB); 0 outside the picture.
    std::uint32_t getPixel32(int x, int y) const;
    // Sets a pixel's colour (0xRRGGBB), keeping its alpha; nothing outside the picture.
    void setPixel(int x, int y, std::uint32_t rgb);
    // Sets a pixel's colour (0xAARRGGBB); nothing outside the picture.
    void setPixel32(int x, int y, std::uint32_t argb);
    // Every pixel (0xAARRGGBB) row by row from the top left; empty when the picture is.
    std::vector<std::uint32_t> getPixels32() const;
    // Sets every pixel from count colours (0xAARRGGBB) row by row from the top left, with one
    // change; nothing unless count is width x height.
    void setPixels32(const std::uint32_t* argb, std::size_t count);
    // Fills the part of a rectangle inside the picture with one colour (0xAARRGGBB).
    void fillRect(const Rectangle& rect, std::uint32_t argb);

    // Draws a display object with its children into the picture, in the object's own coordinates
    // mapped by matrix: the object's own place, opacity, colour transform, effects and
    // visibility are left out (its children's are not). colorTransform and blendMode apply to
    // the drawing as a whole; clipRect (in picture pixels) limits it.
    void draw(const DisplayObject& source, const Matrix& matrix = Matrix(),
              const ColorTransform* colorTransform = nullptr, BlendMode blendMode = BlendMode::Normal,
              const Rectangle* clipRect = nullptr, bool smoothing = false);

    // A copy of the picture.
    std::shared_ptr<BitmapData> clone() const;
    // The picture as the bytes of a PNG file; empty on failure.
    std::vector<std::uint8_t> encodePng() const;
    // Writes the picture as a PNG file; false and a warning on failure.
    bool savePng(const std::string& path) const;
    // Frees the pixels; the picture becomes empty.
    void dispose();

    // The pixels, premultiplied, for filters and other direct work; call pixelsChanged after
    // writing through it.
    PixelBuffer pixels();
    // Records that the pixels were written directly.
    void pixelsChanged();

    // Draws the picture with its top-left corner at the context's origin (the renderer and
    // content hooks call it).
    void paint(const RenderContext& ctx, bool smoothing) const;
    // The stamp of the last change (see picture caches).
    std::uint64_t changeStamp() const;
    // Dispatched after every change of the pixels (the bitmaps that show them draw again).
    Signal<>& changed();

private:
    // A picture holding a decoded image (already checked for size).
    static std::shared_ptr<BitmapData> fromImage(const QImage& image);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace qx

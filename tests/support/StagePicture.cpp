/*
 * Draws display trees into opaque bitmaps and judges the result by its pixels. The stage helpers
 * choose a size and a fallback colour and all go through drawPicture; counting, contrast and
 * saving then work on the finished bitmap. The checks use non-fatal expectations, so a test runs
 * on after a failure. Whether anything is written to disk depends on one environment variable,
 * read again at each call.
 */
#include "support/StagePicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

#include "platform/DeviceProfile.h"
#include "platform/display/Stage.h"

namespace qx::test {

BitmapDataPtr drawPicture(const DisplayObject& root, int width, int height, std::uint32_t background) {
    auto picture = std::make_shared<BitmapData>(width, height, false, 0xFF000000u | background);
    picture->draw(root);
    return picture;
}

BitmapDataPtr stagePicture(const Stage& stage, std::optional<std::uint32_t> background) {
    const DeviceProfile& p = DeviceProfile::current();
    return drawPicture(stage, p.screenWidth, p.screenHeight, background.value_or(stage.color()));
}

BitmapDataPtr stageSizedPicture(const Stage& stage, std::optional<std::uint32_t> background) {
    return drawPicture(stage, stage.stageWidth(), stage.stageHeight(), background.value_or(stage.color()));
}

// The area is clipped to the picture: x = -10 with width 30 scans columns 0 to 19, and an area
// wholly outside gives 0. step must be positive, or the loops would not advance. Details narrower
// than step can fall between the samples.
std::size_t countColours(const BitmapData& picture, int step, const std::optional<Rectangle>& area) {
    const Rectangle box = area.value_or(Rectangle{0, 0, static_cast<double>(picture.width()),
                                                  static_cast<double>(picture.height())});
    const double right = std::min(box.x + box.width, static_cast<double>(picture.width()));
    const double bottom = std::min(box.y + box.height, static_cast<double>(picture.height()));
    std::set<std::uint32_t> colours;
    for (int y = static_cast<int>(std::max(0.0, box.y)); y < bottom; y += step)
        for (int x = static_cast<int>(std::max(0.0, box.x)); x < right; x += step) colours.insert(picture.getPixel(x, y));
    return colours.size();
}

void expectColours(const BitmapData& picture, std::size_t moreThan, const std::string& name, int step) {
    const std::size_t found = countColours(picture, step);
    EXPECT_GT(found, moreThan) << "the picture " << name << " shows little: " << found << " colours";
}

namespace {

// Relative luminance, 0 for black to 1 for white: each channel is made linear before weighting,
// and bits above the low 24 are ignored.
double luminance(std::uint32_t rgb) {
    const auto channel = [](std::uint32_t value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

}  // namespace

// The object must be in the stage's tree, otherwise both drawings match and the result is 1. Its
// own visibility is put back before the comparison, so a hidden object stays hidden.
double contrastOnStage(const Stage& stage, DisplayObject& object) {
    const bool shown = object.visible();
    object.setVisible(true);
    const BitmapDataPtr with = stagePicture(stage);
    object.setVisible(false);
    const BitmapDataPtr without = stagePicture(stage);
    object.setVisible(shown);
    double best = 1;
    for (int y = 0; y < with->height(); ++y)
        for (int x = 0; x < with->width(); ++x) {
            const std::uint32_t a = with->getPixel(x, y) & 0xFFFFFF, b = without->getPixel(x, y) & 0xFFFFFF;
            if (a == b) continue;
            const double la = luminance(a), lb = luminance(b);
            // White against black gives (1 + 0.05) / (0 + 0.05) = 21. The best pixel decides, so
            // soft letter edges do not lower the result.
            best = std::max(best, (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05));
        }
    return best;
}

bool savingPictures() {
    const char* dir = std::getenv(PICTURE_DIR_VARIABLE);
    // A variable that is set but empty counts as unset.
    return dir && *dir;
}

void savePicture(const BitmapData& picture, const std::string& fileName) {
    if (!savingPictures()) return;
    const char* dir = std::getenv(PICTURE_DIR_VARIABLE);
    const std::string path = std::string(dir) + "/" + fileName;
    EXPECT_TRUE(picture.savePng(path)) << "the picture could not be written to " << path;
}

void savePicture(const BitmapDataPtr& picture, const std::string& fileName) {
    EXPECT_TRUE(picture) << "the picture " << fileName << " was not drawn";
    // The expectation above does not stop the function, so a null picture must be kept from the
    // dereference here.
    if (picture) savePicture(*picture, fileName);
}

BitmapDataPtr checkStagePicture(const Stage& stage, const std::string& fileName, std::size_t moreThan,
                                std::optional<std::uint32_t> background, int step) {
    auto picture = stagePicture(stage, background);
    // Saved before the colours are checked, so a picture that fails can still be looked at.
    savePicture(*picture, fileName);
    expectColours(*picture, moreThan, fileName, step);
    return picture;
}

}  // namespace qx::test

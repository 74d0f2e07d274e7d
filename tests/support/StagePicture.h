#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/Rectangle.h"

namespace qx {
class DisplayObject;
class Stage;
}  // namespace qx

namespace qx::test {

// The pictures the screen tests take of what they show, checked and, with QX_SCREENSHOT_DIR
// naming a folder, written there for review:
//
//     auto shot = stagePicture(*stage);              // the stage at the device's screen size
//     expectColours(*shot, 4, "songs_iphone_loading");
//     savePicture(*shot, "songs_iphone_loading.png");
//
// or, all three at once, checkStagePicture(*stage, "songs_iphone_loading.png", 4).

// The variable that names the folder the pictures are written to.
inline constexpr const char* PICTURE_DIR_VARIABLE = "QX_SCREENSHOT_DIR";

// A width x height picture of root's tree (see BitmapData::draw) over background, 0xRRGGBB;
// the picture is opaque whatever alpha the colour gives.
BitmapDataPtr drawPicture(const DisplayObject& root, int width, int height, std::uint32_t background);

// The stage at the current device profile's screen size, on background (the stage's own
// colour when none is given).
BitmapDataPtr stagePicture(const Stage& stage, std::optional<std::uint32_t> background = std::nullopt);

// The stage at its own size (stageWidth x stageHeight), on background (the stage's own colour
// when none is given).
BitmapDataPtr stageSizedPicture(const Stage& stage, std::optional<std::uint32_t> background = std::nullopt);

// The number of distinct colours at every step-th pixel, across and down, of the part of the
// picture inside area (in pixels; the whole picture when none is given).
std::size_t countColours(const BitmapData& picture, int step = 8, const std::optional<Rectangle>& area = std::nullopt);

// Expects more than moreThan distinct colours at every step-th pixel; a failure names the picture.
void expectColours(const BitmapData& picture, std::size_t moreThan, const std::string& name, int step = 8);

// How well the object (a text, a stroke) stands out from what lies under it on the stage: the
// greatest contrast ratio (1 to 21, as between relative luminances) of a pixel it changes, drawn
// once with it and once without it at the device's screen size; 1 when it changes none.
double contrastOnStage(const Stage& stage, DisplayObject& object);

// Whether QX_SCREENSHOT_DIR names a folder (so a picture drawn only for review is worth drawing).
bool savingPictures();

// With QX_SCREENSHOT_DIR set, writes the picture there as fileName and expects that to work.
void savePicture(const BitmapData& picture, const std::string& fileName);
// The same for a picture that may be missing; a missing one is a failure naming fileName.
void savePicture(const BitmapDataPtr& picture, const std::string& fileName);

// The stage picture, its colours expected above moreThan and the picture saved as fileName.
BitmapDataPtr checkStagePicture(const Stage& stage, const std::string& fileName, std::size_t moreThan,
                                std::optional<std::uint32_t> background = std::nullopt, int step = 8);

}  // namespace qx::test

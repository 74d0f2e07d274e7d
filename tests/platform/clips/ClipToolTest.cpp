/*
 * Runs the clip tool as a separate process through the shell and judges it by its exit code and
 * the PNG it leaves behind. The first test draws popup clips with varied options and reads each
 * picture back to see that something was painted. The second passes bad requests and expects a
 * nonzero code and no file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/PlatformWarnings.h"
#include "platform/display/BitmapData.h"
#include "support/TempDirectory.h"

namespace qx {
namespace {

// Runs the clip tool headless; its exit code.
int runTool(const std::string& arguments) {
    // The shell splits the arguments on spaces, so callers put quotes round the output path
    // themselves; a single quote inside that path would end the quoting early.
    const std::string command = "QT_QPA_PLATFORM=offscreen '" QX_CLIPTOOL "' " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether a picture has a pixel that is not fully transparent.
bool hasInk(const BitmapData& b) {
    // Samples every second pixel both ways, a quarter of the picture, so a lone pixel at an odd
    // coordinate is missed.
    for (int y = 0; y < b.height(); y += 2)
        for (int x = 0; x < b.width(); x += 2)
            if ((b.getPixel32(x, y) >> 24) != 0) return true;
    return false;
}

TEST(ClipToolTest, RendersEveryPopupClipToAPng) {
    test::TempDirectory dir;
    PlatformWarningCapture warnings;
    struct Case {
        const char* arguments;
        const char* file;
    };
    const Case cases[] = {
        {"popups_PopUpNormal", "normal.png"},
        {"popups_PopUpTwoButtons --label=noElement", "two.png"},
        {"popups_PopUpTwoButtons --label=noElementOrange --scale=0.5", "orange.png"},
        {"popups_TopGraphic --label=brokenRecord", "broken.png"},
        {"popups_TopGraphic --sheet", "sheet.png"},
        {"popups_PopUpNormal --canvas --background=#20A7FC", "canvas.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string out = dir / c.file;
        ASSERT_EQ(runTool(std::string(c.arguments) + " -o '" + out + "'"), 0);
        ASSERT_TRUE(std::filesystem::exists(out));
        EXPECT_GT(std::filesystem::file_size(out), 100u);
        auto picture = BitmapData::fromFile(out);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(hasInk(*picture));
    }
    auto canvas = BitmapData::fromFile(dir / "canvas.png");
    ASSERT_NE(canvas, nullptr);
    // The loop's last case wrote this file with --canvas.
    EXPECT_EQ(canvas->width(), 640);
    EXPECT_EQ(canvas->height(), 1136);
}

TEST(ClipToolTest, RefusesWhatItCannotDraw) {
    test::TempDirectory dir;
    const std::string out = " -o '" + (dir / "x.png") + "'";
    // An unknown clip, label or frame gives 2; a missing output path, or a frame and a label
    // together, gives 1.
    EXPECT_EQ(runTool("nothing_Here" + out), 2);
    EXPECT_EQ(runTool("popups_TopGraphic --label=nothing" + out), 2);
    EXPECT_EQ(runTool("popups_TopGraphic --frame=99" + out), 2);
    EXPECT_EQ(runTool("popups_TopGraphic"), 1) << "no output";
    EXPECT_EQ(runTool("popups_TopGraphic --frame=2 --label=record" + out), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

}  // namespace
}  // namespace qx

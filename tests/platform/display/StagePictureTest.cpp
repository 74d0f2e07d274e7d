/*
 * Checks the helpers that draw a stage into a picture, judge whether the picture shows enough and
 * save it when a folder is set. A small picture with known colours tests the counting and its
 * failure message. A stage on an iPad profile then goes through the drawing helpers twice, first
 * with the folder variable empty and then with it naming a temporary folder, and the files on disk
 * are compared at the end.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "support/StagePicture.h"
#include "support/TempDirectory.h"

namespace qx::test {
namespace {

// Sets the pictures' folder variable for as long as it lives, then puts the old value back.
class PictureFolderScope {
public:
    explicit PictureFolderScope(const std::string& dir) {
        // The value is copied because the pointer from getenv may no longer hold after setenv.
        if (const char* old = std::getenv(PICTURE_DIR_VARIABLE)) _old = old;
        setenv(PICTURE_DIR_VARIABLE, dir.c_str(), 1);
    }
    // A variable that was not set before is removed again rather than left empty, so later code
    // sees the same environment.
    ~PictureFolderScope() {
        if (_old) setenv(PICTURE_DIR_VARIABLE, _old->c_str(), 1);
        else unsetenv(PICTURE_DIR_VARIABLE);
    }
    // A copy would put the old value back a second time, at the wrong moment.
    PictureFolderScope(const PictureFolderScope&) = delete;
    PictureFolderScope& operator=(const PictureFolderScope&) = delete;

private:
    std::optional<std::string> _old;
};

// 40 x 20: red on the left half, blue on the right, a green 4 x 4 square at (8, 8).
BitmapDataPtr threeColourPicture() {
    // The order of fills matters: green goes over the red that already covers the picture.
    auto picture = std::make_shared<BitmapData>(40, 20, false, 0xFFFF0000u);
    picture->fillRect({20, 0, 20, 20}, 0xFF0000FFu);
    picture->fillRect({8, 8, 4, 4}, 0xFF00FF00u);
    return picture;
}

TEST(StagePictureTest, CountsTheColoursOfTheSampledPixelsInsideThePicture) {
    // Worked cases: the green square starts at (8, 8), a multiple of eight, so the coarse step can
    // still meet it. The area from 7.5 to 8.5 touches pixels 7 and 8 both ways, of which (8, 8) is
    // green and the rest red, giving 2. The area from x 30 keeps only blue columns 30 to 39.
    const struct {
        const char* what;
        int step;
        std::optional<Rectangle> area;
        std::size_t colours;
    } cases[] = {
        {"the whole picture, every eighth pixel", 8, std::nullopt, 3},
        {"the whole picture, every pixel", 1, std::nullopt, 3},
        {"the right half", 1, Rectangle{20, 0, 20, 20}, 1},
        {"an area past the edges counts nothing outside", 4, Rectangle{30, -5, 50, 50}, 1},
        {"an area of fractions reaches the pixels it touches", 1, Rectangle{7.5, 7.5, 1, 1}, 2},
        {"an area off the picture", 1, Rectangle{50, 50, 10, 10}, 0},
    };
    const auto picture = threeColourPicture();
    for (const auto& c : cases) EXPECT_EQ(countColours(*picture, c.step, c.area), c.colours) << c.what;
}

TEST(StagePictureTest, AFailedColourCheckNamesThePicture) {
    static BitmapDataPtr picture;  // what the failure check reads must not be a local
    picture = threeColourPicture();
    // The count has to be above the number given: three colours pass with 2 and fail with 3.
    expectColours(*picture, 2, "three");
    EXPECT_NONFATAL_FAILURE(expectColours(*picture, 3, "songs_iphone_loading"),
                            "the picture songs_iphone_loading shows little: 3 colours");
}

TEST(StagePictureTest, TheStageIsDrawnAtTheDeviceSizeOnItsColourAndWrittenOnlyWhenAsked) {
    DeviceProfileScope device{"ipad"};
    const DeviceProfile& p = DeviceProfile::current();
    Stage stage(320, 480);
    stage.setColor(0x20A7FC);
    auto square = std::make_shared<Shape>();
    square->graphics().beginFill(0xFFFFFF);
    square->graphics().drawRect(0, 0, 10, 10);
    square->graphics().endFill();
    stage.addChild(square);

    // Declared outside both folder scopes, so the files can still be looked for once the variable
    // is back to its old value.
    TempDirectory dir;
    {
        PictureFolderScope folder{""};
        EXPECT_FALSE(savingPictures());
        // The picture is drawn, checked and returned even when nothing is saved.
        auto shot = checkStagePicture(stage, "unsaved.png", 1);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->width(), p.screenWidth);
        EXPECT_EQ(shot->height(), p.screenHeight);
        EXPECT_EQ(shot->getPixel32(5, 5), 0xFFFFFFFFu) << "the stage's child";
        EXPECT_EQ(shot->getPixel32(p.screenWidth - 1, p.screenHeight - 1), 0xFF20A7FCu) << "the stage's colour around it";
    }
    // The background shows only where the stage does not reach.
    EXPECT_EQ(stagePicture(stage, 0x000000u)->getPixel32(p.screenWidth - 1, p.screenHeight - 1), 0xFF000000u);
    // Here the size is the stage's own 320 x 480, whatever the device's screen is.
    const auto own = stageSizedPicture(stage, 0x000000u);
    EXPECT_EQ(own->width(), 320);
    EXPECT_EQ(own->height(), 480);
    {
        PictureFolderScope folder{dir.path()};
        EXPECT_TRUE(savingPictures());
        checkStagePicture(stage, "saved_ipad.png", 1);
        // A null picture is reported as a test failure that names the file, and no file is made.
        // The null is built in place because the macro's statement can't use the test's locals.
        EXPECT_NONFATAL_FAILURE(savePicture(BitmapDataPtr{}, "missing.png"), "the picture missing.png was not drawn");
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "saved_ipad.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "unsaved.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.png"));
}

}  // namespace
}  // namespace qx::test

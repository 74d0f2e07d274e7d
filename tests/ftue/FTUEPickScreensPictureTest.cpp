#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "ftue/FTUEPickScreensFixture.h"
#include "ftue/screens/FTUELapsedPickPlaylist.h"
#include "ftue/screens/FTUENewUserPickPlaylist.h"
#include "ftue/screens/FTUEPersonalizePlaylists.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "support/DeviceStage.h"
#include "support/FakePictureCache.h"
#include "support/FakeSettingsController.h"
#include "support/StagePicture.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {
namespace {

// The onboarding's pick screens drawn headless on each device with the English texts; with
// QX_SCREENSHOT_DIR set the pictures are written there for review.
class FTUEPickScreensPictureTest : public FTUEPickScreensFixture, public ::testing::WithParamInterface<const char*> {
protected:
    FTUEPickScreensPictureTest() : _device(GetParam()) {
        stage = test::deviceSizedStage();
        settings.languageSetting = "en";
        UIUtils::setSettingsController(&settings);
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
    }
    ~FTUEPickScreensPictureTest() override { UIUtils::setSettingsController(nullptr); }

    // Draws the stage over black; the picture must show more than a few colours.
    void picture(const std::string& name) {
        // Every cover asked for so far arrives, each in a colour of its own.
        static constexpr std::uint32_t covers[] = {0xFFED1C4A, 0xFFFD9039, 0xFF23DB93, 0xFF8E5CF7, 0xFFFEE93B, 0xFF242527};
        for (std::size_t i = 0; i < pictures.loads.size(); ++i)
            if (!pictures.loads[i].future->isComplete())
                pictures.loads[i].future->complete(std::make_shared<BitmapData>(150, 150, false, covers[i % 6]));
        test::checkStagePicture(*stage, std::string("ftue_") + GetParam() + "_" + name + ".png", 4, 0xFF000000u);
    }
    // The part lies inside the stage.
    void onStage(const DisplayObjectPtr& part, const std::string& name) {
        ASSERT_TRUE(part) << name;
        const auto box = part->getBounds(stage.get());
        EXPECT_GE(box.x, -1) << name;
        EXPECT_LE(box.x + box.width, stage->stageWidth() + 1) << name;
        EXPECT_GE(box.y, -1) << name;
        EXPECT_LE(box.y + box.height, stage->stageHeight() + 1) << name;
    }

    // The new player's pick in the language, its two playlists owned, after its entrance.
    std::shared_ptr<FTUENewUserPickPlaylist> showNewPickIn(const char* language, int& completions) {
        settings.languageSetting = language;
        TranslationManager::instance().init();
        readyServices();
        ownPlaylists({"a", "b"});
        auto screen = show<FTUENewUserPickPlaylist>(completions);
        screen->setMachine(*machine);
        frames(60);
        return screen;
    }

    FakeSettingsController settings;
    FakePictureCache pictures;

private:
    DeviceProfileScope _device;
};

TEST_P(FTUEPickScreensPictureTest, PersonalizeGenresChosenAndDecadeWithNext) {
    readyServices();
    // A label with a space takes two lines.
    catalogue.categories["decades.1990"]->changeProperty("_label", Value::object({{"en", "90s classics"}}));
    int completions = 0;
    auto screen = show<FTUEPersonalizePlaylists>(completions);
    screen->setMachine(*machine);
    frames(100);
    for (int i : {1, 2}) tap(screen->genreButtons()[static_cast<std::size_t>(i)]);
    tap(screen->genreButtons()[4]);
    // The third genre chosen, as the decade step begins.
    picture("personalize-genres");
    frames(30);
    tap(screen->decadeButton(1));
    frames(20);
    ASSERT_TRUE(screen->isNextShown());
    onStage(screen->nextStrip()->getChildByName("button"), "next");
    for (int i = 0; i < 2; ++i) onStage(screen->decadeButton(static_cast<std::size_t>(i)), "decade");
    picture("personalize-decades");
}

TEST_P(FTUEPickScreensPictureTest, NewPlayerPickAfterTheEntranceAndAfterAPick) {
    readyServices();
    ownPlaylists({"a", "b", "c", "d", "e", "f"});
    int completions = 0;
    auto screen = show<FTUENewUserPickPlaylist>(completions);
    screen->setMachine(*machine);
    frames(360);
    ASSERT_TRUE(screen->isChoosing());
    for (std::size_t i = 0; i < 6; ++i) onStage(screen->slot(i), "slot");
    picture("new-pick-entrance");
    tap(screen->slot(3));
    frames(45);
    picture("new-pick-picked");
}

// A longer language's title takes the stage's width beside the design where one line of it
// holds it (a tablet): one line there, centred inside the stage's sides; elsewhere it keeps the
// design's two lines, which share its words.
TEST_P(FTUEPickScreensPictureTest, ANewPlayersTitleTakesTheStagesWidthBesideTheDesign) {
    int completions = 0;
    auto screen = showNewPickIn("fr", completions);
    const bool tablet = std::string(GetParam()) == "ipad";
    auto title = screen->view()->getDescendantAs<TextField>(tablet ? "titleRoom.title" : "title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "6 playlists gratuites pour toi !");
    if (tablet) {
        EXPECT_EQ(title->numLines(), 1);
    } else {
        ASSERT_EQ(title->numLines(), 2);
        EXPECT_EQ(title->getLineText(1), "gratuites pour toi !") << "the design's width, its lines even";
    }
    onStage(title, "title");
    const Rectangle box = title->getBounds(stage.get());
    EXPECT_NEAR(box.x + box.width / 2, stage->stageWidth() / 2.0, 2) << "centred";
}

// The tastes screen's title in a longer language: on a tablet it takes the screen's width and one
// line, centred; on a phone it keeps the design's column and its two lines.
TEST_P(FTUEPickScreensPictureTest, ThePersonalizeTitleTakesATabletsWidth) {
    settings.languageSetting = "de";
    TranslationManager::instance().init();
    readyServices();
    int completions = 0;
    auto screen = show<FTUEPersonalizePlaylists>(completions);
    screen->setMachine(*machine);
    frames(100);
    auto title = screen->view()->getDescendantAs<TextField>("titleAnimation.title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->numLines(), std::string(GetParam()) == "ipad" ? 1 : 2) << title->text();
    onStage(title, "title");
    const Rectangle box = title->getBounds(stage.get());
    EXPECT_NEAR(box.x + box.width / 2, stage->stageWidth() / 2.0, 2) << "centred";
    // The decade step's title, which the title animation fades in, centred as well.
    for (int i : {0, 1, 2}) tap(screen->genreButtons()[static_cast<std::size_t>(i)]);
    frames(60);
    auto second = screen->view()->getDescendantAs<TextField>("titleAnimation.title2");
    ASSERT_TRUE(second);
    const Rectangle lines = second->getBounds(stage.get());
    EXPECT_NEAR(lines.x + lines.width / 2, stage->stageWidth() / 2.0, 2) << "the decade step's title centred";
    settings.languageSetting = "en";
    TranslationManager::instance().init();
}

// A title too long for one line even on a tablet's width keeps the design's two lines at the size
// they hold there, never the smaller size tried on the wider line.
TEST_P(FTUEPickScreensPictureTest, ANewPlayersTitleOfTwoLinesKeepsItsSizeInEveryLanguage) {
    for (const char* language : {"ru", "de", "pl", "tr"}) {
        SCOPED_TRACE(language);
        int completions = 0;
        auto screen = showNewPickIn(language, completions);
        auto title = screen->view()->getDescendantAs<TextField>("titleRoom.title");
        if (!title) title = screen->view()->getDescendantAs<TextField>("title");
        auto under = screen->view()->getDescendantAs<TextField>("underTitle.title2");
        if (!under) under = screen->view()->getDescendantAs<TextField>("title2");
        ASSERT_TRUE(title && under);
        const double titleLine = title->getLineMetrics(0)->height * title->getBounds(stage.get()).height /
                                 std::max(1.0, title->height());
        const double underLine = under->getLineMetrics(0)->height * under->getBounds(stage.get()).height /
                                 std::max(1.0, under->height());
        EXPECT_GT(titleLine, underLine) << "the title stands larger than the line under it: " << title->numLines()
                                        << " lines at " << title->getTextFormat(0).size.value_or(0);
        screen.reset();
        stage->removeChildren();
    }
    settings.languageSetting = "en";
    TranslationManager::instance().init();
}

TEST_P(FTUEPickScreensPictureTest, LapsedPick) {
    setCategory("isQX2ActiveFromQX1");
    readyServices();
    ownPlaylists({"a", "b", "c"});
    int completions = 0;
    auto screen = show<FTUELapsedPickPlaylist>(completions);
    screen->setMachine(*machine);
    frames(60);
    ASSERT_TRUE(screen->takesPlaylistTaps());
    onStage(screen->view()->getChildByName("myPlaylistsButton"), "myPlaylistsButton");
    picture("lapsed-pick");
}

INSTANTIATE_TEST_SUITE_P(Devices, FTUEPickScreensPictureTest, ::testing::Values("iphone", "android", "ipad"));

}  // namespace
}  // namespace qx::test

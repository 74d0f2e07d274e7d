/*
 * Draws the onboarding screens at chosen moments on three devices and hands each stage to the
 * picture check. The constructor fits the stage, the scale and the texts to the device before any
 * screen exists. The helpers then show a screen, run it to a frame worked out from its labels, and
 * take the picture. Between pictures of one class the screen is replaced and the machine
 * destroyed, so the next one starts anew.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "ftue/PlaylistService.h"
#include "ftue/screens/FTUEIntroPresenter.h"
#include "ftue/WelcomePlaylistCampaign.h"
#include "support/FakePictureCache.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "support/StagePicture.h"
#include "ui/navigation/TranslationManager.h"
#include "FTUEScreensFixture.h"

namespace qx::test {
namespace {

// The onboarding screens drawn headless with the English texts on each device; with
// QX_SCREENSHOT_DIR set the pictures are written there for review.
class FTUEScreensPictureTest : public FTUEScreensFixture, public ::testing::WithParamInterface<const char*> {
protected:
    FTUEScreensPictureTest() {
        // The device has to be in force first, because the sizes below are read from the current
        // profile.
        _device.emplace(GetParam());
        const DeviceProfile& p = DeviceProfile::current();
        stage->setSize(p.screenWidth, p.screenHeight);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        // The ratio is static and may still hold the value for another stage size, so it is
        // cleared before being worked out for this one.
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
    }
    ~FTUEScreensPictureTest() override {
        // Both classes keep the pointer in static state, so it is taken back before another test
        // runs.
        UIUtils::setTranslationManager(nullptr);
        FontManager::setTranslationManager(nullptr);
    }
    // Optional, so that the scope can start in the constructor's body, after the base fixture is
    // ready, and last until this fixture is destroyed.
    std::optional<DeviceProfileScope> _device;

    void picture(const std::string& name) {
        // The device is part of the file name, as in ftue_ipad_intro-new-hold.png, so the three
        // runs don't write over each other.
        test::checkStagePicture(*stage, std::string("ftue_") + GetParam() + "_" + name + ".png", 3, 0xFF000000u);
    }
    std::shared_ptr<FTUEIntro> intro(const char* category, bool picked = false) {
        setCategory(category);
        makeMachine();
        auto presenter = std::make_shared<FTUEIntroPresenter>(*machine);
        if (picked) {
            // A drawn disc stands for the playlist the player picked, centred across the stage at
            // a fifth of its height.
            auto record = std::make_shared<Sprite>();
            record->graphics().beginFill(0x242527);
            record->graphics().drawCircle(0, 0, 120);
            record->graphics().endFill();
            record->graphics().beginFill(0xFD9039);
            record->graphics().drawCircle(0, 0, 40);
            record->graphics().endFill();
            record->setX(UIUtils::stageWidth() / 2.0);
            record->setY(UIUtils::stageHeight() * 0.2);
            stage->addChild(record);
            // The playlist and its display are both in the service before the presenter is told to
            // read the selection from it.
            machine->playlistService()->selectedPlaylist = playlist("p1");
            machine->playlistService()->selectedPlaylistDisplay = record;
            presenter->setPlaylistSelected(*machine->playlistService());
        }
        return show<FTUEIntro>(picked ? FTUEScreenKey::NEW_USER_PLAYLIST_SELECTED : FTUEScreenKey::INTRO,
                               Value::object({{"presenter", Value(presenter)}}));
    }
    void toIntroFrame(const std::shared_ptr<FTUEIntro>& screen, double frame) {
        // Runs single frames until the timeline is within half a frame of the target, and none if
        // it is already past it. The cap of 3000 frames, 50 seconds, ends the loop when the
        // timeline stops short.
        for (int i = 0; i < 3000 && screen->timelineFrame() < frame - 0.5; ++i) frames(1);
    }
    void introPictures(const char* category, bool picked, const std::string& name) {
        auto screen = intro(category, picked);
        ASSERT_TRUE(screen);
        // Stops 30 frames before the button or the second part, whichever comes first. A part2 of
        // zero or less counts as absent, and 1e9 then loses the minimum: with buttonIn at 300 and
        // part2 at 120 the target is 90, without part2 it is 270.
        toIntroFrame(screen, std::min(screen->labelFrame("buttonIn"), screen->labelFrame("part2") > 0 ? screen->labelFrame("part2") : 1e9) - 30);
        picture(name + "-hold");
        if (screen->labelFrame("part2") > 0) {
            toIntroFrame(screen, screen->labelFrame("part2") + 30);
            picture(name + "-party");
            toIntroFrame(screen, screen->labelFrame("part3") + 30);
            picture(name + "-shop");
        }
        // The button's own clip is counted from buttonIn, so adding its end label and taking one
        // off gives the last frame before its entry is over.
        toIntroFrame(screen, screen->labelFrame("buttonIn") + ftueArtFrame(FTUEIntro::BUTTON_CLIP, "from_bottom_end") - 1);
        picture(name + "-button");
        // Another screen between two of one class.
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(2);
        // The machine goes only after the screen using it has been replaced and two frames have
        // run.
        machine->destroy();
        machine.reset();
        clearFlags();
    }
    std::shared_ptr<FTUEShowPlaylists> showPlaylists(int count) {
        auto screen = showGranted(count);
        // The same four seconds after which the screen takes taps, so the picture shows it with
        // its main animation over.
        seconds(4);
        return screen;
    }
};

TEST_P(FTUEScreensPictureTest, IntroVersions) {
    introPictures("isNewUserQX2", false, "intro-new");
    introPictures("isQX2ActiveFromQX1", false, "intro-full");
    introPictures("isNewUserQX2", true, "intro-selected");
}

TEST_P(FTUEScreensPictureTest, IntroVersionsWithACampaign) {
    // The fake cache is in place before the campaign starts, so that the picture loads it asks for
    // can be answered below.
    FakePictureCache pictures;
    WelcomePlaylistCampaign::instance().init("camp", "https://art.test/welcome.png");
    // The title request is answered first and the picture loads after it, each picked out by a
    // part of its address; other requests stay unanswered.
    for (auto& c : http.sent)
        if (c->isOpen() && c->request.url.find("opengraph") != std::string::npos) c->respond("<title>Summer Hits</title>");
    for (auto& load : pictures.loads)
        if (load.address.find("plid=camp") != std::string::npos)
            load.future->complete(std::make_shared<BitmapData>(300, 300, false, 0xFF3366CCu));
    // Lets callbacks still queued run, so that the campaign's title and picture are there before
    // the first intro is built.
    loop().flush();
    introPictures("isNewUserQX2", false, "intro-new-campaign");
    introPictures("isQX2ActiveFromQX1", false, "intro-full-campaign");
}

TEST_P(FTUEScreensPictureTest, LoadingAndDataSaved) {
    // Each name is also the id and the catalogue key. Twelve are fewer than the thirty the screen
    // strings together, so none is cut.
    for (const char* name : {"80s Hits", "Rock Legends", "Pop Party", "Indie Gems", "Hip-Hop Classics", "Movie Soundtracks", "Disco Fever", "Country Roads", "Dance Floor", "90s Pop", "Soul Sisters", "Metal Mania"})
        catalogue.playlists[name] = Playlist::fromObject(Value::object({{"id", name}, {"name", name}}));
    makeMachine();
    auto loading = show<FTUELoadingPlaylists>(FTUEScreenKey::LOADING_PLAYLISTS);
    ASSERT_TRUE(loading);
    loading->setMachine(*machine);
    // The names are filled in by frame 44 after the handover, so at 60 they are in the picture and
    // already moving.
    frames(60);
    picture("loading-playlists");
    ProfileService::instance().processProfileData(
        Value::object({{"userId", ME}, {"authToken", "token-42"}, {"firstName", "Ann"}}), true);
    auto saved = show<FTUEAccountDataSaved>(FTUEScreenKey::RETURNING_USER_DATA_SAVED);
    ASSERT_TRUE(saved);
    frames(60);
    picture("account-data-saved");
}

TEST_P(FTUEScreensPictureTest, ShowPlaylists) {
    // One count for each section of the screen: the all-owned panel, three names and six names.
    for (int count : {0, 3, 6}) {
        auto screen = showPlaylists(count);
        ASSERT_TRUE(screen);
        picture("show-playlists-" + std::to_string(count));
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(2);
        machine->destroy();
        machine.reset();
    }
}

// The parameter selects the device profile, so these exact names must be ones it knows; each test
// above runs once for each.
INSTANTIATE_TEST_SUITE_P(Devices, FTUEScreensPictureTest, ::testing::Values("iphone", "android", "ipad"));

}  // namespace
}  // namespace qx::test

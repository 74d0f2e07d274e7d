/*
 * Drives the start-up screen frame by frame: it picks a splash image by the screen's size, scales
 * and shows it, sends the first request one frame later and starts the main module in the frame
 * after that. The fixture registers a module that returns a plain sprite, and a shared list
 * records in order when it was started and which native invocations it heard. Time moves only when
 * a test advances the loop, so each step can be checked between frames. The device profile and the
 * stage's size have to be set before the preloader is created, since start-up begins there if the
 * stage is portrait.
 */
#include "app/preloader/QuavixPreloader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/preloader/QuavixStartupLoader.h"
#include "app/preloader/StartupLoaderUrls.h"
#include "core/native/NativeInvokeEvent.h"
#include "platform/FileSystem.h"
#include "platform/display/Stage.h"
#include "support/CoreFixture.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeNativeApplicationBridge.h"
#include "support/FakeStorageManager.h"

namespace qx {
namespace {

using Texts = std::vector<std::string>;

// The name picks the platform's profile and only the screen size is replaced, so the same size can
// be tried on and off iOS.
DeviceProfile screen(const char* name, int width, int height) {
    DeviceProfile p = DeviceProfile::named(name);
    p.screenWidth = width;
    p.screenHeight = height;
    return p;
}

// A preloader on a portrait stage at 60 frames a second, with the start-up loader's requests
// going to a scripted transport, and a main module whose root records what it hears.
class QuavixPreloaderTest : public test::CoreFixture {
protected:
    QuavixPreloaderTest() {
        loop().setFrameRate(60);
        StartupLoaderUrls::setQuavixUrl("https://game.test");
        // The start-up loader is a single instance that outlives a test, so each test hands it new
        // services.
        QuavixStartupLoader::instance().setServices({std::make_shared<test::FakeStorageManager>(), nullptr, nullptr, nullptr, "", ""});
        // The registration is static and the function holds this fixture, so each test has to
        // replace it before it creates a preloader.
        QuavixPreloader::registerSecondStage([this]() -> DisplayObjectPtr {
            heard.push_back(std::string("started, on the stage: ") + (stage->contains(root) ? "yes" : "no"));
            return root;
        });
        root->addEventListener(NativeInvokeEvent::INVOKE, [this](NativeInvokeEvent& invoke) {
            heard.push_back("invoke " + invoke.arguments().at(0) + (stage->contains(root) ? " (on the stage)" : ""));
        });
    }

    std::shared_ptr<QuavixPreloader> start() { return QuavixPreloader::create(*stage, application); }
    // A frame at 60 a second lasts about 16.7 ms, so 17 ms passes one frame and stays well short
    // of two.
    void nextFrame() { loop().advance(17); }
    // Looks at the very first request, so it fails if anything else is sent before the location.
    bool locationRequested() { return !http.sent.empty() && http.at(0).request.url == "https://game.test/api/v3/device/location"; }

    test::FakeHttpTransport http;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    std::shared_ptr<test::FakeNativeApplicationBridge> application = std::make_shared<test::FakeNativeApplicationBridge>();
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    Texts heard;
};

TEST_F(QuavixPreloaderTest, TheSplashTableChoosesByTheScreensSize) {
    struct Case {
        int width, height;
        const char* file;  // nullptr: no splash
    };
    // 960 x 640 has no splash while 1024 x 768 has one, so a missing splash depends on the size
    // and not on landscape alone.
    const Case cases[] = {
        {750, 1334, "Default-375w-667h@2x~iphone.png"},  {640, 1136, "Default-568h@2x~iphone.png"},
        {640, 960, "Default@2x~iphone.png"},             {320, 480, "Default~iphone.png"},
        {1080, 1920, "Default-Portrait~ipad.png"},       {1440, 2560, "Default-414w-736h@3x~iphone.png"},
        {1125, 2436, "Default-812h@3x~iphone.png"},      {1536, 2048, "Default-Portrait@2x~ipad.png"},
        {1668, 2224, "Default-Portrait@2x.png"},         {2048, 2732, "Default-Portrait-1112h@2x.png"},
        {2732, 2048, "Default-Landscape@2x.png"},        {2224, 1668, "Default-Landscape-1112h@2x.png"},
        {2048, 1536, "Default-LandscapeLeft@2x~ipad.png"}, {1024, 768, "Default-LandscapeLeft@2x~ipad.png"},
        {960, 640, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto file = QuavixPreloader::splashImagePathFor(c.width, c.height);
        // Both sides turn a missing file into "none", so no null pointer is compared as text.
        EXPECT_EQ(file.value_or("none"), c.file ? c.file : "none");
        if (c.file) {
            EXPECT_TRUE(FileSystem::isReadableFile(FileSystem::applicationDirectory() + "/" + c.file)) << c.file;
        }
    }
}

TEST_F(QuavixPreloaderTest, OffIosTheSplashCoversTheScreenCentred) {
    DeviceProfileScope device(screen("android", 1080, 1920));
    auto preloader = start();
    ASSERT_EQ(preloader->splashImagePath(), "Default-Portrait~ipad.png");
    const auto& splash = preloader->splashScreen();
    ASSERT_TRUE(splash);
    EXPECT_EQ(preloader->numChildren(), 1);
    EXPECT_TRUE(splash->smoothing());
    // 768 x 1024 scaled to the height: 1440 x 1920, the overflow cut equally on both sides.
    EXPECT_DOUBLE_EQ(splash->scaleX(), 1.875);
    EXPECT_DOUBLE_EQ(splash->scaleY(), 1.875);
    // (1080 - 1440) / 2 = -180, in screen pixels; the preloader's own scale below turns these into
    // stage units.
    EXPECT_DOUBLE_EQ(splash->x(), -180);
    EXPECT_DOUBLE_EQ(splash->y(), 0);
    // The screen's width fills the stage.
    EXPECT_DOUBLE_EQ(preloader->scaleX(), 640.0 / 1080);
    // Index 0 leaves the place above the splash to the main module's root, which joins at index 1.
    EXPECT_EQ(stage->getChildAt(0), preloader);
}

TEST_F(QuavixPreloaderTest, OnIosTheSplashIsStretchedToTheScreen) {
    DeviceProfileScope device(screen("iphone", 1242, 2688));
    auto preloader = start();
    ASSERT_EQ(preloader->splashImagePath(), "Default-414w-736h@3x~iphone.png");
    const auto& splash = preloader->splashScreen();
    ASSERT_TRUE(splash);
    EXPECT_DOUBLE_EQ(splash->scaleX(), 1);
    // The two scales differ, 1 across and about 1.217 down, so the picture loses its proportions
    // but nothing is cut off.
    EXPECT_DOUBLE_EQ(splash->scaleY(), 2688.0 / 2208);
    EXPECT_DOUBLE_EQ(splash->x(), 0);
}

TEST_F(QuavixPreloaderTest, SplashEarlyRequestsAndMainModuleCome1FrameApart) {
    DeviceProfileScope device(screen("iphone", 750, 1334));
    auto preloader = start();
    EXPECT_TRUE(preloader->started());
    EXPECT_TRUE(preloader->splashScreen());
    EXPECT_TRUE(http.sent.empty());
    // No module is there to hear this one, so it is held, and the second invocation takes its
    // place.
    application->invoke("standard", {"first"});
    nextFrame();
    EXPECT_TRUE(locationRequested());
    EXPECT_TRUE(heard.empty());
    application->invoke("standard", {"second"});
    nextFrame();
    application->invoke("standard", {"third"});
    // Only the latest pending invocation, before the root joins the stage; a later one at once.
    EXPECT_EQ(heard, (Texts{"started, on the stage: no", "invoke second", "invoke third (on the stage)"}));
    EXPECT_EQ(stage->getChildAt(1), root);
    // One more frame shows that the first invocation does not turn up late and the module is not
    // started twice.
    nextFrame();
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(QuavixPreloaderTest, ALandscapeScreenHasNoSplashAndStartUpGoesOn) {
    // Only the device's screen is landscape; the stage is still the fixture's 640 x 1136, so
    // start-up is not held back.
    DeviceProfileScope device(screen("android", 960, 640));
    auto preloader = start();
    EXPECT_FALSE(preloader->splashImagePath());
    EXPECT_FALSE(preloader->splashScreen());
    EXPECT_EQ(preloader->numChildren(), 0);
    EXPECT_TRUE(locationRequested());  // at once, without waiting a frame
    // Without a splash the requests have already gone out, so the module starts after one frame
    // instead of two.
    nextFrame();
    EXPECT_EQ(heard, (Texts{"started, on the stage: no"}));
}

TEST_F(QuavixPreloaderTest, ALandscapeStartWaitsForAPortraitStage) {
    stage->setSize(1136, 640);
    auto preloader = start();
    loop().advance(1000);
    EXPECT_FALSE(preloader->started());
    EXPECT_TRUE(http.sent.empty());
    // This resize is still landscape, 1200 against 700, so a size change alone must not start
    // anything.
    stage->setSize(1200, 700);
    EXPECT_FALSE(preloader->started());
    stage->setSize(640, 1136);
    // Start-up runs inside setSize() itself, with no frame in between.
    EXPECT_TRUE(preloader->started());
    EXPECT_TRUE(preloader->splashScreen());
    stage->setSize(1136, 640);  // no longer listened to
    nextFrame();
    nextFrame();
    EXPECT_EQ(heard, (Texts{"started, on the stage: no"}));
}

TEST_F(QuavixPreloaderTest, CompleteTurnsTheStageWhiteAndAnnouncesTheIntro) {
    // Black at first, so the white found later must have been set on the way.
    stage->setColor(0x000000);
    auto preloader = start();
    Texts announced;
    for (const char* type : {QuavixPreloader::INTRO_ADDED, QuavixPreloader::ANIMATION_COMPLETED})
        stage->addEventListener(type, [&announced, preloader](Event& e) {
            announced.push_back(e.type() + (e.target() == preloader.get() ? " from the preloader" : ""));
        });
    nextFrame();
    nextFrame();
    EXPECT_FALSE(preloader->animationIsComplete());
    // The signal comes from the module's root, so the module has to be running, which takes the
    // two frames above.
    root->dispatchEvent(QuavixPreloader::COMPLETE);
    EXPECT_TRUE(preloader->animationIsComplete());
    EXPECT_EQ(stage->color(), 0xFFFFFFu);
    EXPECT_EQ(announced, (Texts{"IntroAdded from the preloader", "AnimationCompleted from the preloader"}));
    preloader->prepareForTransitionOut(1);
    EXPECT_TRUE(stage->contains(preloader));
}

TEST_F(QuavixPreloaderTest, WithoutAMainModuleTheSplashStays) {
    for (bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "a main module that cannot start" : "none registered");
        // Covers both ways to have no module: no function at all, and one that returns null.
        QuavixPreloader::registerSecondStage(registered ? QuavixPreloader::SecondStage([] { return DisplayObjectPtr(); }) : nullptr);
        // Each round has a stage of its own, so the child count of 1 below is this preloader
        // alone.
        auto created = std::make_shared<Stage>(640, 1136);
        auto preloader = QuavixPreloader::create(*created, application);
        nextFrame();
        nextFrame();
        // A module would start by the second frame; the third would show one that came late.
        nextFrame();
        EXPECT_FALSE(preloader->mainModuleRoot());
        EXPECT_EQ(created->numChildren(), 1);
        EXPECT_TRUE(preloader->splashScreen());
    }
}

}  // namespace
}  // namespace qx

#include "platform/Application.h"

#include <gtest/gtest.h>

#include "platform/InstanceResets.h"
#include "platform/Lifetime.h"
#include "platform/StartupPhase.h"
#include "platform/display/Stage.h"

namespace qx {
namespace {

// The headless app's window and loop, run for real.
class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() { InstanceResets::resetAll(); }
    ~ApplicationTest() override { InstanceResets::resetAll(); }

    int argc = 1;
    char name[8] = "qxtest";
    char* argv[2] = {name, nullptr};
    Lifetime lifetime;
};

// An app that quits at its first screen's first frame ends there: what waits for the end of its
// start does not run on the way out, even when a pass of the loop is due as that frame is drawn.
TEST_F(ApplicationTest, AQuitAtTheFirstScreenLeavesOutWhatWaitsForTheStartsEnd) {
    AppOptions o;
    o.device = DeviceProfile::named("iphone");
    o.headless = true;
    o.quitAtFirstScreen = true;
    Application app{argc, argv, o};
    bool afterStart = false;
    StartupPhase::afterStartup([&] { afterStart = true; }, lifetime.guard());
    // The first screen comes on a frame of the loop, after the splash's, with a pass due at once.
    app.loop().enterFrame().addOnce(
        [&] {
            StartupPhase::firstScreenShown("TestScreen");
            app.stage().setColor(0x336699);
            app.loop().callLater(0, [] {}, lifetime.guard());
        },
        lifetime);
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(StartupPhase::over()) << "the first screen's frame ended the start";
    EXPECT_FALSE(afterStart);
}

}  // namespace
}  // namespace qx

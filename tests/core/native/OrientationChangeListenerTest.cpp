#include "core/native/OrientationChangeListener.h"

#include <gtest/gtest.h>

#include "core/native/MobileOrientationChangeListener.h"
#include "core/native/desktop/DesktopOrientationStage.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

using O = DeviceOrientation;

// The policy installed as the app entry installs it, on the simulated device's stage.
class OrientationChangeListenerTest : public test::CoreFixture {
protected:
    void install(const std::string& profile) {
        DeviceProfile::setCurrent(DeviceProfile::named(profile));
        OrientationChangeListener::init(stage, std::make_shared<MobileOrientationChangeListener>());
        OrientationChangeListener::orientationChanged().add([this] { ++dispatched; });
    }

    std::shared_ptr<DesktopOrientationStage> stage = std::make_shared<DesktopOrientationStage>();
    int dispatched = 0;
};

TEST_F(OrientationChangeListenerTest, PhonesCancelEveryTurnAwayFromUpright) {
    for (const char* profile : {"iphone", "iphone-notch", "android"}) {
        OrientationChangeListener::reset();
        stage = std::make_shared<DesktopOrientationStage>();
        dispatched = 0;
        install(profile);
        for (O turn : {O::RotatedLeft, O::RotatedRight, O::UpsideDown}) {
            EXPECT_FALSE(stage->turn(turn)) << profile << " " << static_cast<int>(turn);
            EXPECT_EQ(stage->orientation(), O::Default) << profile;
        }
        EXPECT_EQ(stage->stageWidth(), DeviceProfile::current().screenWidth) << profile;
        EXPECT_EQ(dispatched, 0) << profile;
    }
}

TEST_F(OrientationChangeListenerTest, TabletsReportEachNewOrientationOnce) {
    install("ipad");
    const struct {
        O turn;
        int dispatchedAfter;
        double width;
    } steps[] = {
        {O::RotatedLeft, 1, 2048},  // portrait to landscape
        {O::RotatedLeft, 1, 2048},  // the orientation last reported: nothing
        {O::Default, 2, 1536},      // and back
        {O::UpsideDown, 3, 1536},   // an iPad may stand upside down
        {O::RotatedRight, 4, 2048},
    };
    for (const auto& s : steps) {
        EXPECT_TRUE(stage->turn(s.turn)) << static_cast<int>(s.turn);
        EXPECT_EQ(stage->orientation(), s.turn);
        EXPECT_EQ(stage->stageWidth(), s.width);
        EXPECT_EQ(dispatched, s.dispatchedAfter) << static_cast<int>(s.turn);
    }
}

TEST_F(OrientationChangeListenerTest, TheFirstChangeOnATabletIsReportedEvenUpright) {
    install("ipad");
    stage->turn(O::Default);
    EXPECT_EQ(dispatched, 1);
}

TEST_F(OrientationChangeListenerTest, ASecondInitReplacesTheListenerAndScreensCanLeave) {
    install("ipad");
    OrientationChangeListener::init(stage, std::make_shared<MobileOrientationChangeListener>());
    stage->turn(O::RotatedLeft);
    EXPECT_EQ(dispatched, 1);  // the first listener no longer relays

    int screen = 0;
    Connection c = OrientationChangeListener::orientationChanged().add([&] { ++screen; });
    c.disconnect();  // the screen was destroyed
    stage->turn(O::Default);
    EXPECT_EQ(screen, 0);
    EXPECT_EQ(dispatched, 2);
}

}  // namespace
}  // namespace qx

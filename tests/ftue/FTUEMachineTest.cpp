#include <gtest/gtest.h>

#include <memory>

#include "app/AppEntrySteps.h"
#include "ftue/FTUEMachine.h"
#include "ftue/FTUENativeSoundService.h"
#include "ftue/FTUESoundService.h"
#include "platform/DeviceProfile.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class FTUEMachineTest : public test::CoreFixture {};

// The entry's choice of the onboarding's sound service: native players on Android, the
// runtime's channels elsewhere.
TEST_F(FTUEMachineTest, TheEntryChoosesTheOnboardingSoundServiceByPlatform) {
    const struct {
        const char* device;
        bool native;
    } cases[] = {{"android", true}, {"iphone", false}, {"ipad", false}, {"desktop", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        FTUEMachine::resetInstance();
        DeviceProfileScope device(DeviceProfile::named(c.device));
        AppEntrySteps::run(AppEntrySteps::SET_FTUE_SOUND_SERVICE);
        ASSERT_TRUE(FTUEMachine::soundServiceClass);
        std::unique_ptr<IFTUESoundService> service = FTUEMachine::soundServiceClass();
        EXPECT_EQ(dynamic_cast<FTUENativeSoundService*>(service.get()) != nullptr, c.native);
        EXPECT_EQ(dynamic_cast<FTUESoundService*>(service.get()) != nullptr, !c.native);
    }
}

}  // namespace
}  // namespace qx

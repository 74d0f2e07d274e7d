#include "ftue/FTUEMachine.h"

#include "app/AppEntrySteps.h"
#include "core/native/DeviceUtil.h"
#include "ftue/FTUENativeSoundService.h"
#include "ftue/FTUESoundService.h"
#include "platform/InstanceResets.h"

namespace qx {

FTUEMachine::SoundServiceClass FTUEMachine::soundServiceClass;

namespace {

const InstanceResets::Registration registration(InstanceResets::Game, &FTUEMachine::resetInstance);

// The entry chooses the sound service once, before the game object exists: native players on
// Android, the runtime's channels elsewhere.
const bool stepRegistered [[maybe_unused]] = AppEntrySteps::registerStep(AppEntrySteps::SET_FTUE_SOUND_SERVICE, [] {
    if (DeviceUtil::isAndroid())
        FTUEMachine::soundServiceClass = [] { return std::make_unique<FTUENativeSoundService>(); };
    else
        FTUEMachine::soundServiceClass = [] { return std::make_unique<FTUESoundService>(); };
    return Value();
});

}  // namespace

void FTUEMachine::resetInstance() { soundServiceClass = nullptr; }

}  // namespace qx

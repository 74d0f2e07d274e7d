#include "core/native/MobileDeviceCapabilities.h"

#include "platform/DeviceProfile.h"
#include "platform/ProcessMemory.h"
#include "platform/UrlOpener.h"

namespace qx {

void MobileDeviceCapabilities::openURL(const std::string& url) { UrlOpener::open(url); }

std::string MobileDeviceCapabilities::getDeviceModel() { return DeviceProfile::current().model; }

std::string MobileDeviceCapabilities::getMachineName() { return DeviceProfile::current().model; }

std::string MobileDeviceCapabilities::getOSVersion() { return DeviceProfile::current().osVersion; }

double MobileDeviceCapabilities::getNativeScale() { return DeviceProfile::current().nativeScale; }

Value MobileDeviceCapabilities::getMemoryUsage() const {
    const ProcessMemory::Figures m = ProcessMemory::read();
    const auto bytes = [](std::uint64_t n) { return Value(static_cast<std::int64_t>(n)); };
    return Value::object({{"freeMemoryRuntime", bytes(0)},
                          {"privateMemoryRuntime", bytes(m.privateResident)},
                          {"totalMemoryRuntime", bytes(m.resident)},
                          {"memoryUsedOS", bytes(m.resident)},
                          {"virtualMemoryUsedOS", bytes(m.virtualSize)}});
}

}  // namespace qx

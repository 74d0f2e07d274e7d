#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"
#include "core/native/ScreenRect.h"

namespace qx {

class IStorageManager;
class NativeServiceRegistry;

// The SDK's answers about the device: platform, locale, OS and model texts, where the iOS soft
// keyboard lies, the persistent device id and the device-id fields of server requests.
class VonoTools {
public:
    // Tools over the SDK's storage and the native service registry (either may be empty).
    VonoTools(std::shared_ptr<IStorageManager> storage, std::shared_ptr<NativeServiceRegistry> registry);

    // The manufacturer text contains "Android".
    static bool isAndroid();
    // The manufacturer text contains "iOS".
    static bool isiOS();
    // The manufacturer text.
    static std::string getManufacturer();
    // The device's locale name ("en-US"), read once per run.
    const std::string& getDeviceLocale();
    // The OS text for servers: "iOS 14.4.1", "Android API 30", or the platform's OS text.
    std::string os() const;
    // The model text: the iOS model code, else the device-util service's model text.
    std::string deviceModel() const;
    // The manufacturer text followed by the device-util service's model text.
    std::string deviceType() const;
    // Whether a stage of that size is wider than tall.
    static bool isLandscape(double stageWidth, double stageHeight);
    // Where the iOS keyboard lies on a stage of that size; nothing on screens the table lacks.
    static std::optional<ScreenRect> getiOSKeyboardRect(double stageWidth, double stageHeight);
    // The persistent device id (SDK-internal): the stored one, else the native one, else a new
    // identifier that is stored at once. Kept for the run.
    const std::string& getDeviceID();
    // Adds the device identifiers to a request's data: device_idfa and device_idfv when flat,
    // else the object deviceIds.
    void applyDeviceIDs(Value& sendData, bool flat = false);

private:
    std::shared_ptr<IStorageManager> _storage;
    std::shared_ptr<NativeServiceRegistry> _registry;
    std::optional<std::string> _deviceId;
    std::optional<std::string> _deviceLocale;
};

}  // namespace qx

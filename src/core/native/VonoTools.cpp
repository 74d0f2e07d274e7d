/*
 * Answers questions about the device from the current DeviceProfile, the optional native services
 * of the registry and the SDK's storage. The platform checks read the manufacturer text and steer
 * how the OS and model texts are built, with one shared pattern taking the iOS text apart. Locale
 * and device id are worked out on first use and then kept in the object, so their getters are not
 * const and return references into it. applyDeviceIDs falls back on that device id when there is
 * no vendor id.
 */
#include "core/native/VonoTools.h"

#include <exception>

#include "core/util/GUID.h"
#include "core/util/TextPattern.h"
#include "core/log/VonoLogger.h"
#include "core/util/VonoSdkStorageConstants.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/DeviceProfile.h"
#include "platform/SystemLocale.h"

namespace qx {

namespace {

constexpr const char* NULL_DEVICE_ID = "00000000-0000-0000-0000-000000000000";
constexpr const char* SIMULATOR_DEVICE_ID = "simulator";

// "iPhone OS " + a three-part version + a blank + the model code.
const TextPattern& iosText() {
    // Built once, on first use. Group 1 is the version and group 2 the rest of the line: "iPhone
    // OS 14.4.1 iPhone12,1" gives "14.4.1" and "iPhone12,1".
    static const TextPattern pattern(R"(iPhone OS (\d+\.\d+\.\d+) (.*))");
    return pattern;
}

// The text with each match of the iOS text replaced by its version.
std::string iosVersionOf(const std::string& osText) {
    std::string out;
    std::size_t from = 0;
    // Text between matches is copied as it stands, so a text without a match comes back whole. A
    // match is never empty, which moves from forward in each round and ends the loop.
    while (const auto match = iosText().search(osText, from)) {
        out.append(osText, from, match->begin() - from);
        out += match->group(osText, 1);
        from = match->end();
    }
    out.append(osText, from);
    return out;
}

void logParseError(const std::string& osText, const std::exception& e) {
    VonoLogger::error("VonoTools", {"Couldn't parse OS \"" + osText + "\". Error: " + e.what()});
}

// One row of the iOS keyboard table: a screen (y 0 matches any) and the keyboard per orientation.
struct KeyboardRow {
    int x;
    int y;
    ScreenRect landscape;
    ScreenRect portrait;
};

constexpr KeyboardRow KEYBOARD_ROWS[] = {
    {320, 480, {0, 158, 480, 162}, {0, 264, 320, 216}},
    {640, 960, {0, 316, 960, 324}, {0, 528, 640, 432}},
    {640, 1136, {0, 316, 1136, 324}, {0, 630, 640, 506}},
    {1536, 0, {0, 832, 2048, 704}, {0, 1420, 1536, 628}},
    {768, 0, {0, 416, 1024, 352}, {0, 710, 768, 314}},
    {750, 1334, {0, 362, 1334, 388}, {0, 819, 750, 515}},
    {828, 1024, {0, 416, 1024, 352}, {0, 890, 828, 582}},
    {1125, 0, {0, 498, 2436, 627}, {0, 1436, 1125, 1000}},
    {828, 1792, {0, 410, 1792, 418}, {0, 1053, 828, 739}},
    {750, 1624, {0, 332, 1624, 418}, {0, 954, 750, 670}},
    {1242, 0, {0, 660, 2208, 582}, {0, 1335, 1242, 873}},
};

}  // namespace

VonoTools::VonoTools(std::shared_ptr<IStorageManager> storage, std::shared_ptr<NativeServiceRegistry> registry)
    : _storage(std::move(storage)), _registry(std::move(registry)) {}

bool VonoTools::isAndroid() { return getManufacturer().find("Android") != std::string::npos; }

bool VonoTools::isiOS() { return getManufacturer().find("iOS") != std::string::npos; }

std::string VonoTools::getManufacturer() { return DeviceProfile::current().manufacturer; }

const std::string& VonoTools::getDeviceLocale() {
    if (!_deviceLocale) {
        std::string name = DeviceProfile::current().locale;
        if (name.empty()) name = SystemLocale::defaultName();
        // A name like "en-US-POSIX" is cut to "en-US". The search starts at index 1, so the cut
        // cannot leave an empty name.
        const std::size_t posix = name.find("-POSIX", 1);
        if (posix != std::string::npos) name.erase(posix);
        _deviceLocale = std::move(name);
    }
    return *_deviceLocale;
}

std::string VonoTools::os() const {
    const std::string& osText = DeviceProfile::current().osText;
    try {
        if (isiOS()) return "iOS " + iosVersionOf(osText);
        if (isAndroid()) {
            const auto capabilities = _registry ? _registry->deviceCapabilities() : nullptr;
            return "Android API " + (capabilities ? capabilities->getOSVersion() : std::string());
        }
    } catch (const std::exception& e) {
        logParseError(osText, e);
    }
    return osText;
}

std::string VonoTools::deviceModel() const {
    const std::string& osText = DeviceProfile::current().osText;
    if (isiOS()) {
        try {
            if (const auto match = iosText().search(osText)) return match->group(osText, 2);
        } catch (const std::exception& e) {
            logParseError(osText, e);
        }
        return osText;
    }
    const auto deviceUtil = _registry ? _registry->deviceUtil() : nullptr;
    return deviceUtil ? deviceUtil->getDeviceModel() : std::string();
}

std::string VonoTools::deviceType() const {
    const auto deviceUtil = _registry ? _registry->deviceUtil() : nullptr;
    return getManufacturer() + (deviceUtil ? deviceUtil->getDeviceModel() : std::string());
}

bool VonoTools::isLandscape(double stageWidth, double stageHeight) { return stageWidth > stageHeight; }

std::optional<ScreenRect> VonoTools::getiOSKeyboardRect(double stageWidth, double stageHeight) {
    const DeviceProfile& d = DeviceProfile::current();
    const bool landscape = isLandscape(stageWidth, stageHeight);
    for (const KeyboardRow& row : KEYBOARD_ROWS) {
        // The row is chosen by the device's screen, not by the stage; a row with y 0 asks for the
        // width alone, so 1125 fits whatever the height.
        if (row.x != d.screenWidth || (row.y != 0 && row.y != d.screenHeight)) continue;
        ScreenRect rect = landscape ? row.landscape : row.portrait;
        // The table's y counts from the top of the full screen, but the stage may be shorter, so
        // the rectangle moves up by the difference. On a 750 by 1334 screen in portrait with a
        // stage 1294 high, y becomes 819 - (1334 - 1294) = 779. In landscape the profile's width
        // serves as the height.
        const double screenHeight = landscape ? d.screenWidth : d.screenHeight;
        rect.y -= screenHeight - stageHeight;
        return rect;
    }
    return std::nullopt;
}

const std::string& VonoTools::getDeviceID() {
    if (_deviceId) return *_deviceId;
    if (_storage && _storage->exists(std::string(VonoSdkStorageConstants::DEVICE_ID_LOCAL_STORAGE_KEY))) {
        // An unreadable or empty stored id counts as none: a new one replaces it.
        if (auto stored = _storage->loadText(std::string(VonoSdkStorageConstants::DEVICE_ID_LOCAL_STORAGE_KEY)); stored && !stored->empty()) {
            _deviceId = std::move(*stored);
            return *_deviceId;
        }
    }
    const auto provider = _registry ? _registry->deviceIDProvider() : nullptr;
    std::string id = provider ? provider->getID() : SIMULATOR_DEVICE_ID;
    // Both placeholders count as no native id, so a new one is made and stored for later runs;
    // without storage it lasts only as long as this object. Another native id is kept in memory
    // but not stored.
    if (id == NULL_DEVICE_ID || id == SIMULATOR_DEVICE_ID) {
        id = GUID::create();
        if (_storage) _storage->storeText(std::string(VonoSdkStorageConstants::DEVICE_ID_LOCAL_STORAGE_KEY), id);
    }
    _deviceId = std::move(id);
    return *_deviceId;
}

void VonoTools::applyDeviceIDs(Value& sendData, bool flat) {
    const auto provider = _registry ? _registry->deviceIDProvider() : nullptr;
    const std::string idfa = provider ? provider->getIDFA().value_or("") : std::string();
    const std::string idfv = provider ? provider->getIDFV() : std::string();
    if (flat) {
        sendData.set("device_idfa", idfa);
        sendData.set("device_idfv", idfv);
        return;
    }
    // Unlike the flat form, this one leaves out empty ids. getDeviceID may create and store an id,
    // and it runs only when there is no vendor id; with neither native id the object holds ID
    // alone.
    Value ids = Value::object();
    if (!idfa.empty()) ids.set("IDFA", idfa);
    if (!idfv.empty())
        ids.set("IDFV", idfv);
    else
        ids.set("ID", getDeviceID());
    sendData.set("deviceIds", ids);
}

}  // namespace qx

/*
 * Defines the process-wide settings and facts, gives them their defaults and lets a client
 * configuration override some of them. Static initialisation runs resetInstance once, after the
 * members are constructed; update then replaces the settings whose keys are present, converting
 * each value through the small helpers above it. useAacClips combines such settings with the
 * device facts, so its answer can change after an update or once the entry has recorded the
 * device.
 */
#include "app/config/GameConstants.h"

#include <algorithm>

#include "core/value/Json.h"
#include "platform/DeviceProfile.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

const InstanceResets::Registration gameConstantsResetRegistration(InstanceResets::Game, &GameConstants::resetInstance);

std::string platformPage(std::string_view path) { return "https://" + std::string(BuildSettings::PLATFORM_WEB_HOST) + "/" + std::string(path); }

// Null becomes "no value", which is how a configuration takes a text setting away instead of
// replacing it.
std::optional<std::string> textOf(const Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.toText();
}

// A value that is not a list gives no value, while an empty list gives a present but empty vector.
// Entries that are not text are converted with toText.
std::optional<std::vector<std::string>> textsOf(const Value& v) {
    if (!v.isList()) return std::nullopt;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(v[i].toText());
    return out;
}

// The permissions arrive as the JSON text of the list; a list as it is is taken too.
std::optional<std::vector<std::string>> permissionsOf(const Value& v) {
    if (!v.isText()) return textsOf(v);
    // The text "[\"email\"]" gives a vector with one entry. Text that does not parse, or parses to
    // something other than a list, gives no value, and update stores that in place of the former
    // permissions.
    const Either parsed = Json::parse(v.text());
    return parsed.isRight() ? textsOf(parsed.getRight()) : std::nullopt;
}

std::int64_t integerOf(const Value& v) { return v.toInt(0); }

}  // namespace

// These definitions carry no values of their own; the defaults are in resetInstance, so a new
// setting needs a line there as well.
std::optional<std::string> GameConstants::termsOfUseRawUrl;
std::optional<std::string> GameConstants::privacyPolicyRawUrl;
bool GameConstants::useM4aLoading;
bool GameConstants::useM4aOnAndroid;
std::optional<std::vector<std::string>> GameConstants::noM4aDevices;
bool GameConstants::isBandsInTownActivated;
std::int64_t GameConstants::secondsBeforeVIPExpiration;
std::int64_t GameConstants::secondsAfterVIPExpiration;
double GameConstants::newUserTimeFrame;
std::int64_t GameConstants::capForSameInterstitialTimeFrame;
std::optional<std::vector<std::string>> GameConstants::facebookReadPermissions;
double GameConstants::carouselAutoScrollInterval;
Value GameConstants::facebookRequestsParams;
bool GameConstants::quizPreloadingEnabled;
std::optional<std::string> GameConstants::deviceIdSalt;
bool GameConstants::cashPackPromoInterstitialEnabled;

bool GameConstants::isMobile;
std::string GameConstants::bundleId;
std::string GameConstants::mobileOSVersion;
std::string GameConstants::mobileDeviceModel;
bool GameConstants::isDev;
bool GameConstants::isInHouse;
std::string GameConstants::appGroupId;

int GameConstants::gamesBetweenValidateEmailPopUp;
bool GameConstants::isSharedVIPAdvertised;
const std::vector<std::string> GameConstants::facebookReadFriendsPermissions{"user_friends"};
const ScoreParams GameConstants::scoreParams{};

const std::string GameConstants::SHARE_LINK_ROOT_PATH = "https://" + std::string(BuildSettings::WEB_HOST) + "/";
// Must stay below SHARE_LINK_ROOT_PATH, since strings in one source file are constructed from top
// to bottom and this one is built from that one.
const std::string GameConstants::YOUTUBE_LINK_ROOT_PATH = SHARE_LINK_ROOT_PATH + "play";
const std::string GameConstants::SHORT_SHARE_LINK_ = std::string(BuildSettings::WEB_HOST) + "/play";

// Static initialisation of the settings' defaults (before any test resets them).
namespace {
// Must stay below the definitions that resetInstance writes. Initialisation runs downwards through
// the file, so a member constructed after this line could lose the default it had just been given.
const bool defaultsSet = (GameConstants::resetInstance(), true);
}  // namespace

void GameConstants::update(const Value& data) {
    // Anything but an object is ignored as a whole and leaves the settings as they were.
    if (!data.isObject()) return;
    // Presence is tested apart from the value: a missing key changes nothing, but a key set to
    // null still reaches its setter. So a null "termsOfUseRawUrl" clears the page, while leaving
    // the key out keeps the current one.
    auto with = [&data](const char* key, auto&& apply) {
        if (data.has(key)) apply(data[key]);
    };
    with("termsOfUseRawUrl", [](const Value& v) { termsOfUseRawUrl = textOf(v); });
    with("privacyPolicyRawUrl", [](const Value& v) { privacyPolicyRawUrl = textOf(v); });
    with("useM4aLoading", [](const Value& v) { useM4aLoading = v.isSet(); });
    with("useM4aOnAndroid", [](const Value& v) { useM4aOnAndroid = v.isSet(); });
    with("noM4aDevices", [](const Value& v) { noM4aDevices = textsOf(v); });
    // Here and in the next two lines the key differs from the member's name; the lookup needs the
    // configuration's spelling.
    with("mobileBandsInTownActivated", [](const Value& v) { isBandsInTownActivated = v.isSet(); });
    with("secondsBeforeExpiration", [](const Value& v) { secondsBeforeVIPExpiration = integerOf(v); });
    with("secondsAfterExpiration", [](const Value& v) { secondsAfterVIPExpiration = integerOf(v); });
    with("newUserTimeFrame", [](const Value& v) { newUserTimeFrame = v.toNumber(0); });
    with("capForSameInterstitialTimeFrame", [](const Value& v) { capForSameInterstitialTimeFrame = integerOf(v); });
    with("facebookReadPermissions", [](const Value& v) { facebookReadPermissions = permissionsOf(v); });
    with("carouselAutoScrollInterval", [](const Value& v) { carouselAutoScrollInterval = v.toNumber(0); });
    // The deep copy separates the stored object from data, so later changes to the caller's tree
    // do not reach the setting.
    with("facebookRequestsParams", [](const Value& v) { facebookRequestsParams = v.deepCopy(); });
    with("quizPreloadingEnabled", [](const Value& v) { quizPreloadingEnabled = v.isSet(); });
    with("deviceIdSalt", [](const Value& v) { deviceIdSalt = textOf(v); });
    with("cashPackPromoInterstitialEnabled", [](const Value& v) { cashPackPromoInterstitialEnabled = v.isSet(); });
}

bool GameConstants::useAacClips() {
    // isMobile is false until it is set after a reset, so the answer is false up to then.
    if (!isMobile || !useM4aLoading) return false;
    // A list that was set to no value excludes no device. The model must match an entry exactly,
    // including case.
    if (noM4aDevices &&
        std::find(noM4aDevices->begin(), noM4aDevices->end(), mobileDeviceModel) != noM4aDevices->end())
        return false;
    // With the default settings on a mobile device, this gives true off Android and false on
    // Android, where useM4aOnAndroid has to be switched on.
    return !DeviceProfile::current().isAndroid() || useM4aOnAndroid;
}

void GameConstants::resetInstance() {
    (void)defaultsSet;
    termsOfUseRawUrl = platformPage("static/website/raw-terms.html");
    privacyPolicyRawUrl = platformPage("static/website/raw-privacy.html");
    useM4aLoading = true;
    useM4aOnAndroid = false;
    noM4aDevices = std::vector<std::string>{};
    isBandsInTownActivated = false;
    // Both windows are in seconds: 172800 is 2 days and 604800 is 7 days.
    secondsBeforeVIPExpiration = 172800;
    secondsAfterVIPExpiration = 604800;
    newUserTimeFrame = 60;
    capForSameInterstitialTimeFrame = 0;
    facebookReadPermissions = std::vector<std::string>{"email", "user_birthday", "user_friends"};
    carouselAutoScrollInterval = 7;
    facebookRequestsParams = Value::object({{"challengeAction", "send"}, {"nudgeAction", "askfor"}});
    quizPreloadingEnabled = true;
    deviceIdSalt = std::string(BuildSettings::DEVICE_ID_SALT);
    cashPackPromoInterstitialEnabled = false;

    // The reset also clears the device and build facts, so code that runs after it must record
    // them again before relying on useAacClips.
    isMobile = false;
    bundleId.clear();
    mobileOSVersion.clear();
    mobileDeviceModel.clear();
    isDev = false;
    isInHouse = false;
    appGroupId.clear();
    gamesBetweenValidateEmailPopUp = 10;
    isSharedVIPAdvertised = false;
}

}  // namespace qx

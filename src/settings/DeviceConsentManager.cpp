/*
 * Finds out which country the device is in and which privacy consent it still needs. Creating the
 * instance loads the stored consent record and sends a location request; the reply fills the
 * static location state and completes its init future. Consent queries wait on that future, then
 * compare the country with the record. The location state lives apart from the instance, so
 * request callbacks touch only static data. A failed request swaps in a fresh future, which lets a
 * later query ask again.
 */
#include "settings/DeviceConsentManager.h"

#include <algorithm>
#include <cctype>

#include "app/GameServiceFactories.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/Vono.h"
#include "core/util/TimeUtil.h"
#include "platform/InstanceResets.h"
#include "server/QXVonoServerRequest.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

namespace {

constexpr const char* DID_ACCEPT_GDPR_PRIVACY = "didAcceptGDPRPrivacy";
constexpr const char* DID_ACCEPT_USA_PRIVACY = "didAcceptUSAPrivacy";
constexpr const char* DID_ACCEPT_GDPR_ADS = "didAcceptGDPRAds";

// The class-level location state.
struct LocationState {
    std::optional<std::string> location;
    // Completed by the first list whose first entry is not an empty text, and replaced by
    // renewInitFuture() after a failure, so callers should fetch it anew for each wait.
    TriggerFuturePtr init = std::make_shared<TriggerFuture>();
    // Keeps getPrivacyConsentState() from sending a second request while one is out.
    bool requestIssued = false;
};

LocationState& locationState() {
    static LocationState s;
    return s;
}

std::unique_ptr<DeviceConsentManager>& current() {
    static std::unique_ptr<DeviceConsentManager> c;
    return c;
}

const InstanceResets::Registration deviceConsentManagerResetRegistration(InstanceResets::Game, &DeviceConsentManager::resetInstance);

// The game object makes the one instance with its controllers at start-up.
const bool deviceConsentManagerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("deviceConsentManager", [](Game&) {
    DeviceConsentManager::instance();
    return GameServiceFactories::Made{};
});

// Takes the SDK's storage first, then the native registry's. The result can be null, so callers
// check it at each use.
std::shared_ptr<IStorageManager> storage() {
    if (const auto& s = Vono::storage()) return s;
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->storage() : nullptr;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The signed-in player's country code; none when empty or without a player.
std::optional<std::string> playerCountryCode() {
    if (!SessionProxy::exists()) return std::nullopt;
    const auto& user = SessionProxy::instance().currentUser();
    if (!user || user->countryCode().empty()) return std::nullopt;
    return user->countryCode();
}

// Takes a location list's first entry: an empty text is ignored; a missing one leaves the
// location unknown but still ends the first wait.
void takeLocation(const Value& data) {
    if (data.isNull()) return;
    const Value& list = data.get("location");
    if (!list.isList() || list.empty()) return;
    const Value& country = list.at(0);
    if (country.isText() && country.text().empty()) return;
    LocationState& s = locationState();
    s.location = country.isText() ? std::optional<std::string>(country.text()) : std::nullopt;
    // Later replies may still replace the location, but the future can complete only once.
    if (!s.init->isComplete()) s.init->complete();
}

void takeLocationReply(const Value& data) {
    if (data.isNull()) return;
    // Puts the separate fields into the list form that takeLocation() reads. The country must come
    // first, since only entry 0 is used: country "DE" gives a list starting with "DE" and so the
    // location "DE".
    takeLocation(Value::object({{"location", Value::list({data.get("country"), data.get("region"), data.get("city")})}}));
}

// A failed request renews the init future so that the next consent query asks again.
void renewInitFuture() {
    LocationState& s = locationState();
    s.requestIssued = false;
    // The new future is in place before the old one fails, so a listener that asks again from its
    // failure callback waits on the new one.
    TriggerFuturePtr old = std::exchange(s.init, std::make_shared<TriggerFuture>());
    if (!old->isComplete()) old->fail(Value(DeviceConsentManager::CONSENT_NOT_INITIALIZED));
}

}  // namespace

DeviceConsentManager& DeviceConsentManager::instance() {
    if (!current()) {
        current() = std::make_unique<DeviceConsentManager>(Token{});
        requestLocation();
    }
    return *current();
}

bool DeviceConsentManager::exists() { return current() != nullptr; }

void DeviceConsentManager::resetInstance() {
    // Destroying the instance also uninstalls it. The location state is static and has to be
    // replaced separately, with a new init future and no request marked as issued.
    current().reset();
    locationState() = LocationState{};
}

DeviceConsentManager::DeviceConsentManager(Token) : _record(Value::object()) {
    if (auto s = storage()) {
        Value stored = s->loadObject(STORAGE_KEY);
        // Anything stored that is not an object is ignored, and the record stays empty, which
        // means no consent has been given.
        if (stored.isObject()) _record = stored;
    }
    IDeviceConsentManager::install(this);
}

DeviceConsentManager::~DeviceConsentManager() {
    if (IDeviceConsentManager::installed() == this) IDeviceConsentManager::install(nullptr);
}

const std::optional<std::string>& DeviceConsentManager::location() { return locationState().location; }

FuturePtr DeviceConsentManager::initLocationData() { return locationState().init; }

FuturePtr DeviceConsentManager::requestLocation() {
    locationState().requestIssued = true;
    auto out = std::make_shared<TriggerFuture>();
    QXVonoServerRequest::call(LOCATION_PATH, Value::object())->onResult([out](const Either& result) {
        if (result.isRight()) {
            // The location is taken before the returned future completes, so its listeners already
            // see the new country.
            takeLocationReply(result.getRight());
            out->complete(result.getRight());
            return;
        }
        renewInitFuture();
        out->fail(result.getLeft());
    });
    return out;
}

bool DeviceConsentManager::isEUCountryCode(const std::string& code) {
    // The table is in upper case, so "de" is raised to "DE" before it is compared.
    const std::string up = upper(code);
    return std::any_of(EU_COUNTRY_CODES.begin(), EU_COUNTRY_CODES.end(), [&](const char* c) { return up == c; });
}

void DeviceConsentManager::mapLocationData(const Value& data) { takeLocationReply(data); }

void DeviceConsentManager::gotLocationData(const Value& data) { takeLocation(data); }

bool DeviceConsentManager::isDeviceLocationInEU() {
    // The device's own location outranks the player's country code: a device in "FR" counts as EU
    // even when the player's code is "US".
    if (const auto& known = location()) return isEUCountryCode(*known);
    if (const auto country = playerCountryCode()) return isEUCountryCode(*country);
    Logger::customError(ErrorType::ERROR_NULL_COUNTRY_CODE,
                        "Device location is null in User.isDeviceLocationInEU, treating as EU user");
    return true;
}

bool DeviceConsentManager::isDeviceLocationInUSA() {
    // Same order as the EU check: device location, then player's country, then true with an error
    // logged.
    if (const auto& known = location(); known && !known->empty()) return upper(*known) == "US";
    if (const auto country = playerCountryCode()) return upper(*country) == "US";
    Logger::customError(ErrorType::ERROR_NULL_COUNTRY_CODE,
                        "Device location is null in User.isDeviceLocationInUSA, treating as US user");
    return true;
}

std::optional<std::string> DeviceConsentManager::getCountryCode() {
    if (const auto& known = location()) return known;
    return playerCountryCode();
}

FuturePtr DeviceConsentManager::getPrivacyConsentState() {
    auto out = std::make_shared<TriggerFuture>();
    // The future is taken before any request is sent. If that request failed at once,
    // renewInitFuture() would replace the stored future, and this wait must stay on the one that
    // is failed.
    FuturePtr wait = initLocationData();
    if (!wait->isComplete() && !locationState().requestIssued) requestLocation();
    wait->onResult([out](const Either& result) {
        if (result.isLeft() || !location() || !exists()) {
            // A reply without a country completed the wait: the next query asks again.
            if (result.isRight()) renewInitFuture();
            out->fail(Value(CONSENT_NOT_INITIALIZED));
            return;
        }
        // exists() was checked above, so this does not create an instance as a side effect.
        DeviceConsentManager& self = instance();
        // The EU is decided first, so a device counted as EU is not asked for the US consent. With
        // an empty record, "FR" gives CONSENT_NEEDS_GDPR, "US" gives CONSENT_NEEDS_US and "JP"
        // gives CONSENT_OK.
        if (self.isDeviceLocationInEU()) {
            out->complete(Value(self.getDidAcceptGDPRPrivacy() ? CONSENT_OK : CONSENT_NEEDS_GDPR));
        } else if (self.isDeviceLocationInUSA() && !self.getDidAcceptUSAPrivacy()) {
            out->complete(Value(CONSENT_NEEDS_US));
        } else {
            out->complete(Value(CONSENT_OK));
        }
    });
    return out;
}

// Consent is the presence of the key; its value, the time of acceptance, is not looked at.
bool DeviceConsentManager::getDidAcceptGDPRPrivacy() { return _record.has(DID_ACCEPT_GDPR_PRIVACY); }
bool DeviceConsentManager::getDidAcceptUSAPrivacy() { return _record.has(DID_ACCEPT_USA_PRIVACY); }
bool DeviceConsentManager::getDidAcceptGDPRAds() { return _record.has(DID_ACCEPT_GDPR_ADS); }
void DeviceConsentManager::setDidAcceptGDPRPrivacy() { accept(DID_ACCEPT_GDPR_PRIVACY); }
void DeviceConsentManager::setDidAcceptUSAPrivacy() { accept(DID_ACCEPT_USA_PRIVACY); }
void DeviceConsentManager::setDidAcceptGDPRAds() { accept(DID_ACCEPT_GDPR_ADS); }

void DeviceConsentManager::accept(const char* key) {
    // Accepting again overwrites the time. Without storage the consent is held in memory only and
    // is lost with the instance.
    _record.set(key, Value(TimeUtil::serverTime()));
    if (auto s = storage()) s->storeObject(STORAGE_KEY, _record);
}

void DeviceConsentManager::clear() {
    if (auto s = storage()) s->remove(STORAGE_KEY);
    // The copy in memory must go too, or the next accept() would write the old consents back to
    // storage. The location is left as it is.
    _record = Value::object();
}

}  // namespace qx

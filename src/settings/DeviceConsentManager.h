#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "server/IDeviceConsentManager.h"

namespace qx {

// The device's country and the consents given on this device. The location is class-level
// state from the start of the app (the preloader's reply, this class's own request and the
// device-init reply all feed it); the consent record belongs to the one instance and is
// stored under STORAGE_KEY, kept across logouts. An unknown country counts as EU and as US.
// The instance installs itself as the server code's IDeviceConsentManager while it lives.
class DeviceConsentManager final : public IDeviceConsentManager {
public:
    static constexpr const char* CONSENT_OK = "CONSENT_OK";
    static constexpr const char* CONSENT_NEEDS_GDPR = "CONSENT_NEEDS_GDPR";
    static constexpr const char* CONSENT_NEEDS_US = "CONSENT_NEEDS_US";
    static constexpr const char* CONSENT_NOT_INITIALIZED = "CONSENT_NOT_INITIALIZED";
    static constexpr const char* STORAGE_KEY = "DeviceConsentManager.STORAGE_KEY";
    static constexpr const char* LOCATION_PATH = "api/v3/device/location";
    // The countries that count as the European Union, in this order ("GR" is not among them).
    static constexpr std::array<const char*, 30> EU_COUNTRY_CODES = {
        "BE", "EL", "LT", "PT", "BG", "ES", "LU", "RO", "CZ", "FR", "HU", "SI", "DK", "HR", "MT",
        "SK", "DE", "IT", "NL", "FI", "EE", "CY", "AT", "SE", "IE", "LV", "PL", "UK", "GB", "ZZ"};

    // The one instance, made on first use: it loads the record and requests the location.
    static DeviceConsentManager& instance();
    static bool exists();
    // Back to program start: the instance and the class-level location state (tests).
    static void resetInstance();

    // The location, as the server sent it; none until a reply with a country arrived.
    static const std::optional<std::string>& location();
    // Completes when the first country arrives; renewed after a failed request.
    static FuturePtr initLocationData();
    // Posts the location request; its future's value is of no use.
    static FuturePtr requestLocation();
    // Whether a country code (any case) is in EU_COUNTRY_CODES.
    static bool isEUCountryCode(const std::string& code);

    ~DeviceConsentManager() override;
    DeviceConsentManager(const DeviceConsentManager&) = delete;
    DeviceConsentManager& operator=(const DeviceConsentManager&) = delete;

    std::optional<std::string> deviceLocation() override { return location(); }
    FuturePtr gotInitLocationData() override { return initLocationData(); }
    void getLocation() override { requestLocation(); }
    void mapLocationData(const Value& data) override;
    void gotLocationData(const Value& data) override;
    bool isDeviceLocationInEU() override;
    bool isDeviceLocationInUSA() override;
    std::optional<std::string> getCountryCode() override;
    // Waits for the location (asking for it when no request is out): the consent this device
    // still needs by its own record only, or CONSENT_OK. Without a location it fails
    // CONSENT_NOT_INITIALIZED, and the next call asks again.
    FuturePtr getPrivacyConsentState() override;

    bool getDidAcceptGDPRPrivacy() override;
    bool getDidAcceptUSAPrivacy() override;
    bool getDidAcceptGDPRAds() override;
    void setDidAcceptGDPRPrivacy() override;
    void setDidAcceptUSAPrivacy() override;
    void setDidAcceptGDPRAds() override;
    void clear() override;

private:
    struct Token {
        explicit Token() = default;
    };

public:
    explicit DeviceConsentManager(Token);

private:
    void accept(const char* key);

    Value _record;
};

}  // namespace qx

#pragma once

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

#include <optional>
#include <string>

namespace qx {

// What server code asks of the device's consent record and location, which the consent manager
// installs when it is created.
class IDeviceConsentManager {
public:
    virtual ~IDeviceConsentManager() = default;

    // The device's country code from the location request; none while unknown.
    virtual std::optional<std::string> deviceLocation() = 0;
    // The device country (else the player's country code) is in the EU; true with neither.
    virtual bool isDeviceLocationInEU() = 0;

    // Completes once the device's first location data has arrived.
    virtual FuturePtr gotInitLocationData() {
        if (deviceLocation()) return Future::completed();
        return std::make_shared<TriggerFuture>();
    }

    // The device country is the USA; true while unknown.
    virtual bool isDeviceLocationInUSA() {
        const auto location = deviceLocation();
        return !location || *location == "US";
    }
    // "CONSENT_NEEDS_GDPR", "CONSENT_NEEDS_US" or "CONSENT_OK" once the location is known;
    // fails "CONSENT_NOT_INITIALIZED" without one.
    virtual FuturePtr getPrivacyConsentState() {
        if (!deviceLocation()) return Future::failed(Value("CONSENT_NOT_INITIALIZED"));
        if (isDeviceLocationInEU() && !getDidAcceptGDPRPrivacy()) return Future::completed(Value("CONSENT_NEEDS_GDPR"));
        if (isDeviceLocationInUSA() && !getDidAcceptUSAPrivacy()) return Future::completed(Value("CONSENT_NEEDS_US"));
        return Future::completed(Value("CONSENT_OK"));
    }

    // Whether the device's consent record holds that consent.
    virtual bool getDidAcceptGDPRPrivacy() = 0;
    virtual bool getDidAcceptGDPRAds() = 0;
    virtual bool getDidAcceptUSAPrivacy() = 0;
    // Records that consent with the server time and stores the record.
    virtual void setDidAcceptGDPRPrivacy() = 0;
    virtual void setDidAcceptGDPRAds() = 0;
    virtual void setDidAcceptUSAPrivacy() = 0;
    // Posts the device location request and keeps the country, region and city.
    virtual void getLocation() = 0;
    // Takes a non-empty first entry of data's `location` list as the device's country.
    virtual void gotLocationData(const Value& data) = 0;
    // Takes a location reply (`country`, `region`, `city`); null is ignored.
    virtual void mapLocationData(const Value& data) {
        if (data.isNull()) return;
        gotLocationData(Value::object({{"location", Value::list({data.get("country"), data.get("region"), data.get("city")})}}));
    }
    // The device location, else the signed-in player's country code; none without either.
    virtual std::optional<std::string> getCountryCode() { return deviceLocation(); }
    // Forgets the device's consent record, stored and in memory.
    virtual void clear() {}

    // The installed one; null while the higher class does not exist.
    static IDeviceConsentManager* installed() { return InstalledSlot<IDeviceConsentManager>::get(); }
    // Installs it (nullptr removes it).
    static void install(IDeviceConsentManager* value) { InstalledSlot<IDeviceConsentManager>::set(value); }
};

}  // namespace qx

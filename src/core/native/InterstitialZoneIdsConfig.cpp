/*
 * Reads up to four optional ids from nested platform and form objects, picks one by device, and
 * writes back the present ones, so entries that were not texts vanish in a round trip.
 */
#include "core/native/InterstitialZoneIdsConfig.h"

namespace qx {

namespace {

std::optional<std::string> textAt(const Value& params, const char* platform, const char* form) {
    const Value& id = params.get(platform).get(form);
    if (!id.isText()) return std::nullopt;
    return id.text();
}

}  // namespace

InterstitialZoneIdsConfig::InterstitialZoneIdsConfig(const Value& params)
    : _iosPhone(textAt(params, "ios", "phone")),
      _iosTablet(textAt(params, "ios", "tablet")),
      _androidPhone(textAt(params, "android", "phone")),
      _androidTablet(textAt(params, "android", "tablet")) {}

const std::optional<std::string>& InterstitialZoneIdsConfig::zoneIdFor(bool ios, bool tablet) const {
    if (ios) return tablet ? _iosTablet : _iosPhone;
    return tablet ? _androidTablet : _androidPhone;
}

Value InterstitialZoneIdsConfig::toValue() const {
    Value out = Value::object();
    const auto put = [&out](const char* platform, const char* form, const std::optional<std::string>& id) {
        if (!id) return;
        // The first present id creates its platform's object and the second reuses it, so the
        // tablet id does not displace the phone id. With just an Android tablet id, the result has
        // no "ios" key.
        if (!out.get(platform).isObject()) out.set(platform, Value::object());
        out.get(platform).asObject()->set(form, Value(*id));
    };
    put("ios", "phone", _iosPhone);
    put("ios", "tablet", _iosTablet);
    put("android", "phone", _androidPhone);
    put("android", "tablet", _androidTablet);
    return out;
}

}  // namespace qx

/*
 * Builds variations and parses their raw values once, at construction, so that readers get typed
 * values without parsing again. The raw value is kept beside the parsed one.
 */
#include "app/experiments/Variation.h"

#include <cmath>

#include "core/value/Json.h"

namespace qx {

namespace {

// Text that is not valid JSON stays as it is: max remains text, while 12 becomes a number and true
// a boolean. Empty text becomes null, and values other than text pass through.
Value parsed(const Value& raw) {
    if (!raw.isText() || raw.text().empty()) return raw.isText() ? Value() : raw;
    const Either json = Json::parse(raw.text());
    return json.isRight() ? json.getRight() : raw;
}

// Clamps before the cast, which is undefined for doubles out of range; NaN and negative bounds
// become 0.
std::uint32_t bound(const Value& v) {
    const double d = v.isSet() ? v.toNumber(0) : 0;
    if (!(d > 0)) return 0;
    if (d >= 4294967295.0) return 4294967295u;
    return static_cast<std::uint32_t>(d);
}

}  // namespace

// The feature value is parsed from the member, since the parameter has been moved from; _rawValue
// must therefore be declared before _featureValue.
Variation::Variation(std::string id, std::string target, Value rawValue, std::uint32_t minBucket, std::uint32_t maxBucket,
                     bool isDefault, bool isReleaseCandidate)
    : _id(std::move(id)),
      _target(std::move(target)),
      _rawValue(std::move(rawValue)),
      _featureValue(parsed(_rawValue)),
      _minBucket(minBucket),
      _maxBucket(maxBucket),
      _isDefault(isDefault),
      _isReleaseCandidate(isReleaseCandidate) {}

VariationPtr Variation::fromDefinition(const Value& data) {
    auto text = [&data](const char* key, const char* fallback) {
        const Value& v = data[key];
        return v.isSet() ? v.toText() : std::string(fallback);
    };
    const Value& value = data["value"];
    return std::make_shared<Variation>(text("id", "none"), text("target", "none"), value.isSet() ? Value(value.toText()) : Value(),
                                       bound(data["minBucket"]), bound(data["maxBucket"]), data["isDefault"].isSet(),
                                       data["isReleaseCandidate"].isSet());
}

}  // namespace qx

/*
 * Hashes a text of clock, device, random number and counter, then cuts the digits into groups.
 */
#include "core/util/GUID.h"

#include <cmath>
#include <limits>

#include "core/util/Digest.h"
#include "core/value/Value.h"
#include "platform/DeviceProfile.h"
#include "platform/Loop.h"
#include "platform/Random.h"
#include "platform/TextCase.h"

namespace qx {

namespace {

std::int64_t& counter() {
    static std::int64_t n = 0;
    return n;
}

}  // namespace

std::string GUID::capabilityText() {
    const DeviceProfile& d = DeviceProfile::current();
    return "M=" + d.manufacturer + "&OS=" + d.osText + "&R=" + std::to_string(d.screenWidth) + "x" +
           std::to_string(d.screenHeight) + "&DP=" + std::to_string(d.dpi) + "&D=" + d.name;
}

std::string GUID::create() {
    const double random = Random::current().nextDouble() * std::numeric_limits<double>::max();
    // The counter moves on with each call, so the text changes even when the clock and the random
    // number repeat.
    const std::string text = std::to_string(static_cast<std::int64_t>(std::floor(Loop::current().epochMs()))) +
                             capabilityText() + formatReal(random) + std::to_string(counter()++);
    // SHA-1 gives 40 digits, of which the last 8 are dropped. No version or variant bits are set,
    // so the result has only the shape of a UUID.
    const std::string digits = TextCase::toUpper(Digest::sha1Hex(text)).substr(0, 32);
    return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" + digits.substr(16, 4) +
           "-" + digits.substr(20, 12);
}

}  // namespace qx

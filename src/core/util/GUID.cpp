#include "core/util/GUID.h"

#include <openssl/evp.h>

#include <cmath>
#include <limits>

#include "core/value/Value.h"
#include "platform/DeviceProfile.h"
#include "platform/Loop.h"
#include "platform/Random.h"

namespace qx {

namespace {

std::int64_t& counter() {
    static std::int64_t n = 0;
    return n;
}

std::string sha1Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

}  // namespace

std::string GUID::capabilityText() {
    const DeviceProfile& d = DeviceProfile::current();
    return "M=" + d.manufacturer + "&OS=" + d.osText + "&R=" + std::to_string(d.screenWidth) + "x" +
           std::to_string(d.screenHeight) + "&DP=" + std::to_string(d.dpi) + "&D=" + d.name;
}

std::string GUID::create() {
    const double random = Random::current().nextDouble() * std::numeric_limits<double>::max();
    const std::string text = std::to_string(static_cast<std::int64_t>(std::floor(Loop::current().epochMs()))) +
                             capabilityText() + formatReal(random) + std::to_string(counter()++);
    const std::string digits = sha1Hex(text).substr(0, 32);
    return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" + digits.substr(16, 4) +
           "-" + digits.substr(20, 12);
}

}  // namespace qx

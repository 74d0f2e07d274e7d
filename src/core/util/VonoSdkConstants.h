#pragma once

#include <string_view>

namespace qx {

// Constants of the in-house game SDK.
class VonoSdkConstants {
public:
    VonoSdkConstants() = delete;

    // The SDK's server API version, sent as `apiVersion`.
    static constexpr std::string_view API_VERSION = "1.4.0";
    // The salt of the hashed native device id.
    static constexpr std::string_view DEVICE_ID_SALT = "org.brimstalker";
};

}  // namespace qx

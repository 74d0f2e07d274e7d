#pragma once

#include <string_view>

namespace qx {

// The keys the SDK uses in its local storage (Vono::storage).
class VonoSdkStorageConstants {
public:
    VonoSdkStorageConstants() = delete;

    // The generated device id, as text.
    static constexpr std::string_view DEVICE_ID_LOCAL_STORAGE_KEY = "vonoDeviceId.txt";
    // The SDK's stored user data; deleted by Vono::reset.
    static constexpr std::string_view ME_BASE_DATA_KEY = "vonoMyUserData.amf";
};

}  // namespace qx

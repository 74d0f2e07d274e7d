#pragma once

namespace qx {

// The mark of the SDK's internal members. Each of them takes a VonoSdkKey as its first argument,
// and the key is only made by naming `vono_sdk`, so every internal call reads
// `Vono::reset(vono_sdk)` or `store.removeModel(vono_sdk, model)` at its call site. The SDK's
// own classes and the few app controllers whose design names such a member pass it.
class VonoSdkKey {
public:
    explicit constexpr VonoSdkKey() = default;
};

// The key of SDK-internal calls.
inline constexpr VonoSdkKey vono_sdk{};

}  // namespace qx

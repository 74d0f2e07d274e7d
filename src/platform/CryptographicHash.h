#pragma once

#include <string>
#include <string_view>

namespace qx {

// Message digests by the platform's own hashing, so that no cryptography library is loaded for
// them (the TLS layer loads its own on the first secure request).
class CryptographicHash {
public:
    enum class Algorithm { Md5, Sha1, Sha256 };

    CryptographicHash() = delete;

    // The digest of bytes as lower-case hexadecimal digits.
    static std::string hex(Algorithm algorithm, std::string_view bytes);
};

}  // namespace qx

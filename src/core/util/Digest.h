#pragma once

#include <string>
#include <string_view>

namespace qx {

// Message digests of a text's bytes, as lower-case hexadecimal digits.
class Digest {
public:
    Digest() = delete;

    static std::string md5Hex(std::string_view text);
    static std::string sha1Hex(std::string_view text);
    static std::string sha256Hex(std::string_view text);
    // HMAC-SHA256 of the text's bytes under the key's bytes.
    static std::string hmacSha256Hex(std::string_view key, std::string_view text);
};

}  // namespace qx

/*
 * Passes the plain digests to CryptographicHash and builds HMAC-SHA256 from sha256Hex. Since that
 * gives hexadecimal text, bytesOfHex restores the raw bytes wherever a digest is hashed again.
 */
#include "core/util/Digest.h"

#include "platform/CryptographicHash.h"

namespace qx {

std::string Digest::md5Hex(std::string_view text) {
    return CryptographicHash::hex(CryptographicHash::Algorithm::Md5, text);
}

std::string Digest::sha1Hex(std::string_view text) {
    return CryptographicHash::hex(CryptographicHash::Algorithm::Sha1, text);
}

std::string Digest::sha256Hex(std::string_view text) {
    return CryptographicHash::hex(CryptographicHash::Algorithm::Sha256, text);
}

namespace {

// The bytes that hexadecimal digits stand for.
std::string bytesOfHex(const std::string& hex) {
    // Setting bit 0x20 makes "A" and "a" both give 10. Nothing is checked, so the input must be
    // hexadecimal digits.
    auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>((nibble(hex[i]) << 4) | nibble(hex[i + 1])));
    return bytes;
}

}  // namespace

std::string Digest::hmacSha256Hex(std::string_view key, std::string_view text) {
    constexpr std::size_t BLOCK = 64;
    // A key over 64 bytes is replaced by its 32-byte digest; one of exactly 64 stays as it is.
    // Zeros then fill the block.
    std::string block = key.size() > BLOCK ? bytesOfHex(sha256Hex(key)) : std::string(key);
    block.resize(BLOCK, '\0');
    std::string inner(BLOCK, '\0');
    std::string outer(BLOCK, '\0');
    for (std::size_t i = 0; i < BLOCK; ++i) {
        inner[i] = static_cast<char>(block[i] ^ 0x36);
        outer[i] = static_cast<char>(block[i] ^ 0x5c);
    }
    inner.append(text);
    // The inner digest goes in as 32 raw bytes; its 64 digits would give another result.
    outer.append(bytesOfHex(sha256Hex(inner)));
    return sha256Hex(outer);
}

}  // namespace qx

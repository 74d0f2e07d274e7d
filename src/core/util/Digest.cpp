#include "core/util/Digest.h"

#include <openssl/evp.h>

#include <array>

namespace qx {

namespace {

std::string hexDigest(std::string_view text, const EVP_MD* algorithm) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, algorithm, nullptr) != 1) return {};
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace

std::string Digest::md5Hex(std::string_view text) { return hexDigest(text, EVP_md5()); }

std::string Digest::sha1Hex(std::string_view text) { return hexDigest(text, EVP_sha1()); }

std::string Digest::sha256Hex(std::string_view text) { return hexDigest(text, EVP_sha256()); }

}  // namespace qx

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

}  // namespace qx

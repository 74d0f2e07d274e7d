#include "server/MobileAuthController.h"

#include <openssl/evp.h>

#include <array>

#include "app/config/BuildSettings.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

const InstanceResets::Registration registration(InstanceResets::Game, &MobileAuthController::resetInstance);

std::unique_ptr<MobileAuthController>& current() {
    static std::unique_ptr<MobileAuthController> controller;
    return controller;
}

}  // namespace

MobileAuthController& MobileAuthController::instance() {
    if (!current()) current() = std::make_unique<MobileAuthController>(Token{});
    return *current();
}

void MobileAuthController::resetInstance() { current().reset(); }

std::string MobileAuthController::hash(const std::string& password) {
    std::string text = password;
    text += BuildSettings::PASSWORD_SALT;
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace qx

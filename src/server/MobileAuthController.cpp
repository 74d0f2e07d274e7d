#include "server/MobileAuthController.h"

#include "app/config/BuildSettings.h"
#include "core/util/Digest.h"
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
    return Digest::sha256Hex(text);
}

}  // namespace qx

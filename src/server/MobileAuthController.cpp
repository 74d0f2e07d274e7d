#include "server/MobileAuthController.h"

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

}  // namespace qx

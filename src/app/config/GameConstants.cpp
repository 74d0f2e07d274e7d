#include "app/config/GameConstants.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {
const InstanceResets::Registration registration(InstanceResets::Game, &GameConstants::resetInstance);
}  // namespace

std::string GameConstants::mobileOSVersion;

void GameConstants::resetInstance() { mobileOSVersion.clear(); }

}  // namespace qx

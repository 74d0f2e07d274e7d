#include "server/ServerCallManager.h"

#include "app/config/GameConfig.h"

namespace qx {

std::string ServerCallManager::getUrlForPath(const std::string& path) { return GameConfig::SERVER_URL() + path; }

}  // namespace qx

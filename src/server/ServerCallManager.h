#pragma once

#include <string>

namespace qx {

// The registry of the game server's endpoints.
class ServerCallManager {
public:
    // The server root followed by path.
    static std::string getUrlForPath(const std::string& path);
};

}  // namespace qx

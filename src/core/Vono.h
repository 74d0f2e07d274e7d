#pragma once

#include <string>

namespace qx {

// The in-house game SDK's facade.
class Vono {
public:
    Vono() = delete;

    // The SDK environment: "prod" in the shipped app.
    static const std::string& environment();
    static void setEnvironment(std::string environment);
};

}  // namespace qx

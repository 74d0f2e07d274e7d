#pragma once

#include "ui/INativeTextRegistry.h"

namespace qx {

// The game object's native-input registry behind the interface the screen manager uses.
class GameNativeTextRegistry : public INativeTextRegistry {
public:
    std::vector<std::shared_ptr<INativeText>> retrieveNativeTextByScreen(
        const std::optional<std::string>& screenClass) override;
};

}  // namespace qx

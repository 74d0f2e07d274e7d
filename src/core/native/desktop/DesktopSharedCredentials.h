#pragma once

#include "core/native/ISharedCredentials.h"

namespace qx {

// No saved web credentials: no fillable text input, and saving has no effect.
class DesktopSharedCredentials final : public ISharedCredentials {
public:
    // None.
    std::shared_ptr<IStageText> getTextInput() override { return nullptr; }
    // Does nothing.
    void saveAccount(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace qx

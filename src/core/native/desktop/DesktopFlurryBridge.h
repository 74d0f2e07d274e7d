#pragma once

#include "core/native/IFlurryBridge.h"

namespace qx {

// No analytics SDK on the desktop: everything it is told goes nowhere.
class DesktopFlurryBridge final : public IFlurryBridge {
public:
    void init(const std::string&, const std::string&) override {}
    void setBackgroundSessionEnabled(bool) override {}
    void setUserId(const std::string&) override {}
    void setUserAge(std::int32_t) override {}
    void setUserGender(Gender) override {}
};

}  // namespace qx

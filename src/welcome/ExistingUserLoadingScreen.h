#pragma once

#include <string>

#include "welcome/SimpleWelcomeBaseLoadingScreen.h"

namespace qx {

// The loading sequence shown during a login to a second-edition account.
class ExistingUserLoadingScreen final : public SimpleWelcomeBaseLoadingScreen {
public:
    static constexpr const char* PAGE_NAME = "existing user loading";

    ExistingUserLoadingScreen();
    std::string getTrackingName() const override { return PAGE_NAME; }
};

}  // namespace qx

#pragma once

#include <string>

#include "welcome/SimpleWelcomeBaseLoadingScreen.h"

namespace qx {

// The loading sequence shown during a new account.
class NewUserLoadingScreen final : public SimpleWelcomeBaseLoadingScreen {
public:
    static constexpr const char* PAGE_NAME = "new user loading";

    NewUserLoadingScreen();
    std::string getTrackingName() const override { return PAGE_NAME; }
};

}  // namespace qx

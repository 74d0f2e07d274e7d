#pragma once

#include <string>

#include "welcome/SimpleWelcomeBaseLoadingScreen.h"

namespace qx {

// The loading sequence shown during a login to a first-edition account being moved over.
class ReturningUserLoadingScreen final : public SimpleWelcomeBaseLoadingScreen {
public:
    static constexpr const char* PAGE_NAME = "returning user loading";

    ReturningUserLoadingScreen();
    std::string getTrackingName() const override { return PAGE_NAME; }
};

}  // namespace qx

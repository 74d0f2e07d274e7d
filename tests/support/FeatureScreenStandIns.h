#pragma once

#include "core/value/ClassName.h"

namespace qx::test {

// The names under which the home and welcome features register their screens; a test screen
// records one of these as an interface (ClassName::registerInterface) to stand for such a screen.
struct PvpListScreenStandIn {
    virtual ~PvpListScreenStandIn() = default;
};
struct SimpleWelcomeBaseScreenStandIn {
    virtual ~SimpleWelcomeBaseScreenStandIn() = default;
};
struct SimpleWelcomeBaseLoadingScreenStandIn {
    virtual ~SimpleWelcomeBaseLoadingScreenStandIn() = default;
};

inline const bool featureScreenNamesRegistered =
    ClassName::registerClass(typeid(PvpListScreenStandIn), "PvpListScreen", "home") &&
    ClassName::registerClass(typeid(SimpleWelcomeBaseScreenStandIn), "SimpleWelcomeBaseScreen", "welcome") &&
    ClassName::registerClass(typeid(SimpleWelcomeBaseLoadingScreenStandIn), "SimpleWelcomeBaseLoadingScreen", "welcome");

}  // namespace qx::test

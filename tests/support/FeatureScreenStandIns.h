#pragma once

#include <typeinfo>

#include "core/value/ClassName.h"
#include "support/ClassNameStandIns.h"

namespace qx::test {

// Base-screen names of the home and welcome features; a test screen recorded as implementing
// one of these stands for such a screen.
struct PvpListScreenStandIn {
    virtual ~PvpListScreenStandIn() = default;
};
struct SimpleWelcomeBaseScreenStandIn {
    virtual ~SimpleWelcomeBaseScreenStandIn() = default;
};
struct SimpleWelcomeBaseLoadingScreenStandIn {
    virtual ~SimpleWelcomeBaseLoadingScreenStandIn() = default;
};

// Holds those names for the time it lives (the real classes, when linked, are taken out
// meanwhile); a fixture member.
class FeatureScreenNames {
public:
    FeatureScreenNames() {
        names.add<PvpListScreenStandIn>("PvpListScreen", "home");
        names.add<SimpleWelcomeBaseScreenStandIn>("SimpleWelcomeBaseScreen", "welcome");
        names.add<SimpleWelcomeBaseLoadingScreenStandIn>("SimpleWelcomeBaseLoadingScreen", "welcome");
    }
    // Records that a test screen implements one of the names' stand-ins.
    void implements(const std::type_info& screen, const std::type_info& standIn) { names.implements(screen, standIn); }

    ClassNameStandIns names;
};

}  // namespace qx::test

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Loop.h"
#include "platform/PlatformWarnings.h"
#include "platform/tween/EaseRegistry.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/Tween.h"
#include "support/FakeTweenTarget.h"

namespace qx::test {

// A fresh virtual loop (60 frames a second), the standard eases with a linear default, captured
// warnings, one target, and no animation left over from another test.
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() {
        EaseRegistry::reset();
        EaseRegistry::setDefaultEase("linear");
        PlatformWarnings::setHandler([this](const std::string& w) { warnings.push_back(w); });
    }
    ~TweenFixture() override {
        Tween::killAll();
        Juggler::root().resume();
        EaseRegistry::reset();
        PlatformWarnings::setHandler(nullptr);
    }

    void advance(TimeMs ms) { scope.loop().advance(ms); }
    // The target as the tween functions take it.
    std::weak_ptr<ITweenTarget> t() const { return target; }

    LoopScope scope;
    std::shared_ptr<FakeTweenTarget> target = std::make_shared<FakeTweenTarget>();
    std::vector<std::string> warnings;
    std::vector<std::string> log;

private:
};

}  // namespace qx::test

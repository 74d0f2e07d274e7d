#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Loop.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"
#include "support/FakeSoundManager.h"
#include "support/FakeTranslationManager.h"
#include "support/TrackerFixture.h"
#include "tracking/IPageTracking.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {

// A plain screen that stands for whatever follows the signed-out road (home).
class AfterWelcomeScreen : public Sprite, public IPageTracking {
public:
    std::string getTrackingName() const override { return "after welcome"; }
};

// A phone stage with a screen manager, translations and sounds, over the fixture Base (with the
// tracking facade when Base is a TrackerFixture).
template <class Base>
class WelcomeFixtureOn : public Base {
protected:
    WelcomeFixtureOn() {
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        UIUtils::scaleRatio = 1;
        UIUtils::widthScaleRatio = 1;
        UIUtils::heightScaleRatio = 1;
        UIUtils::setSoundManager(&sounds);
        UIUtils::setTranslationManager(&translations);
        FontManager::setTranslationManager(&translations);
        TweenHelper::init();
        if constexpr (std::is_base_of_v<TrackerFixture, Base>) facade = this->makeFacade();
        manager = std::make_unique<ScreenManager>(stage);
    }
    ~WelcomeFixtureOn() override {
        manager.reset();
        UIUtils::setSoundManager(nullptr);
        UIUtils::setTranslationManager(nullptr);
        FontManager::setTranslationManager(nullptr);
    }

    // Runs frames of the loop (about 60 a second) until done or the limit; whether done.
    bool runFramesUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            this->loop().advance(17);
        }
        return done();
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) this->loop().advance(17);
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    FakeSoundManager sounds;
    FakeTranslationManager translations;
    std::unique_ptr<TrackerController> facade;
    std::unique_ptr<ScreenManager> manager;
};

// The welcome screens' world with the tracking facade and its records.
class WelcomeFixture : public WelcomeFixtureOn<TrackerFixture> {
protected:
    // The pageAction records sent so far as "page/action/ref".
    std::vector<std::string> pageActions() {
        loop().flush();
        std::vector<std::string> out;
        for (const Value& r : records("pageAction"))
            out.push_back(r["pageName"].text() + "/" + r["pageItemAction"].text() + "/" + r["pageItemRef"].text());
        return out;
    }
};

}  // namespace qx::test

#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/util/TimeUtil.h"
#include "core/value/Value.h"
#include "party/logic/Party.h"
#include "platform/display/Stage.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakePartyBadgeView.h"
#include "support/FakePictureCache.h"
#include "support/FakeSettingsController.h"
#include "support/SessionFixture.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {

// The party views' world: the session fixture's player "42" (a player object that displays
// the rock badge, earned up to level 3), the real translations in English, a settings stand-in
// for the language, recording badge views and picture cache, a 640 x 1136 stage at 60 frames a
// second and the server clock at NOW.
class PartyViewFixture : public SessionFixture {
protected:
    PartyViewFixture() {
        loop().setFrameRate(60);
        useStage(640, 1136);
        user = std::make_shared<User>();
        user->updateWithObject(
            Value::object({{"displayBadgeId", "rock"},
                           {"badges", Value::object({{"rock", Value::object({{"timesEarned", 4},
                                                                             {"levels", Value::object({{"1", 1}, {"3", 2}})}})}})}}),
            false);
        SessionProxy::instance().setUser(user);
        settings.languageSetting = "en";
        UIUtils::setSettingsController(&settings);
        FontManager::initFonts();
        TranslationManager::instance().init();
        TimeUtil::setServerTime(NOW);
    }
    ~PartyViewFixture() override { UIUtils::setSettingsController(nullptr); }

    // A new stage of that size, the toolkit's scale ratios taken from it.
    void useStage(int width, int height) {
        stage = std::make_shared<Stage>(width, height);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(width);
        UIUtils::setStageHeight(height);
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
    }

    // Switches the language as the settings screen does.
    void useLanguage(const std::string& language) { settings.setLanguage(language); }

    // A party in the store with the party object applied.
    static PartyPtr party(const std::string& id, const Value& data) {
        auto p = std::make_shared<Party>(id);
        p->updateWithObject(data);
        Vono::store().updateModel(p, true);
        return p;
    }

    // Runs that many frames of the loop.
    void frames(int count) { loop().advance(static_cast<TimeMs>(std::ceil(count * 1000.0 / 60))); }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<User> user;
    FakeSettingsController settings;
    FakePartyBadgeViewFactory badges;
    FakePictureCache pictures;
};

}  // namespace qx::test

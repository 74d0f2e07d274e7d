#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "profile/ProfileController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakePvPController.h"
#include "support/FakeSettingsController.h"
#include "support/FakeStageText.h"
#include "ui/INativeText.h"
#include "ui/IStageTextFactory.h"
#include "welcome/WelcomeFixture.h"

namespace qx::test {

// The welcome fixture plus what the account screens reach: native inputs made by a scripted
// factory, the settings and challenge controllers as recording fakes, the real profile
// controller, and player "42" named "ann" signed in. A first screen stands in the history.
class AccountScreensFixture : public WelcomeFixture {
protected:
    AccountScreensFixture() {
        IStageTextFactory::install(&inputs);
        UIUtils::setSettingsController(&settings);
        auto user = std::make_shared<User>();
        user->updateWithObject(Value::object({{"id", "42"}, {"login", "ann"}}), false);
        SessionProxy::instance().setUser(user);
        manager->setCurrentScreen(first, false, 0);
        runFrames(2);
    }
    ~AccountScreensFixture() override {
        manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>(), false, 0);
        runFrames(2);
        UIUtils::setSettingsController(nullptr);
        IStageTextFactory::install(nullptr);
    }

    // Pushes the screen, keeping the first one in the history, and lets the transition end.
    void push(const std::shared_ptr<DisplayObjectContainer>& screen) {
        manager->setCurrentScreen(screen, true, 1);
        runFrames(60);
    }
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // The scripted input under that identifier; null when none is registered.
    static std::shared_ptr<FakeStageText> input(const std::string& id) {
        auto text = Game::getNativeTextById(id);
        return text ? std::dynamic_pointer_cast<FakeStageText>(text->stageText()) : nullptr;
    }
    // Replaces the input's text, as typing it would (one change).
    static void retype(FakeStageText& field, const std::string& text) {
        field.currentText = text;
        field.anchor = field.active = static_cast<int>(text.size());
        field.fireChange();
    }
    // The popup shown now, as its class.
    template <class T>
    std::shared_ptr<T> popup() const {
        return std::dynamic_pointer_cast<T>(manager->getCurrentPopUp());
    }
    // The text of a named field under the popup or view; "<none>" without one.
    static std::string textOf(const std::shared_ptr<DisplayObjectContainer>& root, const std::string& path) {
        auto field = root ? root->getDescendantAs<TextField>(path) : nullptr;
        return field ? field->text() : "<none>";
    }
    // "promoDisplay:name" and "promoAction:interaction:ref" for each promotion record.
    std::vector<std::string> promos() {
        loop().flush();
        std::vector<std::string> out;
        for (const Value& r : allRecords()) {
            const std::string name = r["eventName"].text();
            if (name == "promoDisplay") out.push_back("promoDisplay:" + r["promoName"].text());
            if (name == "promoAction")
                out.push_back("promoAction:" + r["promoInteraction"].text() + ":" + r["promoRef"].text());
        }
        return out;
    }

    FakeStageTextFactory inputs;
    FakeSettingsController settings;
    FakePvPController pvp;
    ProfileController profiles;
    std::shared_ptr<AfterWelcomeScreen> first = std::make_shared<AfterWelcomeScreen>();
};

}  // namespace qx::test

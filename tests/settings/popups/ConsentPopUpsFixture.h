#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/ClassName.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakeDeviceConsentManager.h"
#include "support/FakeGameHost.h"
#include "tracking/IPageTracking.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "welcome/WelcomeFixture.h"

namespace qx::test {

// A screen under the popups with the tracking name a test gives.
class NamedPageScreen : public Sprite, public IPageTracking {
public:
    explicit NamedPageScreen(std::string name) : _name(std::move(name)) {}
    std::string getTrackingName() const override { return _name; }
    void setName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

// The consent and age popups over a phone stage with the screen manager, the device's consent
// record (fake), the game host (fake) and the tracking records; nobody signed in.
class ConsentPopUpsFixture : public WelcomeFixture {
protected:
    ConsentPopUpsFixture() {
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
        showPage("settings");
    }

    // The screen under the popups takes that tracking name (the manager keeps a screen of the
    // current one's class).
    void showPage(const std::string& name) {
        if (auto current = std::dynamic_pointer_cast<NamedPageScreen>(manager->getCurrentScreen())) return current->setName(name);
        manager->setCurrentScreen(std::make_shared<NamedPageScreen>(name));
        runFrames(30);
    }
    void signInPlayer() {
        ProfileService::instance().processProfileData(Value::object({{"userId", "42"}, {"authToken", "t"}}), true);
        SessionProxy::instance().updateUser(Value::object({{"id", "42"}}));
    }
    template <class T>
    std::shared_ptr<T> popup() const {
        return std::dynamic_pointer_cast<T>(manager->getCurrentPopUp());
    }
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    void tapOverlay() { tap(manager->getOverlay()); }
    void pressBack() {
        fakes.application->onKeyDown().dispatch(
            std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK));
    }
    static std::string outcome(const FuturePtr& future) {
        if (!future->isComplete()) return "pending";
        return future->isSuccess() ? "success" : "failure";
    }
    // The promotion actions tracked, as "name/interaction/ref".
    std::vector<std::string> promoActions() {
        loop().flush();
        std::vector<std::string> out;
        for (const Value& r : records("promoAction"))
            out.push_back(r["promoName"].text() + "/" + r["promoInteraction"].text() + "/" + r["promoRef"].text());
        return out;
    }
    static std::string frameOf(const std::shared_ptr<DisplayObjectContainer>& root, const std::string& path) {
        auto clip = root ? root->getDescendantAs<MovieClip>(path) : nullptr;
        return clip ? clip->currentFrameLabel() : "<none>";
    }
    static std::string textOf(const std::shared_ptr<DisplayObjectContainer>& root, const std::string& path) {
        auto field = root ? root->getDescendantAs<TextField>(path) : nullptr;
        return field ? field->text() : "<none>";
    }

    FakeDeviceConsentManager consent;
    FakeGameHost host;
};

}  // namespace qx::test

#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/native/OrientationChangeListener.h"
#include "platform/DeviceProfile.h"

#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "pvp/MatchProxy.h"
#include "pvp/QuizControllerFixture.h"
#include "server/OpponentDetails.h"
#include "support/ClassNameStandIns.h"
#include "support/FakeMasteryManager.h"
#include "support/FakeProfileController.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {

// The new-game screens over the real challenge and quiz controllers and screen manager, with
// the fake game host, sounds, translations (texts are their keys) and higher controllers.
class NewGameScreensFixture : public QuizControllerFixture {
protected:
    NewGameScreensFixture() {
        screens.screen("ProfileScreen");
        popups.popup("MusicCompatibilityPopUp");
        host.calls.clear();
        log.clear();
    }

    // A best-match entry; playlists as (name, xp).
    static OpponentDetailsPtr match(const std::string& id, std::vector<std::pair<std::string, int>> playlists = {},
                                    int compatibility = 50, const std::string& city = "Lyon") {
        Value entry = Value::object({{"id", id}, {"name", "Name " + id}, {"musicCompatibility", compatibility}, {"city", city}});
        if (!playlists.empty()) {
            Value::List items;
            for (const auto& [name, xp] : playlists)
                items.push_back(Value::object({{"genreId", "g-" + name}, {"genreName", name}, {"level", xp}}));
            entry.set("playlists", Value::list(std::move(items)));
        }
        return std::make_shared<OpponentDetails>(entry);
    }
    static Value listOf(const std::vector<OpponentDetailsPtr>& entries) {
        Value::List items;
        for (const auto& e : entries) items.emplace_back(std::static_pointer_cast<Object>(e));
        return Value::list(std::move(items));
    }
    void setBestMatches(const std::vector<OpponentDetailsPtr>& entries) { MatchProxy::instance().setBestMatchesDetails(listOf(entries)); }
    // Open challenges up to n, none with the best matches.
    void fillChallenges(int n) {
        std::vector<PvPStatusPtr> list;
        for (int i = 0; i < n; ++i) list.push_back(challengeWith("px" + std::to_string(i), "ox" + std::to_string(i)));
        setList(list);
    }
    static void click(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    template <class T>
    std::shared_ptr<T> current() const {
        return std::dynamic_pointer_cast<T>(manager->getCurrentScreen());
    }
    static std::string textAt(const DisplayObjectContainer& parent, const std::string& path) {
        auto field = parent.getDescendantAs<TextField>(path);
        return field ? field->text() : "<none>";
    }
    // Draws the stage; with QX_SCREENSHOT_DIR the picture is written there as name.
    void picture(const std::string& name) {
        auto bitmap = test::stageSizedPicture(*stage);
        test::savePicture(*bitmap, std::string("opponents_") + name + ".png");
    }

    // The iPad standing or on its side: the device, the stage and its scale ratios, and the
    // English texts, so that the pictures show what a player reads.
    void useTablet(bool landscape) {
        DeviceProfile p = DeviceProfile::named("ipad");
        if (landscape != (p.screenWidth > p.screenHeight)) std::swap(p.screenWidth, p.screenHeight);
        tablet.reset();
        tablet.emplace(p);
        stage->setSize(p.screenWidth, p.screenHeight);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
    }
    // Turns the tablet and tells the screens.
    void rotate() {
        useTablet(stage->stageWidth() < stage->stageHeight());
        OrientationChangeListener::orientationChanged().dispatch();
        runFrames(2);
    }

    // The real class back under its name for this test (the fixture stands in for it).
    template <class T>
    void useReal(const std::string& name, std::function<std::shared_ptr<T>(const std::vector<Value>&)> make) {
        real.add(typeid(T), name, "opponents", nullptr,
                 [make](const std::vector<Value>& a) { return std::static_pointer_cast<Object>(make(a)); });
    }

    ClassNameStandIns real;
    std::optional<DeviceProfileScope> tablet;
    FakeMasteryManager mastery;
    FakeProfileController profiles;
};

}  // namespace qx::test

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/native/OrientationChangeListener.h"
#include "core/util/TimeUtil.h"
#include "dailyBonus/MasteryBonusView.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "playlists/FourthSlotRecoController.h"
#include "playlists/PickAPlaylistScreen.h"
#include "playlists/RegularPickAPlaylistView.h"
#include "pvp/QuizControllerFixture.h"
#include "server/UserCounterController.h"
#include "server/UserStatusService.h"
#include "shop/MusicShopController.h"
#include "shop/currency/PowerupOffer.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {

// The pick screen as the screen manager shows it, over the real quiz controller, recommender
// and screen manager on a phone, with the session fixture's fakes (shop, catalogue, power-up
// offer, interstitials, game host). The player owns "101", "102" and "103" (and "104" for the
// best-outcome shuffle), all activated; the catalogue also holds "900", which the recommender
// may offer. The pick-a-playlist tip is complete.
class PickAPlaylistFixture : public QuizControllerFixture {
protected:
    static constexpr const char* RECOMMENDATION = "api/v3/playlist/recommendation/update";
    static constexpr const char* POWERUP_USE = "api/v3/me/powerup/use";

    PickAPlaylistFixture() {
        popups.popup("FreePowerUpsPopUp");
        popups.popup("PowerupPackPopUp");
        TimeUtil::setServerTime(NOW);
        own({"101", "102", "103", "104"});
        UserStatusService::setPickAPlaylistTipComplete();
        UserStatusService::setShuffleTipComplete();
        UserCounterController::instance().initializeCounters();
        catalogue.playlists["900"] = MusicShopController::processPlaylistData(
            Value::object({{"genreId", "900"}, {"genreName", "Recommended"}, {"basePrice", 500}}));
        packSale.prices["900"] = 500;
        user()->setPowerups(1);
        log.clear();
    }

    // The player's activated playlists, in this order.
    void own(const std::vector<std::string>& ids) {
        Value genres = Value::object();
        for (const auto& id : ids) {
            genres.set(id, Value::object({{"level", 40}, {"activated", true}}));
            catalogue.playlists[id] =
                MusicShopController::processPlaylistData(Value::object({{"genreId", id}, {"genreName", "name-" + id}}));
        }
        proxy().updateUser(Value::object({{"id", ME}, {"genres", genres}}));
    }
    std::shared_ptr<User> user() { return proxy().getUser(); }

    // Draws an offer and shows the pick screen as the pick state does; null when it did not show.
    std::shared_ptr<PickAPlaylistScreen> show(bool backButton = true) {
        quizController.shuffleGenres();
        manager->showSelectGenreScreen(backButton, Value());
        runFrames(30);
        return current();
    }
    std::shared_ptr<PickAPlaylistScreen> current() const {
        return std::dynamic_pointer_cast<PickAPlaylistScreen>(manager->getCurrentScreen());
    }
    // Answers the pending recommendation request.
    bool recommend(const std::string& id, const std::string& slotType = "freeTrial") {
        Value reply = Value::object({{"shopCollectionsLastGenerated", NOW}});
        if (!id.empty()) {
            reply.set("playlistId", id);
            reply.set("slotType", slotType);
        }
        return respond(RECOMMENDATION, reply);
    }
    // The action and playlist of the last recommendation request.
    std::string lastReport() const {
        return fieldOf(RECOMMENDATION, "action").value_or("-") + ":" + fieldOf(RECOMMENDATION, "playlistId").value_or("");
    }
    // Runs frames until the slot has reached its final form and its displayed slot is set.
    bool slotReady() {
        return runFramesUntil([&] { return reco.displayedPlaylistId().has_value(); }, 200);
    }
    static void click(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    static std::string textAt(const DisplayObjectContainer& parent, const std::string& path) {
        auto field = parent.getDescendantAs<TextField>(path);
        return field ? field->text() : "<none>";
    }
    // The picks heard from the quiz controller, as "id" or "id+featured".
    void listenToPicks() {
        quizController.userHasPickedAPlaylist.add([this](const std::string& id, const std::shared_ptr<FeaturedPlaylist>& f) {
            picks.push_back(id + (f ? "+featured" : ""));
        });
    }
    static PowerupOfferPtr offer(double price, int oldPrice, const std::string& productId = "pack5") {
        return std::make_shared<PowerupOffer>(
            Value::object({{"productId", productId}, {"price", price}, {"oldPrice", oldPrice}, {"amount", 5}, {"nextTime", 0}}));
    }

    // The English tables, so that texts with values read as a player reads them.
    void useEnglish() {
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
    }
    // A device profile for the stage, its scale ratios and the English texts.
    void useDevice(const std::string& name, bool landscape = false) {
        DeviceProfile p = DeviceProfile::named(name);
        if (landscape != (p.screenWidth > p.screenHeight)) std::swap(p.screenWidth, p.screenHeight);
        device.reset();
        device.emplace(p);
        stage->setSize(p.screenWidth, p.screenHeight);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        useEnglish();
    }
    // Turns the device and tells the screens.
    void rotate(const std::string& name) {
        useDevice(name, stage->stageWidth() < stage->stageHeight());
        OrientationChangeListener::orientationChanged().dispatch();
        runFrames(2);
    }
    // Draws the stage; with QX_SCREENSHOT_DIR the picture is written there as name.
    void picture(const std::string& name) {
        auto bitmap = test::stageSizedPicture(*stage);
        test::savePicture(*bitmap, std::string("pickAPlaylist_") + name + ".png");
    }

    std::optional<DeviceProfileScope> device;
    MasteryBonusView trophies;
    FourthSlotRecoController reco;
    std::vector<std::string> picks;
};

}  // namespace qx::test

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ftue/FTUEFixture.h"
#include "ftue/PlaylistService.h"
#include "platform/display/MouseEvent.h"
#include "quiz/Genre.h"
#include "server/UserStatusService.h"
#include "shop/MusicShopCategory.h"
#include "support/FakeQuizController.h"
#include "support/FakeShopController.h"

namespace qx::test {

// The onboarding screens on a phone stage at 60 frames a second, with a machine whose services
// are ready and a personalization of the genres "g0".."g9" (in that order) and the decades
// "decades.1980" and "decades.1990"; the texts echo their keys and values.
class FTUEPickScreensFixture : public FTUEFixture {
protected:
    FTUEPickScreensFixture() {
        loop().setFrameRate(60);
        translations.echoValues = true;
    }

    // Readies the machine's services with the personalization (call after the category is set).
    PlaylistService& readyServices(int genres = 10) {
        makeMachine();
        endConfigDownload();
        Value all = Value::list();
        for (int i = 0; i < genres; ++i) all.push(genreRow("g" + std::to_string(i), {"p" + std::to_string(i)}));
        Value decades = Value::list({Value::object({{"id", "all"}, {"genres", all}})});
        category("all");
        for (const char* decade : {"decades.1980", "decades.1990"}) {
            category(decade, 0xFD9039);
            decades.push(Value::object({{"id", decade}, {"genres", all}}));
        }
        PlaylistService& service = *machine->playlistService();
        service.init(Value::object(
            {{"playlistByDemographic", Value::list()},
             {"playlistDefaults", Value::list()},
             {"playlistLocalizedSubstitutes", Value::object()},
             {"playlistPersonalizationData",
              Value::object({{"newUserQuantity", 6}, {"lapsedUserQuantity", 3}, {"activeUserQuantity", 3}, {"decades", decades}})}}));
        return service;
    }
    // A catalogue category with an English label and a colour.
    MusicShopCategoryPtr category(const std::string& id, std::uint32_t colour = 0xED1C4A) {
        auto made = std::make_shared<MusicShopCategory>(id);
        made->changeProperty("_color", Value(static_cast<std::int64_t>(colour)));
        const std::string label = id.starts_with("decades.") ? id.substr(8) + "s" : "Label " + id;
        made->changeProperty("_label", Value::object({{"en", label}}));
        return catalogue.categories[id] = made;
    }
    Value genreRow(const std::string& id, const std::vector<std::string>& playlists) {
        category(id);
        Value ids = Value::list();
        for (const auto& p : playlists) {
            playlist(p);
            ids.push(Value(p));
        }
        return Value::object({{"id", id}, {"playlistIds", ids}});
    }
    // The onboarding list of the player: these owned playlists (after the pick of the tastes).
    void ownPlaylists(const std::vector<std::string>& ids) {
        for (const auto& id : ids) {
            const PlaylistPtr owned = playlist(id);
            owned->changeProperty("_name", Value("Playlist " + id));
            owned->changeProperty("_dynamicPicUrl", Value("https://pictures.test/playlist?id=" + id));
            user->addGenre(*Genre::fromPlaylist(*owned));
        }
        UserStatusService::setPersonalizedPlaylists();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) loop().advance(17);
    }
    // A tap at the centre of the object as the stage finds it.
    void tap(const DisplayObjectPtr& object) {
        ASSERT_TRUE(object);
        const Rectangle box = object->getBounds(stage.get());
        const Point centre{box.x + box.width / 2, box.y + box.height / 2};
        stage->pointerDown(centre);
        stage->pointerUp(centre);
    }
    // Counts the completions of a screen.
    template <class Screen>
    std::shared_ptr<Screen> show(int& completions) {
        auto screen = std::make_shared<Screen>();
        stage->addChild(screen);
        screen->screenComplete.add([&completions](const Value&) { ++completions; });
        return screen;
    }
    int count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

    FakeShopController shop;
    FakeQuizController quiz;
};

}  // namespace qx::test

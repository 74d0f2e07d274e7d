#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "platform/display/BitmapData.h"
#include "profile/AchievementController.h"
#include "profile/ProfileScreensFixture.h"
#include "profile/screens/AchievementNotification.h"
#include "profile/screens/AchievementsScreen.h"
#include "support/StagePicture.h"

namespace qx::test {

// The profile screens' world with the achievement controller and the real notification and
// list classes.
class AchievementsFixture : public ProfileScreensFixture {
protected:
    explicit AchievementsFixture(const char* deviceName = nullptr) : ProfileScreensFixture(deviceName) {}

    // An achievement level as the server sends it; its description is the name's "_DESC" key.
    static Value level(const std::string& name, int level, double progress, double goal, bool counted = true,
                       bool completed = false, bool started = true, const std::string& image = "duel1.png") {
        return Value::object({{"name", name},
                              {"level", level},
                              {"description", name + "_DESC"},
                              {"value", goal},
                              {"image", image},
                              {"maxType", counted},
                              {"completed", completed},
                              {"started", started},
                              {"progress", progress},
                              {"goal", goal}});
    }
    // The titles of the notifications in the layer, bottom first.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        const auto& layer = screens->notificationLayer();
        for (int i = 0; i < layer->numChildren(); ++i)
            if (auto n = std::dynamic_pointer_cast<AchievementNotification>(layer->getChildAt(i))) out.push_back(n->title());
        return out;
    }
    std::shared_ptr<AchievementNotification> toast() const {
        const auto& layer = screens->notificationLayer();
        return layer->numChildren() > 0 ? std::dynamic_pointer_cast<AchievementNotification>(layer->getChildAt(0)) : nullptr;
    }
    std::shared_ptr<AchievementsScreen> listScreen() {
        return std::dynamic_pointer_cast<AchievementsScreen>(screens->getCurrentScreen());
    }

    // Draws the stage; expects some variety in its top `rows` pixel rows (all when 0) and, with
    // QX_SCREENSHOT_DIR set, writes it there as profile_<device>_<name>.png.
    void picture(const std::string& device, const std::string& name, int rows = 0) {
        const DeviceProfile& p = DeviceProfile::current();
        auto bitmap = test::stagePicture(*stage, 0xFF000000u);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < (rows > 0 ? rows : p.screenHeight); y += 4)
            for (int x = 0; x < p.screenWidth; x += 8) colours.insert(bitmap->getPixel(x, y));
        EXPECT_GT(colours.size(), 4u) << name << " shows little";
        test::savePicture(*bitmap, std::string("profile_") + device + "_" + name + ".png");
    }

    AchievementController achievements;
};

}  // namespace qx::test

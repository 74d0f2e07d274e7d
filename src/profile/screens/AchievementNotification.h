#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

class Shape;

// The toast of a newly reached achievement level: once on the stage it plays the unlock clip
// with the title and the achievement's picture (loaded from content storage), and it removes
// itself when the clip has played, which lets the screen manager show the next one.
class AchievementNotification : public Sprite {
public:
    static constexpr const char* CLIP_LINKAGE = "UnlockedAchievementAnimation";
    // What the clip dispatches on its last frame.
    static constexpr const char* NOTIFICATION_END = "NOTIFICATION_END";
    static constexpr const char* SOUND = "SoundAchievement_QX2";
    static constexpr double PADDING_OFF_CENTER_X = -18.05;
    // The clip's x on tablets, in design units.
    static constexpr double TABLET_X = 302;
    // The picture's width in the group of picture and title, and where phones centre the group.
    static constexpr double ICON_WIDTH = 75;
    static constexpr double PHONE_GROUP_CENTRE = 185;
    // The band behind the safe area above the toast.
    static constexpr std::uint32_t SAFE_AREA_COLOR = 0x1266B1;

    AchievementNotification(std::string title, std::string imageName);
    ~AchievementNotification() override;

    // The picture's address for a server's image name; none unless the name is a plain file
    // name (ASCII letters, digits, "-", "_" and "." but no leading dot and no ".."), so that it
    // cannot reach outside the folder nor change the address.
    static std::optional<std::string> pictureUrlOf(std::string_view imageName);

    const std::string& title() const { return _title; }
    // The unlock clip; null before the toast first reached the stage.
    const MovieClipPtr& clip() const { return _clip; }
    // The band over the safe area (safe-area devices only).
    const std::shared_ptr<Shape>& safeAreaBand() const { return _safeAreaBand; }

private:
    void build();
    void centreGroup();
    void end();

    std::string _title;
    std::string _imageName;
    MovieClipPtr _clip;
    std::shared_ptr<Shape> _safeAreaBand;
    bool _built = false;
    Lifetime _life;
};

}  // namespace qx

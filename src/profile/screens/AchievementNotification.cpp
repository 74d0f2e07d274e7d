/*
 * Builds the unlock toast the first time it reaches the stage, then waits for its clip to report
 * the end and takes itself off its parent. The build scales and places the clip, writes the title,
 * requests the picture and lines up icon and title. The picture arrives through a callback that
 * may outlast the toast, so it holds its target only weakly.
 */
#include "profile/screens/AchievementNotification.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "profile/AchievementController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"

// Missing arguments become empty strings, so the toast can be made by name with no title or
// picture.
QX_REGISTER_CLASS_WITH_ARGUMENTS(AchievementNotification, "profile", [](const std::vector<qx::Value>& a) {
    std::string title = a.empty() ? std::string() : a[0].toText();
    std::string image = a.size() < 2 ? std::string() : a[1].toText();
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::AchievementNotification>(std::move(title), std::move(image)));
});

namespace qx {

AchievementNotification::AchievementNotification(std::string title, std::string imageName)
    : _title(std::move(title)), _imageName(std::move(imageName)) {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { build(); }, _life);
}

AchievementNotification::~AchievementNotification() = default;

// "gold_1.png" passes and is appended to the base address, while "a/b.png", ".png" and "a..png"
// give no address. The explicit ranges keep the test independent of the locale.
std::optional<std::string> AchievementNotification::pictureUrlOf(std::string_view imageName) {
    // Letters, digits, "-", "_" and single dots only: nothing that an address or a folder reads
    // as more (no separators, escapes, blanks or line breaks).
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    };
    if (imageName.empty() || imageName.front() == '.' || !std::all_of(imageName.begin(), imageName.end(), plain) ||
        imageName.find("..") != std::string_view::npos)
        return std::nullopt;
    return AchievementController::achievementPictureBaseUrl() + std::string(imageName);
}

void AchievementNotification::build() {
    // Being added to the stage again would otherwise create a second clip and play the sound
    // twice.
    if (_built) return;
    _built = true;
    const double s = UIUtils::widthScaleRatio;
    const double stageWidth = UIUtils::stageWidth();
    _clip = ClipLibrary::instance().create(CLIP_LINKAGE);
    if (!_clip) _clip = std::make_shared<MovieClip>();
    _clip->setScaleX(s);
    _clip->setScaleY(s);
    _clip->setY(0);
    _clip->setX(stageWidth / 2 + PADDING_OFF_CENTER_X * s);
    auto content = std::dynamic_pointer_cast<DisplayObjectContainer>(_clip->getChildByName("content"));
    const DisplayObjectPtr background = content ? content->getChildByName("background") : nullptr;
    if (DeviceUtil::isTablet() && background && s > 0) {
        // The background lies inside the scaled clip, so stage lengths are divided by s. With s =
        // 2 and a stage 2048 wide, the clip sits at 604 and the background becomes 1024 wide at x
        // -302, which cancels the clip's offset.
        _clip->setX(TABLET_X * s);
        // Across the whole stage.
        background->setWidth(stageWidth / s);
        background->setX(-_clip->x() / s);
    }
    if (MobileDeviceUtil::isIOSWithSafeArea() && content && background && s > 0) {
        // The offset is converted to clip units too, and the band ends exactly at the background's
        // top edge. Index 0 puts it behind the rest of the content.
        const double inset = MobileDeviceUtil::getPossibleTopOffset() / s;
        _safeAreaBand = std::make_shared<Shape>();
        _safeAreaBand->graphics().beginFill(SAFE_AREA_COLOR);
        _safeAreaBand->graphics().drawRect(background->x(), background->y() - inset, background->width(), inset);
        _safeAreaBand->graphics().endFill();
        content->addChildAt(_safeAreaBand, 0);
    }
    if (auto title = _clip->getDescendantAs<TextField>("content.achievement.title"))
        FontManager::setFormatedText(title, _title);
    if (const auto url = pictureUrlOf(_imageName)) {
        // If the toast is gone when the picture arrives, the lock yields null and the picture is
        // dropped.
        const std::weak_ptr<DisplayObject> holder = _clip->getDescendant("content.achievement.iconAnimation.imageContainer.image");
        PictureManager::loadImage(
            *url,
            [holder](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>&) {
                auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(holder.lock());
                if (!container || !picture) return;
                container->addChild(std::make_shared<Bitmap>(picture, true));
            },
            nullptr, true, true);
    } else if (!_imageName.empty()) {
        Logger::warn("[AchievementNotification]", "not a picture file name: " + _imageName);
    }
    // This has to follow the title's text, since the group is measured by its text width.
    centreGroup();
    _clip->addEventListener(NOTIFICATION_END, [this] { end(); }, _life);
    addChild(_clip);
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SOUND);
}

void AchievementNotification::centreGroup() {
    const auto icon = _clip->getDescendant("content.achievement.iconAnimation");
    const auto title = _clip->getDescendantAs<TextField>("content.achievement.title");
    const auto background = _clip->getDescendant("content.background");
    if (!icon || !title) return;
    // On a phone, a title 125 wide gives a half width of (75 + 125) / 2 = 100, so the icon goes to
    // 185 - 100 = 85 and the title to 160. On a tablet the centre depends on the background's
    // width, which build must have set before.
    const double groupHalf = (ICON_WIDTH + title->textWidth()) / 2;
    const double centre =
        DeviceUtil::isTablet() && background ? background->width() / 2 - ICON_WIDTH : PHONE_GROUP_CENTRE;
    icon->setX(centre - groupHalf);
    title->setX(icon->x() + ICON_WIDTH);
}

void AchievementNotification::end() {
    _clip->stop();
    // The parent may hold the last other reference; the temporary shared pointer keeps the toast
    // alive until the removal returns.
    UIUtils::removeFromParent(std::static_pointer_cast<DisplayObject>(shared_from_this()));
}

}  // namespace qx

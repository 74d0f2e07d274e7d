/*
 * Prepares a popup's share button for the platform and, on a share, takes a screenshot and passes
 * it on with the text once the picture is ready. The two steps share no state, so the caller
 * decides from setupButton's result whether to offer sharing.
 */
#include "party/badges/PartyPopupShare.h"

#include "core/native/DeviceUtil.h"
#include "core/native/IShareManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/ScreenshotData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/InteractiveObject.h"
#include "ui/UIUtils.h"

namespace qx {

bool PartyPopupShare::setupButton(const DisplayObjectPtr& shareButton) {
    if (!shareButton) return false;
    if (DeviceUtil::isWeb()) {
        shareButton->setVisible(false);
        if (auto button = std::dynamic_pointer_cast<InteractiveObject>(shareButton)) button->setMouseEnabled(false);
        if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(shareButton)) container->setMouseChildren(false);
        return false;
    }
    if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(shareButton)) {
        const bool android = DeviceUtil::isAndroid();
        if (auto icon = container->getChildByName("androidShare")) icon->setVisible(android);
        if (auto icon = container->getChildByName("iosShare")) icon->setVisible(!android);
        // Touches on the icons now count as touches on the button itself.
        container->setMouseChildren(false);
    }
    return true;
}

Connection PartyPopupShare::share(const std::shared_ptr<Sprite>& popup, const std::string& message,
                                  const std::optional<std::string>& tags, Guard alive) {
    return UIUtils::takeScreenshot(
        popup,
        [message, tags, alive](const BitmapDataPtr& picture) {
            // Checked when the picture arrives, not when the share is asked for, as the popup's
            // owner may be gone by then. Message and tags are captured as copies for the same
            // reason.
            if (alive.expired()) return;
            ScreenshotData data;
            data.screenshot = picture;
            data.description = message;
            data.tags = tags;
            data.twitterDefaultText = message;
            const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
            // Without a registry or a share manager the picture is dropped and the caller is not
            // told.
            if (const auto& manager = registry ? registry->shareManager() : nullptr)
                manager->shareScreenshot(data, TRACKING_REF);
        },
        BACKGROUND);
}

}  // namespace qx

#include "app/AppStart.h"

#include "app/config/GameConfig.h"
#include "app/preloader/QuavixPreloader.h"
#include "app/preloader/QuavixStartupLoader.h"
#include "app/preloader/StartupLoaderUrls.h"
#include "core/native/MobileDeviceCapabilities.h"
#include "core/native/desktop/DesktopDeviceIdBridge.h"
#include "core/native/desktop/DesktopFacebook.h"
#include "core/native/desktop/DesktopNativeApplicationBridge.h"
#include "core/storage/StorageManager.h"
#include "platform/Application.h"
#include "platform/display/Stage.h"

namespace qx {

std::shared_ptr<QuavixPreloader> AppStart::install(Application& app) {
    const AppOptions& options = app.options();
    if (!options.serverUrl.empty() && GameConfig::setServerUrl(options.serverUrl))
        StartupLoaderUrls::setQuavixUrl(GameConfig::SERVER_URL());

    QuavixStartupLoader::Services services;
    services.storage = std::make_shared<StorageManager>(options.storageDir);
    services.deviceIds = std::make_shared<DesktopDeviceIdBridge>();
    services.capabilities = std::make_shared<MobileDeviceCapabilities>();
    services.facebook = std::make_shared<DesktopFacebook>();
    QuavixStartupLoader::instance().setServices(std::move(services));

    return QuavixPreloader::create(app.stage(), std::make_shared<DesktopNativeApplicationBridge>(&app));
}

}  // namespace qx

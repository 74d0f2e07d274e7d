/*
 * Chooses the sound class for the device and decides whether M4A audio may be used. A factory
 * registered at static initialisation builds the manager and installs it as the current
 * SongPlayerManager. The M4A decision reads the failure counts that M4aSoundAndroid writes.
 */
#include "quiz/MobileSongPlayerManager.h"

#include "app/GameServiceFactories.h"
#include "core/native/DeviceUtil.h"
#include "core/native/VonoTools.h"
#include "core/sdk/Vono.h"
#include "quiz/M4aSoundAndroid.h"
#include "quiz/M4aSoundiOS.h"
#include "quiz/Mp3Sound.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"

namespace qx {

namespace {

// The game object makes the app run's manager with its other managers; the manager is installed
// while the game keeps it.
const bool mobileSongPlayerManagerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("songPlayerManager", [](Game&) {
    auto manager = std::make_shared<MobileSongPlayerManager>();
    SongPlayerManager::install(manager.get());
    GameServiceFactories::Made made;
    // The deleter's captured pointer owns the manager, so the raw pointer given to install stays
    // valid while the game holds this object. On release it uninstalls only if this manager is
    // still the installed one, leaving a successor in place.
    made.object = std::shared_ptr<void>(manager.get(), [manager](void*) mutable {
        if (SongPlayerManager::installed() == manager.get()) SongPlayerManager::install(nullptr);
        manager.reset();
    });
    return made;
});

}  // namespace

std::shared_ptr<ISound> MobileSongPlayerManager::getSoundFromUrl(const std::string& url) {
    if (DeviceUtil::isiOS()) return std::make_shared<M4aSoundiOS>(url);
    if (DeviceUtil::isAndroid()) return std::make_shared<M4aSoundAndroid>(url);
    return std::make_shared<Mp3Sound>(url);
}

bool MobileSongPlayerManager::canPlayM4aAudio() {
    if (DeviceUtil::isAndroid()) {
        std::shared_ptr<User> user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
        if (user && Vono::tools()) {
            const Value counts = user->getFlagValue(UserFlagsController::BAD_ANDROID_SOUND_DEVICES);
            const std::string& deviceId = Vono::tools()->getDeviceID();
            // With a limit of 2, counts of 1 and 2 still pass and a count of 3 turns M4A off.
            if (counts.isObject() && counts.has(deviceId) && counts.get(deviceId).toNumber() > MAX_ANDROID_M4A_ERRORS)
                return false;
        }
    }
    return SongPlayerManager::canPlayM4aAudio();
}

}  // namespace qx

/*
 * Plays sound effects and keeps the audio of selected ones. A call to play checks the player's
 * setting, then either hands the name to the Android delegate or gets a Sound through soundFor,
 * which looks in the held sounds before asking SoundBundler for a path. The constructor makes the
 * new manager both the current instance and the toolkit's sound manager, and the destructor undoes
 * this only if no newer one took over.
 */
#include "quiz/SoundManager.h"

#include <algorithm>

#include "app/GameServiceFactories.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "platform/InstanceResets.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "quiz/ISoundManagerDelegate.h"
#include "quiz/SoundBundler.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// Returns a reference to the pointer so that callers can assign it. The pointer does not own the
// manager; the factory's shared_ptr does.
SoundManager*& current() {
    static SoundManager* manager = nullptr;
    return manager;
}

const InstanceResets::Registration soundManagerResetRegistration(InstanceResets::Game, &SoundManager::resetInstance);

// The game object makes the one sound manager with its other managers and keeps it.
const bool soundManagerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("soundManager", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<SoundManager>();
    return made;
});

}  // namespace

// Membership only allows holding: a sound enters the map when soundFor first makes it, not at
// start-up.
const std::array<const char*, 21> SoundManager::SOUND_CLASSES_TO_CACHE = {
    SoundBundler::SoundButtonClick,     SoundBundler::SoundGood,
    SoundBundler::SoundGreat,           SoundBundler::SoundWrongAnswer,
    SoundBundler::SoundPartyOvertakingOpponent, SoundBundler::QX2_Countdown,
    SoundBundler::QX2_PartyFinished,    SoundBundler::QX2_BoostUse,
    SoundBundler::SoundAwesome,         SoundBundler::SoundPartySpeedster,
    SoundBundler::SoundHighScore,       SoundBundler::SoundMasteringPlaylist,
    SoundBundler::SoundUnlockNewSongs,  SoundBundler::GameplayStreakNotes,
    SoundBundler::SoundStar,            SoundBundler::SoundFantastic,
    SoundBundler::SoundLegendary,       SoundBundler::VIPNote,
    SoundBundler::SoundPartyFirework,   SoundBundler::SoundAchievement_QX2,
    SoundBundler::QX2_LevelUp,
};

SoundManager::SoundManager() {
    current() = this;
    UIUtils::setSoundManager(this);
    if (!DeviceUtil::isAndroid()) {
        // Warms the audio up with a silent click.
        if (auto sound = soundFor(SoundBundler::SoundButtonClick)) sound->play(0, 0, SoundTransform{0});
    }
}

SoundManager::~SoundManager() {
    // A newer manager may already be current; destroying the older one must not unhook it.
    if (current() == this) {
        current() = nullptr;
        UIUtils::setSoundManager(nullptr);
    }
}

SoundManager* SoundManager::instance() { return current(); }

// Only detaches the manager without destroying it. Its destructor later finds that it is not
// current and leaves any successor alone.
void SoundManager::resetInstance() {
    if (current()) UIUtils::setSoundManager(nullptr);
    current() = nullptr;
}

bool SoundManager::isCachedEffect(const std::string& soundClass) {
    return std::any_of(SOUND_CLASSES_TO_CACHE.begin(), SOUND_CLASSES_TO_CACHE.end(),
                       [&](const char* name) { return soundClass == name; });
}

std::shared_ptr<SoundChannel> SoundManager::play(const std::string& soundClass, int loops) {
    // Tested before the platform branch, so the setting silences the delegate too.
    if (!getSoundsFX()) return nullptr;
    if (DeviceUtil::isAndroid()) {
        if (_delegate) _delegate->play(soundClass);
        // Null is the normal result here, so callers must not take it for a failure.
        return nullptr;
    }
    std::shared_ptr<Sound> sound = soundFor(soundClass);
    std::shared_ptr<SoundChannel> channel = sound ? sound->play(0, loops, SoundTransform{SOUND_FX_VOLUME}) : nullptr;
    if (!channel) {
        Logger::deprecatedError("SoundManager.play", "Could not play " + soundClass);
        return nullptr;
    }
    return channel;
}

std::shared_ptr<Sound> SoundManager::soundFor(const std::string& soundClass) {
    if (auto held = _sounds.find(soundClass); held != _sounds.end()) return held->second;
    const auto path = SoundBundler::localUrl(soundClass);
    if (!path) return nullptr;
    auto sound = Sound::builtIn(*path);
    // Effects outside the list are not stored, so their audio lives only as long as something else
    // holds it.
    if (isCachedEffect(soundClass)) _sounds[soundClass] = sound;
    return sound;
}

bool SoundManager::getSoundsFX() const {
    // exists() is asked first, so instance() is not called without a session.
    std::shared_ptr<User> user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    return !user || user->getLocalSettings().soundsFX;
}

std::shared_ptr<Sound> SoundManager::cachedSound(const std::string& soundClass) const {
    // find, unlike operator[], adds no empty entry for an unknown name.
    auto it = _sounds.find(soundClass);
    return it == _sounds.end() ? nullptr : it->second;
}

}  // namespace qx

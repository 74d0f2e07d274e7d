/*
 * Plays the onboarding themes, footsteps and reveal sounds: FTUESoundPlan picks each sound name
 * and a fresh NativeSFX plays it. init must come before the first theme or footstep, and
 * initRevealNewUser before the reveal notes, because until then the plan yields nothing. Once a
 * playing theme has been stopped, no further theme starts on the same object.
 */
#include "ftue/FTUENativeSoundService.h"

#include <utility>

#include "platform/tween/Tween.h"
#include "quiz/NativeSFX.h"
#include "quiz/SoundBundler.h"
#include "quiz/SoundManager.h"

namespace qx {

namespace {

// Without a SoundManager, effects count as on.
bool soundEffectsOn() {
    SoundManager* manager = SoundManager::instance();
    return !manager || manager->getSoundsFX();
}

}  // namespace

FTUENativeSoundService::FTUENativeSoundService() = default;

FTUENativeSoundService::~FTUENativeSoundService() { destroy(); }

void FTUENativeSoundService::init(bool fullVersionOfFTUEIntro) {
    _plan.init(fullVersionOfFTUEIntro);
    _firstThemeFadedIn = false;
}

void FTUENativeSoundService::playNextBgMusic() {
    if (_stopped || !soundEffectsOn()) return;
    // Asked only after the checks above, since nextTheme may take a theme off the queue: calls
    // made while effects are off lose none.
    const std::optional<std::string> theme = _plan.nextTheme();
    if (!theme) return;
    if (_theme) std::exchange(_theme, nullptr)->destroy();
    const bool fadeIn = !_firstThemeFadedIn;
    _firstThemeFadedIn = true;
    _theme = std::make_shared<NativeSFX>(*theme, FTUESoundPlan::VOLUME, THEME_LOOPS, fadeIn,
                                         FTUESoundPlan::FADE_OUT_DURATION_SECONDS);
}

void FTUENativeSoundService::playNextWalkingSound() {
    const std::optional<std::string> step = _plan.nextFootstep();
    if (!step) return;
    if (_footstep) std::exchange(_footstep, nullptr)->destroy();
    _footstep = std::make_shared<NativeSFX>(*step, FTUESoundPlan::VOLUME, ONCE);
}

void FTUENativeSoundService::stopBgMusic() {
    if (!_theme) return;
    // The member is emptied first, so a second call finds no theme and starts no second fade.
    std::shared_ptr<NativeSFX> theme = std::exchange(_theme, nullptr);
    // The fade keeps the player until it ends, also when the service goes meanwhile.
    Tween::to(theme, FTUESoundPlan::FADE_OUT_DURATION_SECONDS, {{"volume", 0}},
              {.onComplete = [theme] { theme->destroy(); }});
    _stopped = true;
}

// The theme still fades out, while footstep and effects are destroyed at once. Each member is
// emptied on the way, so the destructor can run this again after an explicit call.
void FTUENativeSoundService::destroy() {
    stopBgMusic();
    if (_footstep) std::exchange(_footstep, nullptr)->destroy();
    for (auto& effect : std::exchange(_effects, {})) effect->destroy();
}

void FTUENativeSoundService::initRevealNewUser() { _plan.initRevealNotes(); }

void FTUENativeSoundService::playRevealNewUser() { playOnce(SoundBundler::FTUE6PlaylistReveal); }

void FTUENativeSoundService::playRevealActiveUser() { playOnce(SoundBundler::FTUE6PlaylistReveal); }

void FTUENativeSoundService::playNextRevealSound() {
    if (const std::optional<std::string> note = _plan.nextRevealNote()) playOnce(*note);
}

void FTUENativeSoundService::playOnce(const std::string& soundClass) {
    // Ended effects are dropped before each new one, so the list does not grow with every sound
    // played.
    std::erase_if(_effects, [](const std::shared_ptr<NativeSFX>& effect) { return !effect->alive(); });
    _effects.push_back(std::make_shared<NativeSFX>(soundClass, FTUESoundPlan::VOLUME, ONCE));
}

}  // namespace qx

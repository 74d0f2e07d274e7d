/*
 * Plays the onboarding soundtrack on sound channels, with FTUESoundPlan choosing the names and
 * soundFor keeping each Sound for reuse. A new theme goes into the slot the previous one did not
 * use, so the old channel can fade while the new one starts. Footsteps and reveal notes are
 * started and not tracked. Stopping a playing theme is final: later calls for a theme do nothing.
 */
#include "ftue/FTUESoundService.h"

#include <utility>

#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundChannelVolume.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "quiz/SoundManager.h"

namespace qx {

namespace {

bool ftueSoundServiceSoundEffectsOn() {
    SoundManager* manager = SoundManager::instance();
    return !manager || manager->getSoundsFX();
}

// The transform is read, changed and written back, so its other settings are kept.
void setVolume(SoundChannel& channel, double volume) {
    SoundTransform transform = channel.soundTransform();
    transform.volume = volume;
    channel.setSoundTransform(transform);
}

// Moves the channel's volume to the value over the duration, then stops it when asked. The fade
// keeps the channel until it ends, whoever lets go of it meanwhile.
void fadeChannel(const std::shared_ptr<SoundChannel>& channel, double volume, double seconds, bool stopAfter) {
    // Theme changes take this path, as CROSS_FADE_DURATION_SECONDS is 0; stopBgMusic, with 1.5
    // seconds, goes through the tween below.
    if (seconds <= 0) {
        setVolume(*channel, volume);
        if (stopAfter) channel->stop();
        return;
    }
    auto target = std::make_shared<SoundChannelVolume>(channel);
    Tween::to(target, seconds, {{"volume", volume}}, {.onComplete = [target, channel, stopAfter] {
                  if (stopAfter) channel->stop();
              }});
}

}  // namespace

FTUESoundService::FTUESoundService() = default;

FTUESoundService::~FTUESoundService() = default;

void FTUESoundService::init(bool fullVersionOfFTUEIntro) {
    _plan.init(fullVersionOfFTUEIntro);
    // Looks up each sound ahead of time, so that playing it later finds it in _sounds. A theme
    // queued twice is loaded once.
    for (const std::string& theme : _plan.themes()) soundFor(theme);
    for (const std::string& step : _plan.footsteps()) soundFor(step);
}

void FTUESoundService::playNextBgMusic() {
    if (_stopped || !ftueSoundServiceSoundEffectsOn()) return;
    const std::optional<std::string> theme = _plan.nextTheme();
    if (!theme) return;
    // The first theme goes to A, the second to B, the third to A again.
    const Slot slot = _current == Slot::A ? Slot::B : Slot::A;
    if (_current != Slot::None) {
        if (std::shared_ptr<SoundChannel> old = std::exchange(channelOf(_current), nullptr))
            fadeChannel(old, 0, CROSS_FADE_DURATION_SECONDS, true);
    }
    std::shared_ptr<SoundChannel>& channel = channelOf(slot);
    if (channel) std::exchange(channel, nullptr)->stop();
    const std::shared_ptr<Sound> sound = soundFor(*theme);
    // Starts silent, and fadeChannel then raises the volume to 0.7. Without a sound the slot stays
    // null, which currentChannel reports as no theme.
    channel = sound ? sound->play(0, THEME_LOOPS, SoundTransform{0}) : nullptr;
    if (channel) fadeChannel(channel, FTUESoundPlan::VOLUME, CROSS_FADE_DURATION_SECONDS, false);
    _current = slot;
}

void FTUESoundService::playNextWalkingSound() {
    if (const std::optional<std::string> step = _plan.nextFootstep()) playOnce(*step);
}

void FTUESoundService::stopBgMusic() {
    // This copy keeps the channel alive after its slot is cleared below.
    std::shared_ptr<SoundChannel> channel = currentChannel();
    if (!channel) return;
    fadeChannel(channel, 0, FTUESoundPlan::FADE_OUT_DURATION_SECONDS, true);
    // Has to run before _current is reset, because channelOf treats every value other than A as
    // slot B.
    channelOf(_current) = nullptr;
    _current = Slot::None;
    _stopped = true;
}

void FTUESoundService::destroy() {
    // Must come before the slots are cleared, since it finds the channel to fade through them.
    stopBgMusic();
    _slotA = nullptr;
    _slotB = nullptr;
    _current = Slot::None;
}

void FTUESoundService::initRevealNewUser() {
    _plan.initRevealNotes();
    for (const std::string& note : _plan.revealNotes()) soundFor(note);
}

// Goes through SoundManager instead of the plan and soundFor, so without a manager nothing is
// played.
void FTUESoundService::playRevealNewUser() {
    if (SoundManager* manager = SoundManager::instance()) manager->play(SoundBundler::FTUE6PlaylistReveal);
}

void FTUESoundService::playRevealActiveUser() { playRevealNewUser(); }

void FTUESoundService::playNextRevealSound() {
    if (const std::optional<std::string> note = _plan.nextRevealNote()) playOnce(*note);
}

std::shared_ptr<SoundChannel> FTUESoundService::currentChannel() const {
    if (_current == Slot::None) return nullptr;
    return _current == Slot::A ? _slotA : _slotB;
}

std::shared_ptr<Sound> FTUESoundService::soundFor(const std::string& soundClass) {
    if (auto held = _sounds.find(soundClass); held != _sounds.end()) return held->second;
    const std::optional<std::string> path = SoundBundler::localUrl(soundClass);
    std::shared_ptr<Sound> sound = path ? Sound::builtIn(*path) : nullptr;
    // A missing sound is stored as null as well, so its path is looked up only once.
    _sounds[soundClass] = sound;
    return sound;
}

void FTUESoundService::playOnce(const std::string& soundClass) {
    // The returned channel is not kept, so neither stopBgMusic nor destroy cuts off a footstep or
    // note that has begun.
    if (const std::shared_ptr<Sound> sound = soundFor(soundClass)) sound->play(0, 0, SoundTransform{FTUESoundPlan::VOLUME});
}

}  // namespace qx

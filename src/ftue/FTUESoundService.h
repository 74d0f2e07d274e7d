#pragma once

#include <map>
#include <memory>
#include <string>

#include "ftue/FTUESoundPlan.h"
#include "ftue/IFTUESoundService.h"

namespace qx {

class Sound;
class SoundChannel;

// The onboarding's soundtrack through the runtime's sound channels (everywhere but Android):
// themes alternate between two channel slots.
class FTUESoundService : public IFTUESoundService {
public:
    static constexpr double CROSS_FADE_DURATION_SECONDS = 0;
    // The repetitions of a theme: the largest 32-bit signed count.
    static constexpr int THEME_LOOPS = 2147483647;

    FTUESoundService();
    ~FTUESoundService() override;
    FTUESoundService(const FTUESoundService&) = delete;
    FTUESoundService& operator=(const FTUESoundService&) = delete;

    void init(bool fullVersionOfFTUEIntro) override;
    void startBgMusicIfNecessary() override { playNextBgMusic(); }
    void playNextBgMusic() override;
    void playNextWalkingSound() override;
    void stopBgMusic() override;
    void destroy() override;
    void initRevealNewUser() override;
    void playRevealNewUser() override;
    void playRevealActiveUser() override;
    void playNextRevealSound() override;

    // The channel of the theme now playing; null when none (tests).
    std::shared_ptr<SoundChannel> currentChannel() const;
    bool stopped() const { return _stopped; }

private:
    enum class Slot { None, A, B };

    std::shared_ptr<Sound> soundFor(const std::string& soundClass);
    void playOnce(const std::string& soundClass);
    std::shared_ptr<SoundChannel>& channelOf(Slot slot) { return slot == Slot::A ? _slotA : _slotB; }

    FTUESoundPlan _plan;
    std::map<std::string, std::shared_ptr<Sound>> _sounds;
    std::shared_ptr<SoundChannel> _slotA;
    std::shared_ptr<SoundChannel> _slotB;
    Slot _current = Slot::None;
    bool _stopped = false;
};

}  // namespace qx

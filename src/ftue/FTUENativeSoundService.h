#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ftue/FTUESoundPlan.h"
#include "ftue/IFTUESoundService.h"

namespace qx {

class NativeSFX;

// The onboarding's soundtrack through native compressed-audio players (Android): a new player
// for each play; the first theme fades in.
class FTUENativeSoundService : public IFTUESoundService {
public:
    // The loop counts of NativeSFX: a theme until released, everything else once.
    static constexpr int THEME_LOOPS = 0;
    static constexpr int ONCE = -1;

    FTUENativeSoundService();
    ~FTUENativeSoundService() override;
    FTUENativeSoundService(const FTUENativeSoundService&) = delete;
    FTUENativeSoundService& operator=(const FTUENativeSoundService&) = delete;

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

    bool stopped() const { return _stopped; }

private:
    void playOnce(const std::string& soundClass);

    FTUESoundPlan _plan;
    std::shared_ptr<NativeSFX> _theme;
    std::shared_ptr<NativeSFX> _footstep;
    // Reveal sounds still held until they end on their own.
    std::vector<std::shared_ptr<NativeSFX>> _effects;
    bool _firstThemeFadedIn = false;
    bool _stopped = false;
};

}  // namespace qx

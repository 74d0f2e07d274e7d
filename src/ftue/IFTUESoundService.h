#pragma once

namespace qx {

// The onboarding's soundtrack, one service per onboarding machine: a queue of background
// themes, the footsteps of the intro's shop section and the reveal sounds of the playlists.
class IFTUESoundService {
public:
    virtual ~IFTUESoundService() = default;

    // Builds the theme queue and, for the full intro, the footsteps.
    virtual void init(bool fullVersionOfFTUEIntro) = 0;
    // Plays the first theme: the same as playNextBgMusic.
    virtual void startBgMusicIfNecessary() = 0;
    // Moves to the next theme of the queue (the last one stays and starts again).
    virtual void playNextBgMusic() = 0;
    // Plays the next footstep, wrapping after the fourth.
    virtual void playNextWalkingSound() = 0;
    // Fades the current theme out and ends the music for good.
    virtual void stopBgMusic() = 0;
    // Stops everything the service holds.
    virtual void destroy() = 0;
    // Loads the six ascending notes.
    virtual void initRevealNewUser() = 0;
    // The reveal sound of a new player's playlists.
    virtual void playRevealNewUser() = 0;
    // The reveal sound of a returning player's playlists.
    virtual void playRevealActiveUser() = 0;
    // The next ascending note; nothing once all six played.
    virtual void playNextRevealSound() = 0;
};

}  // namespace qx

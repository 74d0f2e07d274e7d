/*
 * Keeps the order of the onboarding sounds as names only; the sound services ask for the next one
 * and play it. Themes and reveal notes are queues that get used up, except for the last theme,
 * while footsteps go round in a circle. Before the matching init call, each next method returns
 * none.
 */
#include "ftue/FTUESoundPlan.h"

#include "quiz/SoundBundler.h"

namespace qx {

void FTUESoundPlan::init(bool fullVersion) {
    _themes = {SoundBundler::FTUEBackgroundMusicMelody};
    if (fullVersion) {
        _themes.push_back(SoundBundler::FTUEBackgroundMusicParty);
        _themes.push_back(SoundBundler::FTUEBackgroundMusicShop);
        _themes.push_back(SoundBundler::FTUEBackgroundMusicMelody);
        _footsteps = {SoundBundler::FTUEShopFootstep1, SoundBundler::FTUEShopFootstep2, SoundBundler::FTUEShopFootstep3,
                      SoundBundler::FTUEShopFootstep4};
        _footstepIndex = 0;
    }
}

// The full version gives Melody, Party, Shop, Melody and then Melody on every further call; the
// short version gives Melody each time.
std::optional<std::string> FTUESoundPlan::nextTheme() {
    if (_themes.empty()) return std::nullopt;
    std::string theme = _themes.front();
    if (_themes.size() > 1) _themes.pop_front();
    return theme;
}

std::optional<std::string> FTUESoundPlan::nextFootstep() {
    if (_footsteps.empty()) return std::nullopt;
    if (_footstepIndex >= _footsteps.size()) _footstepIndex = 0;
    std::string step = _footsteps[_footstepIndex];
    // With four footsteps, index 3 becomes (3 + 1) % 4 = 0, the first again.
    _footstepIndex = (_footstepIndex + 1) % _footsteps.size();
    return step;
}

void FTUESoundPlan::initRevealNotes() {
    _revealNotes = {SoundBundler::FTUEPlaylistReveal_Ascending1, SoundBundler::FTUEPlaylistReveal_Ascending2,
                    SoundBundler::FTUEPlaylistReveal_Ascending3, SoundBundler::FTUEPlaylistReveal_Ascending4,
                    SoundBundler::FTUEPlaylistReveal_Ascending5, SoundBundler::FTUEPlaylistReveal_Ascending6};
}

// After six calls the queue is empty and the seventh returns none, until initRevealNotes fills it
// again.
std::optional<std::string> FTUESoundPlan::nextRevealNote() {
    if (_revealNotes.empty()) return std::nullopt;
    std::string note = _revealNotes.front();
    _revealNotes.pop_front();
    return note;
}

}  // namespace qx

#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace qx {

// What the onboarding's soundtrack plays next, whatever plays it: the theme queue, the
// footsteps and the reveal notes, by sound name.
class FTUESoundPlan {
public:
    static constexpr double VOLUME = 0.7;
    static constexpr double FADE_OUT_DURATION_SECONDS = 1.5;

    // The welcome theme, then for the full version the party, shop and welcome themes; the
    // footsteps 1 to 4 for the full version only.
    void init(bool fullVersion);
    // The first theme, removed while more than one is queued; the last one stays.
    std::optional<std::string> nextTheme();
    // The footstep at the index, which then moves on (after the fourth back to the first).
    std::optional<std::string> nextFootstep();
    // The six ascending notes, to be played once each.
    void initRevealNotes();
    std::optional<std::string> nextRevealNote();

    // The themes still queued (tests).
    const std::deque<std::string>& themes() const { return _themes; }
    const std::vector<std::string>& footsteps() const { return _footsteps; }
    const std::deque<std::string>& revealNotes() const { return _revealNotes; }

private:
    std::deque<std::string> _themes;
    std::vector<std::string> _footsteps;
    std::size_t _footstepIndex = 0;
    std::deque<std::string> _revealNotes;
};

}  // namespace qx

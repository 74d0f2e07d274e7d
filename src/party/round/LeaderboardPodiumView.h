#pragma once

#include <array>
#include <memory>

#include "party/logic/LeaderboardEntry.h"
#include "party/round/PartyFinal3ResultsAnimation.h"
#include "party/round/PodiumSubView.h"
#include "platform/Connection.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"

namespace qx {

class PartyRewardResult;

// The podium of a party's final leaderboard over a PartyFinal3ResultsAnimation clip: three
// slots (portrait_N, stats_N, reward_N for N = 1 to 3) and the toggle between the players and
// their rewards. The clip waits on frame 1 until its owner plays the intro.
class LeaderboardPodiumView {
public:
    static constexpr std::size_t SLOTS = 3;

    explicit LeaderboardPodiumView(MovieClipPtr clip);
    ~LeaderboardPodiumView();
    LeaderboardPodiumView(const LeaderboardPodiumView&) = delete;
    LeaderboardPodiumView& operator=(const LeaderboardPodiumView&) = delete;

    // Slot N shows the N-th entry.
    void setData(const LeaderboardEntry& first, const LeaderboardEntry& second, const LeaderboardEntry& third);
    // Slot N shows the N-th entry; a null entry leaves its slot empty.
    void setData(const LeaderboardEntry* first, const LeaderboardEntry* second, const LeaderboardEntry* third);
    // Slot N shows the N-th rewards (null: none).
    void setRankSpecificRewards(const PartyRewardResult* first, const PartyRewardResult* second,
                                const PartyRewardResult* third);

    // Dispatched with the entry of a slot whose portrait was tapped; slots without an entry stay
    // silent.
    Signal<LeaderboardEntry>& profileClickSignal() { return _profileClickSignal; }
    const MovieClipPtr& clip() const { return _clip; }
    // Slot N (from 1).
    PodiumSubView& slot(std::size_t n) { return *_slots.at(n - 1); }
    PartyFinal3ResultsAnimation& animation() { return *_animation; }

private:
    MovieClipPtr _clip;
    std::array<std::unique_ptr<PodiumSubView>, SLOTS> _slots;
    std::array<ScopedConnection, SLOTS> _slotClicks;
    std::unique_ptr<PartyFinal3ResultsAnimation> _animation;
    Signal<LeaderboardEntry> _profileClickSignal;
};

}  // namespace qx

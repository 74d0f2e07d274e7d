#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"

namespace qx {

class Event;
class TextField;

// The behaviour of the final podium's timeline (the PartyFinal3ResultsAnimation clip): the
// intro (frames 1 to 64), and the toggle seeRewards, a button that plays "showRewards" (the
// rewards in view at frame 75) and "hideRewards" (the players again at frame 85) in turn. Its
// visible caption names what the next tap brings; the toggle looks pressed while the pointer is
// over it.
class PartyFinal3ResultsAnimation {
public:
    static constexpr const char* LINKAGE_NAME = "PartyFinal3ResultsAnimation";
    static constexpr const char* SHOW_REWARDS = "showRewards";
    static constexpr const char* HIDE_REWARDS = "hideRewards";
    static constexpr int INTRO_END_FRAME = 64;
    static constexpr int REWARDS_SHOWN_FRAME = 75;
    static constexpr int PLAYERS_SHOWN_FRAME = 85;
    // The toggle's caption colours, normal and pressed.
    static constexpr std::uint32_t CAPTION_NORMAL_COLOR = 0xFFB500;
    static constexpr std::uint32_t CAPTION_CLICKED_COLOR = 0xFD7D25;

    explicit PartyFinal3ResultsAnimation(MovieClipPtr clip);
    ~PartyFinal3ResultsAnimation();
    PartyFinal3ResultsAnimation(const PartyFinal3ResultsAnimation&) = delete;
    PartyFinal3ResultsAnimation& operator=(const PartyFinal3ResultsAnimation&) = delete;

    // The toggle's tap while the players are shown: plays the rewards in.
    void showRewards(Event& event);
    // The toggle's tap while the rewards are shown: plays the players in again.
    void hideRewards(Event& event);
    // The toggle's pressed and normal looks.
    void showclicked(Event& event);
    void showNormal(Event& event);

    // Whether the rewards are in view (or coming).
    bool rewardsShown() const { return _rewardsShown; }
    const MovieClipPtr& clip() const { return _clip; }
    const MovieClipPtr& toggle() const { return _toggle; }

private:
    std::shared_ptr<TextField> caption(std::string_view name) const;
    void colourCaptions(std::uint32_t colour) const;
    void showCaptions(bool playersCaption) const;

    MovieClipPtr _clip;
    MovieClipPtr _toggle;
    bool _rewardsShown = false;
    ScopedConnection _tap;
    ScopedConnection _over;
    ScopedConnection _out;
    // Owns the toggle's frame scripts.
    Lifetime _life;
};

}  // namespace qx

#pragma once

#include <cstdint>
#include <memory>

#include "platform/Loop.h"
#include "platform/display/MovieClip.h"

namespace qx {

class TextField;

// The unlimited-ticket clock: hours, minutes and seconds left in the clip's
// "unlimitedTicketsCounter" fields, refreshed every second while the player has unlimited
// tickets; the clip is hidden without them. Its later frames play a new-ticket animation.
class UnlimitedTicketView {
public:
    static constexpr TimeMs TICK_MS = 1000;

    explicit UnlimitedTicketView(MovieClipPtr clip);
    ~UnlimitedTicketView();
    UnlimitedTicketView(const UnlimitedTicketView&) = delete;
    UnlimitedTicketView& operator=(const UnlimitedTicketView&) = delete;

    // The colour of the three clock texts.
    void setTextColor(std::uint32_t colour);
    // Plays the new-ticket animation from frame 2 and refreshes the clock at once.
    void showNewTicketAnimation();
    // Stops the clock.
    void dispose();

    const MovieClipPtr& clip() const { return _clip; }
    bool running() const { return _timer.active(); }

private:
    void refresh(bool fromTimer);

    MovieClipPtr _clip;
    std::shared_ptr<TextField> _hour;
    std::shared_ptr<TextField> _min;
    std::shared_ptr<TextField> _sec;
    Timer _timer;
};

}  // namespace qx

/*
 * Drives a countdown clock from the player's remaining unlimited-ticket time. refresh does the
 * work: it reads the time, shows or hides the clip, starts or cancels the timer and writes the
 * figures. It is called at construction, when a new ticket is shown and on each tick. The timer
 * callback holds a bare this, so the timer must not outlive the view; the destructor cancels it
 * through dispose.
 */
#include "party/badges/UnlimitedTicketView.h"

#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

std::shared_ptr<TextField> field(const MovieClipPtr& clip, const char* name) {
    if (!clip) return nullptr;
    return std::dynamic_pointer_cast<TextField>(clip->getDescendant(std::string("unlimitedTicketsCounter.") + name));
}

}  // namespace

// The fields are looked up in the member _clip, since the parameter has been moved from; _clip
// must therefore stay declared before them.
UnlimitedTicketView::UnlimitedTicketView(MovieClipPtr clip)
    : _clip(std::move(clip)), _hour(field(_clip, "hour")), _min(field(_clip, "min")), _sec(field(_clip, "sec")) {
    if (_clip) _clip->gotoAndStop(_clip->totalFrames());
    refresh(false);
}

UnlimitedTicketView::~UnlimitedTicketView() { dispose(); }

void UnlimitedTicketView::setTextColor(std::uint32_t colour) {
    for (const auto& f : {_hour, _min, _sec})
        if (f) f->setTextColor(colour);
}

void UnlimitedTicketView::showNewTicketAnimation() {
    if (_clip) _clip->gotoAndPlay(2);
    refresh(false);
}

// Cancels only the timer; a later showNewTicketAnimation starts it again if time is left.
void UnlimitedTicketView::dispose() { _timer.cancel(); }

void UnlimitedTicketView::refresh(bool fromTimer) {
    const auto player = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    // The cast drops fractions, so 0.9 s left already counts as 0 and hides the clock.
    const int seconds = player ? static_cast<int>(player->unlimitedTicketTimeLeft()) : 0;
    if (seconds <= 0) {
        _timer.cancel();
        if (_clip) _clip->setVisible(false);
        return;
    }
    if (_clip) _clip->setVisible(true);
    // The active check keeps repeated outside calls from replacing a running timer. After the time
    // has run out, only a call from outside the timer can start the clock again.
    if (!fromTimer && !_timer.active()) _timer = Loop::current().setInterval(TICK_MS, [this] { refresh(true); });
    // 3725 seconds, for example, split into 1 hour, 2 minutes and 5 seconds.
    const auto figures = UIUtils::getHoursMinutesAndSeconds(seconds);
    if (_hour) _hour->setText(figures[0]);
    if (_min) _min->setText(figures[1]);
    if (_sec) _sec->setText(figures[2]);
}

}  // namespace qx

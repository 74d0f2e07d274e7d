/*
 * Feeds the minutes countdown with the end of the player's unlimited-ticket time and writes the
 * card's labels.
 */
#include "party/hub/CarouselPartyTime.h"

#include <cmath>

#include "core/util/TimeUtil.h"
#include "home/carousel/CarouselSlideFactory.h"
#include "server/SessionProxy.h"
#include "server/User.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselPartyTime, "party.hub", qx::carouselSlideFactory<qx::CarouselPartyTime>());

namespace qx {

CarouselPartyTime::CarouselPartyTime(CarouselViewInfoPtr info) : CarouselMinutesCountdown(std::move(info), LINKAGE_NAME) {}

double CarouselPartyTime::target() const {
    const auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    // Cut to whole milliseconds.
    const double left = user ? std::floor(user->unlimitedTicketTimeLeft() * 1000) / 1000 : 0;
    // Adding the time left to the current server time gives a steady end: 90 s left at second 1000
    // and 80 s left at 1010 both give 1090. Without a user, or with a negative rest, the target is
    // the present moment, so the countdown is already over.
    return TimeUtil::serverTime() + std::max(0.0, left);
}

void CarouselPartyTime::writeLabels() {
    writeText("tournamentTextfield", "PLAY_NOW_UNLIMITED_TICKETS");
    writeText("endsInTextfield", "PARTY_TIME_CAROUSEL_ENDING");
    writeText("minutesTextfield", "MINUTES_LABEL", {}, true, true, true);
    writeText("secondsTextfield", "SECONDS_LABEL", {}, true, true, true);
}

}  // namespace qx

#pragma once

#include <memory>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "platform/Lifetime.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Timeline.h"

namespace qx {

// The reward burst of a bought bundle: power-ups, tickets and coins spring out of one point,
// pulse once and fly each kind to its own target. Built still; play() runs it once on one
// timeline and the animation removes itself when its future succeeds.
class ThreeItemPackAnimation : public Sprite {
public:
    static constexpr const char* TICKET_LINKAGE = "PartyTicketWrapper";
    static constexpr const char* POWERUP_LINKAGE = "PowerUpIconWrapper";
    static constexpr const char* COIN_LINKAGE = "CoinContainer";

    // Step lengths, in seconds.
    static constexpr double BURST_DURATION = 0.4;
    static constexpr double SQUEEZE_DURATION = 0.18;
    static constexpr double SETTLE_DURATION = 0.17;
    static constexpr double FLIGHT_DURATION = 0.5;

    // Creates the 29 items stacked at the origin.
    ThreeItemPackAnimation();
    ~ThreeItemPackAnimation() override;

    // Plays the four steps towards the three stage points (tickets, power-ups, coins); the
    // future succeeds with the last step, after which the animation has left its parent.
    FuturePtr play(const Point& ticketTarget, const Point& powerupTarget, const Point& coinTarget);
    // Stops the timeline and leaves the parent.
    void dispose();

    // The item pictures of each kind, in creation order.
    const std::vector<DisplayObjectPtr>& tickets() const { return _tickets; }
    const std::vector<DisplayObjectPtr>& coins() const { return _coins; }
    const std::vector<DisplayObjectPtr>& powerups() const { return _powerups; }
    // Every item in creation (and drawing) order.
    const std::vector<DisplayObjectPtr>& items() const { return _items; }

private:
    Timeline _timeline;
    // Kept until it settles; its callback holds the animation weakly.
    std::shared_ptr<TriggerFuture> _finished;
    std::vector<DisplayObjectPtr> _tickets;
    std::vector<DisplayObjectPtr> _coins;
    std::vector<DisplayObjectPtr> _powerups;
    std::vector<DisplayObjectPtr> _items;
    Lifetime _life;
};

}  // namespace qx

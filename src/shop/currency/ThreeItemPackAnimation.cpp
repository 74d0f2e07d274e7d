/*
 * Builds a pile of item pictures from a fixed table and moves them through burst, squeeze, settle
 * and flight on one timeline. The constructor places the pictures and sorts them by kind; play()
 * works out the tweens up front, appends them as four groups and adds a closing call. That call
 * completes the future, whose success handler runs dispose(). The timeline and the future hold no
 * strong reference to the animation through these callbacks.
 */
#include "shop/currency/ThreeItemPackAnimation.h"

#include <array>
#include <cmath>
#include <numbers>

#include "core/async/TriggerFuture.h"
#include "platform/Random.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/tween/Tween.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// The kind decides the library clip, the starting rotation, and the target and scale of the final
// flight.
enum class Kind { Ticket, Powerup, Coin };

// One item: where it starts, where the burst puts it, and its two pulse scales.
struct ItemSpec {
    Kind kind;
    // One start scale serves both axes. The start rotation is not in the table, because the
    // constructor takes it from the kind.
    double startX, startY, startScale;
    double burstX, burstY, burstScaleX, burstScaleY, burstRotation;
    // The two pulse steps have scales but no positions. play() derives those so that the picture's
    // centre stays still.
    double squeezeScaleX, squeezeScaleY;
    double settleScaleX, settleScaleY;
};

constexpr Kind P = Kind::Powerup;
constexpr Kind T = Kind::Ticket;
constexpr Kind C = Kind::Coin;

// In creation order (later ones are drawn above earlier ones).
constexpr std::array<ItemSpec, 29> ITEMS{{
    {P, -31, -45.95, 0.41, 45.3, -93.9, 0.82, 0.81, 28.24, 0.68, 0.67, 0.72, 0.72},
    {T, -21.1, -21.8, 0.35, -71.35, -229.35, 0.76, 0.76, -32.94, 0.6, 0.6, 0.67, 0.67},
    {P, -31, -45.95, 0.41, -34.8, 85.85, 0.77, 0.77, -18.73, 0.65, 0.64, 0.73, 0.72},
    {T, -21.1, -21.8, 0.35, -207.15, 154.45, 0.82, 0.82, -35.71, 0.65, 0.65, 0.66, 0.66},
    {P, -31, -45.95, 0.41, 219.9, -261.85, 0.76, 0.75, 64.23, 0.59, 0.58, 0.68, 0.67},
    {T, -21.1, -21.8, 0.35, -182.3, -18.05, 0.77, 0.77, -35.18, 0.61, 0.61, 0.77, 0.77},
    {P, -31, -45.95, 0.41, -280.05, -94.5, 0.79, 0.79, -67.72, 0.64, 0.64, 0.73, 0.72},
    {T, -21.1, -21.8, 0.35, 126.05, -69.75, 0.85, 0.85, -41.17, 0.53, 0.53, 0.7, 0.7},
    {P, -31, -45.95, 0.41, 229.7, -63.7, 0.83, 0.82, 48.49, 0.66, 0.65, 0.7, 0.69},
    {P, -31, -45.95, 0.41, -93.1, -99.2, 0.78, 0.77, -38.48, 0.6, 0.59, 0.69, 0.68},
    {T, -21.1, -21.8, 0.35, 111.15, -28, 0.81, 0.81, 40.72, 0.57, 0.57, 0.72, 0.72},
    {P, -31, -45.95, 0.41, -202.25, -40.4, 0.89, 0.88, 40.22, 0.73, 0.72, 0.78, 0.77},
    {T, -21.1, -21.8, 0.35, 179.9, 61.65, 0.8, 0.8, 39.72, 0.56, 0.56, 0.67, 0.67},
    {T, -21.1, -21.8, 0.35, -74.3, -214.8, 0.77, 0.77, 49.98, 0.59, 0.59, 0.67, 0.67},
    {T, -21.1, -21.8, 0.35, 61.35, -220.55, 0.84, 0.84, 22.98, 0.62, 0.62, 0.72, 0.72},
    {C, -20.55, -32.25, 0.77, 74.75, -129.85, 1.62, 1.62, 0, 1.08, 1.08, 1.31, 1.31},
    {C, -20.4, -31.2, 0.73, -148.4, -120.9, 1.66, 1.66, 0, 1.12, 1.12, 1.31, 1.31},
    {C, -24.45, -28.85, 0.69, 76.75, -277.45, 1.62, 1.62, 0, 1.08, 1.08, 1.31, 1.31},
    {C, -17.4, -32.75, 0.73, 72.75, 129.65, 1.62, 1.62, 0, 1.04, 1.04, 1.31, 1.31},
    {C, -22.4, -29.8, 0.73, -84.3, 124.7, 1.58, 1.58, 0, 1.08, 1.08, 1.31, 1.31},
    {C, -20.6, -30.85, 0.69, -272.45, -39.45, 1.7, 1.7, 0, 1.12, 1.12, 1.31, 1.31},
    {C, -22.55, -32.9, 0.84, -225.4, 152.7, 1.66, 1.66, 0, 1.08, 1.08, 1.31, 1.31},
    {C, -23.6, -34.85, 0.84, 207.75, 33.65, 1.62, 1.62, 0, 1.12, 1.12, 1.31, 1.31},
    {C, -18.55, -29.8, 0.73, 184.6, 138.55, 1.7, 1.7, 0, 1.11, 1.11, 1.31, 1.31},
    {C, -24.55, -34.85, 0.84, -239.6, -76.55, 1.78, 1.78, 0, 1.08, 1.08, 1.31, 1.31},
    {C, -22.55, -30.85, 0.73, -140.3, -253.4, 1.58, 1.58, 0, 1.12, 1.12, 1.31, 1.31},
    {C, -20.6, -31.3, 0.77, -75.3, -15.85, 1.62, 1.62, 0, 1.08, 1.08, 1.31, 1.31},
    {C, -22.45, -34.3, 0.81, -126.4, 15.1, 1.66, 1.66, 0, 1.08, 1.08, 1.31, 1.31},
    {C, -20.5, -33.3, 0.81, -84.4, 57.1, 1.66, 1.66, 0, 1.08, 1.08, 1.31, 1.31},
}};

// In degrees, like the other rotations here.
constexpr double TICKET_START_ROTATION = 0.03;

// Flight scale centres and the spread of every draw around them.
constexpr double TICKET_FLIGHT_SCALE = 0.35;
constexpr double COIN_FLIGHT_SCALE = 0.7;
constexpr double POWERUP_FLIGHT_SCALE = 0.23;
// With this spread tickets fly to a scale from 0.30 up to 0.40, coins from 0.65 up to 0.75, and
// power-ups from 0.18 up to 0.28.
constexpr double FLIGHT_SCALE_SPREAD = 0.05;
constexpr double FLIGHT_ROTATION_SPREAD = 5;

// A uniform value in [-spread, spread).
double drawAround(double spread) { return (Random::current().nextDouble() * 2 - 1) * spread; }

const char* linkageOf(Kind kind) {
    // A new kind needs a case here, and also a place in the constructor's sorting, where whatever
    // is neither ticket nor coin counts as a power-up.
    switch (kind) {
        case Kind::Ticket: return ThreeItemPackAnimation::TICKET_LINKAGE;
        case Kind::Powerup: return ThreeItemPackAnimation::POWERUP_LINKAGE;
        case Kind::Coin: return ThreeItemPackAnimation::COIN_LINKAGE;
    }
    return "";
}

// The position that keeps the item's picture centre at centre after scaling it to (sx, sy) at
// the given rotation.
Point positionAbout(const Point& centre, const Point& localCentre, double sx, double sy, double rotation) {
    // The offset from the item's origin to its centre is scaled first, then rotated, then
    // subtracted. For a centre of (100, 50), a local centre of (20, 10), scale 0.5 and 90 degrees,
    // the scaled offset (10, 5) turns into (-5, 10), and the position is (105, 40).
    const double r = rotation * std::numbers::pi / 180;
    const double lx = localCentre.x * sx;
    const double ly = localCentre.y * sy;
    return {centre.x - (lx * std::cos(r) - ly * std::sin(r)), centre.y - (lx * std::sin(r) + ly * std::cos(r))};
}

}  // namespace

ThreeItemPackAnimation::ThreeItemPackAnimation() {
    for (const ItemSpec& spec : ITEMS) {
        auto wrapper = ClipLibrary::instance().create(linkageOf(spec.kind));
        // The picture is the wrapper's first child, or the wrapper itself when it has no children.
        // A wrapper that could not be created leaves the item null.
        DisplayObjectPtr item = wrapper && wrapper->numChildren() > 0 ? wrapper->getChildAt(0) : DisplayObjectPtr(wrapper);
        if (!item) continue;
        // The picture leaves its wrapper before it gets its new transform and joins this
        // animation.
        if (item->parent()) item->parent()->removeChild(item.get());
        item->setX(spec.startX);
        item->setY(spec.startY);
        item->setScaleX(spec.startScale);
        item->setScaleY(spec.startScale);
        item->setRotation(spec.kind == Kind::Ticket ? TICKET_START_ROTATION : 0);
        addChild(item);
        // The item goes both into the full list and into the list of its kind; the two share the
        // same object. play() uses the first for the burst and pulse and the second for the
        // flight.
        _items.push_back(item);
        (spec.kind == Kind::Ticket ? _tickets : spec.kind == Kind::Coin ? _coins : _powerups).push_back(item);
    }
    // Created paused, so nothing moves before play().
    _timeline = Timeline::create({.paused = true, .owner = _life.guard()});
}

ThreeItemPackAnimation::~ThreeItemPackAnimation() {
    // The timeline is stopped before the members it works on are destroyed.
    _timeline.kill();
    _life.end();
}

FuturePtr ThreeItemPackAnimation::play(const Point& ticketTarget, const Point& powerupTarget, const Point& coinTarget) {
    auto finished = std::make_shared<TriggerFuture>();
    if (!_timeline.valid()) return finished;
    // Starts from an empty timeline, so the groups below do not follow steps left from before.
    _timeline.clear();

    // One list for each step. Tweens within a group run together and the groups follow one
    // another, so the sequence lasts 0.4 + 0.18 + 0.17 + 0.5 = 1.25 seconds.
    std::vector<TimelineItem> burst, squeeze, settle, flight;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const ItemSpec& spec = ITEMS[i];
        const DisplayObjectPtr& item = _items[i];
        burst.push_back(Tween::to(item, BURST_DURATION,
                                  {{"x", spec.burstX}, {"y", spec.burstY}, {"scaleX", spec.burstScaleX},
                                   {"scaleY", spec.burstScaleY}, {"rotation", spec.burstRotation}}));
        // Steps 2 and 3 scale about the picture's centre where the burst leaves it.
        const Rectangle own = item->getBounds(item.get());
        // Measured in the item's own coordinates, so its present scale and rotation do not enter
        // into it.
        const Point localCentre{own.x + own.width / 2, own.y + own.height / 2};
        // The negated scales cancel the subtraction in positionAbout(), so this yields the offset
        // from the item's origin to its centre after the burst. With a local centre of (10, 0),
        // scale 0.8 and no rotation, the offset is 8 and the centre lies at burstX + 8.
        const Point origin = positionAbout({0, 0}, localCentre, -spec.burstScaleX, -spec.burstScaleY, spec.burstRotation);
        const Point centre{spec.burstX + origin.x, spec.burstY + origin.y};
        // Continuing that example, a squeeze to 0.6 puts the origin at burstX + 2, and the centre
        // stays at burstX + 8. The burst rotation is used because neither pulse step changes it.
        const Point squeezed = positionAbout(centre, localCentre, spec.squeezeScaleX, spec.squeezeScaleY, spec.burstRotation);
        squeeze.push_back(Tween::to(item, SQUEEZE_DURATION,
                                    {{"x", squeezed.x}, {"y", squeezed.y}, {"scaleX", spec.squeezeScaleX},
                                     {"scaleY", spec.squeezeScaleY}}));
        // Computed from the same centre as the squeeze, not from its result, so the two steps
        // cannot drift apart.
        const Point settled = positionAbout(centre, localCentre, spec.settleScaleX, spec.settleScaleY, spec.burstRotation);
        settle.push_back(Tween::to(item, SETTLE_DURATION,
                                   {{"x", settled.x}, {"y", settled.y}, {"scaleX", spec.settleScaleX},
                                    {"scaleY", spec.settleScaleY}}));
    }
    _timeline.appendGroup(burst).appendGroup(squeeze).appendGroup(settle);

    // Targets in the animation's coordinates as it is placed now.
    const Point tickets = globalToLocal(ticketTarget);
    const Point powerups = globalToLocal(powerupTarget);
    const Point coins = globalToLocal(coinTarget);
    // Items of a kind share the exact target point, but rotation and scale are drawn afresh for
    // each. Both values are fixed here, before the timeline starts.
    auto flyAll = [&](const std::vector<DisplayObjectPtr>& kind, const Point& target, double scaleCentre) {
        for (const DisplayObjectPtr& item : kind) {
            const double rotation = drawAround(FLIGHT_ROTATION_SPREAD);
            const double scale = scaleCentre + drawAround(FLIGHT_SCALE_SPREAD);
            flight.push_back(Tween::to(item, FLIGHT_DURATION,
                                       {{"x", target.x}, {"y", target.y}, {"rotation", rotation},
                                        {"scaleX", scale}, {"scaleY", scale}}));
        }
    };
    // The three kinds fill one list and so fly at the same time. The call order also decides which
    // item receives which random draws.
    flyAll(_tickets, tickets, TICKET_FLIGHT_SCALE);
    flyAll(_coins, coins, COIN_FLIGHT_SCALE);
    flyAll(_powerups, powerups, POWERUP_FLIGHT_SCALE);
    _timeline.appendGroup(flight);

    // The animation keeps the future in _finished, so a strong reference in the future's handler
    // would form a cycle and neither would be freed.
    const std::weak_ptr<Object> weakSelf = weak_from_this();
    std::weak_ptr<TriggerFuture> weakFinished = finished;
    finished->onSuccess([weakSelf] {
        if (auto self = std::static_pointer_cast<ThreeItemPackAnimation>(weakSelf.lock())) self->dispose();
    });
    // Appended after the flight group, so the future completes once the items have arrived.
    _timeline.appendCall([weakFinished] {
        if (auto done = weakFinished.lock()) done->complete();
    });
    _timeline.play();
    // Keeps the future alive when the caller drops the returned pointer. Otherwise the weak
    // reference in the closing call would find nothing and dispose() would not run.
    _finished = finished;
    return finished;
}

void ThreeItemPackAnimation::dispose() {
    // The timeline is replaced by an empty one, so a second call skips this block and a later
    // play() returns before building any tweens.
    if (_timeline.valid()) {
        _timeline.clear();
        _timeline.kill();
        _timeline = Timeline();
    }
    UIUtils::removeFromParent(sharedSelf());
}

}  // namespace qx

/*
 * Runs one flight with two groups of items, each with its own art, key table and target. The
 * constructor creates the items and files them in _leftItems or _rightItems; play joins both lists
 * into one item vector, where target index 0 means left and 1 means right. A single flight moves
 * both groups, so they share one result and one closing dispose. Within a group, the position in
 * the list selects the row of keys.
 */
#include "party/badges/TwoItemPackAnimation.h"

#include <array>

#include "party/badges/UnlimitedTicketAnimation.h"

namespace qx {

namespace {

// The items of a side share one start pose, so they lie stacked until play spreads them out.
constexpr FlyInPose LEFT_START{-21.1, -21.8, 0.35, 0.35, 0.03};
constexpr FlyInPose RIGHT_START{-31, -45.95, 0.41, 0.41, 0};

// Keys 1 to 3 of the tickets (left) and the power-ups (right); two scales are x then y.
constexpr std::array<std::array<FlyInPose, 3>, TwoItemPackAnimation::LEFT_COUNT> LEFT_KEYS = {{
    {{{-71.35, -229.35, 0.76, 0.76, -32.94}, {-56.9, -228.15, 0.6, 0.6, -32.94}, {-62.85, -228.6, 0.67, 0.67, -32.94}}},
    {{{-207.15, 154.45, 0.82, 0.82, -35.71}, {-192, 155.05, 0.65, 0.65, -35.72}, {-193.2, 155, 0.66, 0.66, -35.72}}},
    {{{-182.3, -18.05, 0.77, 0.77, -35.18}, {-167.3, -17.4, 0.61, 0.61, -35.18}, {-182.3, -18.05, 0.77, 0.77, -35.18}}},
    {{{126.05, -69.75, 0.85, 0.85, -41.17}, {154.45, -71.3, 0.53, 0.53, -41.17}, {139, -70.45, 0.7, 0.7, -41.17}}},
    {{{57.35, 228.55, 0.82, 0.82, -29.44}, {78.5, 231.7, 0.58, 0.58, -29.43}, {67.1, 230.05, 0.71, 0.71, -29.43}}},
    {{{111.15, -28, 0.81, 0.81, 40.72}, {115.25, -7.45, 0.57, 0.57, 40.72}, {112.75, -20, 0.72, 0.72, 40.72}}},
    {{{-71.05, 171.35, 0.88, 0.88, 24.49}, {-60.15, 192.3, 0.61, 0.61, 24.49}, {-64.3, 184.4, 0.71, 0.71, 24.49}}},
    {{{-63.8, -17.2, 0.84, 0.84, 31.77}, {-55.65, 4.85, 0.57, 0.57, 31.77}, {-59.7, -6.25, 0.71, 0.71, 31.77}}},
    {{{179.9, 61.65, 0.8, 0.8, 39.72}, {184.65, 82.9, 0.56, 0.56, 39.72}, {182.45, 73.15, 0.67, 0.67, 39.72}}},
    {{{-74.3, -214.8, 0.77, 0.77, 49.98}, {-73.7, -199.1, 0.59, 0.59, 49.98}, {-73.95, -206.3, 0.67, 0.67, 49.98}}},
    {{{61.35, -220.55, 0.84, 0.84, 22.98}, {70.7, -203.75, 0.62, 0.62, 22.98}, {66.35, -211.6, 0.72, 0.72, 22.98}}},
}};
constexpr std::array<std::array<FlyInPose, 3>, TwoItemPackAnimation::RIGHT_COUNT> RIGHT_KEYS = {{
    {{{45.3, -93.9, 0.82, 0.81, 28.24}, {49, -77.65, 0.68, 0.67, 28.24}, {47.85, -82.8, 0.72, 0.72, 28.24}}},
    {{{-34.8, 85.85, 0.77, 0.77, -18.73}, {-22.5, 93, 0.65, 0.64, -18.73}, {-30.15, 88.55, 0.73, 0.72, -18.73}}},
    {{{219.9, -261.85, 0.76, 0.75, 64.23}, {212.25, -243.95, 0.59, 0.58, 64.23}, {216.35, -253.6, 0.68, 0.67, 64.23}}},
    {{{-280.05, -94.5, 0.79, 0.79, -67.72}, {-263.35, -100.2, 0.64, 0.64, -67.72}, {-272.85, -96.9, 0.73, 0.72, -67.72}}},
    {{{229.7, -63.7, 0.83, 0.82, 48.49}, {227.25, -44.85, 0.66, 0.65, 48.49}, {227.85, -58.35, 0.7, 0.69, 48.49}}},
    {{{-93.1, -99.2, 0.78, 0.77, -38.48}, {-72.5, -95.35, 0.6, 0.59, -38.48}, {-82.6, -97.25, 0.69, 0.68, -38.48}}},
    {{{-202.25, -40.4, 0.89, 0.88, 40.22}, {-201.9, -21.15, 0.73, 0.72, 40.22}, {-202.05, -27, 0.78, 0.77, 40.22}}},
}};

}  // namespace

// Both variants use the same keys and targets; only the art of the left items differs.
std::shared_ptr<TwoItemPackAnimation> TwoItemPackAnimation::getTicketsAndPowerupsAnimation(bool unlimited) {
    if (unlimited) return std::make_shared<UnlimitedTicketAnimation>();
    return std::make_shared<TwoItemPackAnimation>();
}

TwoItemPackAnimation::TwoItemPackAnimation() : TwoItemPackAnimation("PartyTicketWrapper") {}

// The art name is passed in as data because a virtual call made during construction does not reach
// a derived override: setup runs this class's createLeftItem even for a subclass. _leftArt has to
// be set before setup reads it.
TwoItemPackAnimation::TwoItemPackAnimation(std::string leftArt) : _leftArt(std::move(leftArt)) { setup(); }

TwoItemPackAnimation::~TwoItemPackAnimation() { _flight.stop(); }

DisplayObjectPtr TwoItemPackAnimation::createLeftItem(const FlyInPose& pose) {
    auto item = PurchaseFlight::picture(_leftArt.c_str());
    PurchaseFlight::apply(*item, pose);
    addChild(item);
    _leftItems.push_back(item);
    return item;
}

DisplayObjectPtr TwoItemPackAnimation::createRightItem(const FlyInPose& pose) {
    auto item = PurchaseFlight::picture("PowerUpIconWrapper");
    PurchaseFlight::apply(*item, pose);
    addChild(item);
    _rightItems.push_back(item);
    return item;
}

// Creation order is also stacking order, with later children on top. Seven rounds add a right and
// then a left item, 14 in all, and the second loop adds left items 7 to 10, giving 18. This relies
// on RIGHT_COUNT not exceeding LEFT_COUNT, or the first loop would make too many left items.
void TwoItemPackAnimation::setup() {
    for (int i = 0; i < RIGHT_COUNT; ++i) {
        createRightItem(RIGHT_START);
        createLeftItem(LEFT_START);
    }
    for (int i = RIGHT_COUNT; i < LEFT_COUNT; ++i) createLeftItem(LEFT_START);
}

FuturePtr TwoItemPackAnimation::play(const Point& leftTarget, const Point& rightTarget) {
    std::vector<PurchaseFlight::Item> items;
    // Unlike a full pose row, these tables leave out the start, so column 0 is already key 1. Each
    // list must stay within its table, which is read unchecked.
    for (std::size_t i = 0; i < _leftItems.size(); ++i)
        items.push_back({_leftItems[i], {LEFT_KEYS[i][0], LEFT_KEYS[i][1], LEFT_KEYS[i][2]}, 0});
    for (std::size_t i = 0; i < _rightItems.size(); ++i)
        items.push_back({_rightItems[i], {RIGHT_KEYS[i][0], RIGHT_KEYS[i][1], RIGHT_KEYS[i][2]}, 1});
    std::weak_ptr<Object> weak = weak_from_this();
    // The order of the targets must match the indices 0 and 1 given to the items above. Both
    // points are converted to local coordinates here, so moving the animation or a counter
    // afterwards does not redirect the flight.
    return _flight.play(items, {globalToLocal(leftTarget), globalToLocal(rightTarget)}, [this, weak] {
        if (weak.lock()) dispose();
    });
}

void TwoItemPackAnimation::dispose() {
    // Stopping first keeps the tweens from moving items of an animation that has left the stage.
    _flight.stop();
    if (auto* owner = parent()) owner->removeChild(this);
}

}  // namespace qx

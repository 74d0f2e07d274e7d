/*
 * Builds the ticket fly-in from a fixed table of poses. The constructor places one ticket at the
 * first pose of each row; play passes the same tickets, with the remaining three poses of their
 * rows, to the flight, which ends by calling dispose. The index ties the two steps together:
 * ticket i of _items belongs to row i of POSES.
 */
#include "party/badges/PurchaseTicketsAnimation.h"

#include <array>

namespace qx {

namespace {

// Start and keys 1 to 3 of each ticket.
constexpr std::array<std::array<FlyInPose, 4>, PurchaseTicketsAnimation::ITEM_COUNT> POSES = {{
    {{{-21.1, -21.8, 0.35, 0.35, 0.03}, {-71.35, -229.35, 0.76, 0.76, -32.94}, {-56.9, -228.15, 0.6, 0.6, -32.94}, {-62.85, -228.6, 0.67, 0.67, -32.94}}},
    {{{-16.25, -21.5, 0.3, 0.3, 0.05}, {-39.15, -2.6, 0.79, 0.79, 83.27}, {-49.9, 15.25, 0.56, 0.56, 83.27}, {-45.05, 7.1, 0.67, 0.67, 83.27}}},
    {{{-21.5, -22, 0.35, 0.35, 0.31}, {158.05, -127.05, 0.75, 0.75, 83.27}, {148.2, -110.6, 0.54, 0.54, 83.27}, {154.2, -120.6, 0.67, 0.67, 83.27}}},
    {{{-18.8, -21.5, 0.32, 0.32, 0.18}, {93.4, 18.4, 0.81, 0.81, 137.71}, {68.55, 20.35, 0.53, 0.53, 137.71}, {80.6, 19.4, 0.67, 0.67, 137.71}}},
    {{{-20.45, -21.4, 0.34, 0.34, 0.07}, {-26.15, -127.25, 0.81, 0.81, 10.27}, {-10.9, -110.3, 0.55, 0.55, 10.27}, {-17.9, -118.15, 0.67, 0.67, 10.27}}},
    {{{-19.7, -20.65, 0.33, 0.33, 0.06}, {-214.55, -156.45, 0.79, 0.79, 10.27}, {-199.95, -140.1, 0.55, 0.55, 10.27}, {-207.15, -148.05, 0.67, 0.67, 10.27}}},
    {{{-21.1, -21.8, 0.35, 0.35, 0.03}, {35.5, 59.7, 0.81, 0.81, 9.24}, {49.65, 75.15, 0.57, 0.57, 9.24}, {41, 65.75, 0.72, 0.72, 9.24}}},
    {{{-21.1, -21.8, 0.35, 0.35, 0.03}, {-207.15, 154.45, 0.82, 0.82, -35.71}, {-185.95, 155.25, 0.58, 0.58, -35.71}, {-193.2, 155, 0.66, 0.66, -35.72}}},
    {{{-21.1, -21.8, 0.35, 0.35, 0.03}, {-182.3, -18.05, 0.77, 0.77, -35.18}, {-167.3, -17.4, 0.61, 0.61, -35.18}, {-175, -17.7, 0.69, 0.69, -35.18}}},
    {{{-21.1, -21.8, 0.35, 0.35, 0.03}, {126.05, -69.75, 0.85, 0.85, -41.17}, {154.45, -71.3, 0.53, 0.53, -41.17}, {139, -70.45, 0.7, 0.7, -41.17}}},
    {{{-21.1, -21.8, 0.35, 0.35, 0.03}, {111.15, -28, 0.81, 0.81, 40.72}, {115.25, -7.45, 0.57, 0.57, 40.72}, {112.75, -20, 0.72, 0.72, 40.72}}},
    {{{-21.1, -21.8, 0.35, 0.35, 0.03}, {179.9, 61.65, 0.8, 0.8, 39.72}, {184.65, 82.9, 0.56, 0.56, 39.72}, {182.45, 73.15, 0.67, 0.67, 39.72}}},
    {{{-21.1, -21.8, 0.35, 0.35, 0.03}, {-74.3, -214.8, 0.77, 0.77, 49.98}, {-73.7, -199.1, 0.59, 0.59, 49.98}, {-73.95, -206.3, 0.67, 0.67, 49.98}}},
    {{{-21.1, -21.8, 0.35, 0.35, 0.03}, {61.35, -220.55, 0.84, 0.84, 22.98}, {70.7, -203.75, 0.62, 0.62, 22.98}, {66.35, -211.6, 0.72, 0.72, 22.98}}},
}};

}  // namespace

PurchaseTicketsAnimation::PurchaseTicketsAnimation() { setup(); }

PurchaseTicketsAnimation::~PurchaseTicketsAnimation() { _flight.stop(); }

// The pose is applied before addChild, so the ticket does not enter the display list in the art's
// own position. Appending to _items in call order is what keeps it matched to its row.
DisplayObjectPtr PurchaseTicketsAnimation::createIcon(const FlyInPose& pose) {
    auto item = PurchaseFlight::picture("PartyTicketWrapper");
    PurchaseFlight::apply(*item, pose);
    addChild(item);
    _items.push_back(item);
    return item;
}

void PurchaseTicketsAnimation::setup() {
    for (const auto& poses : POSES) createIcon(poses[0]);
}

FuturePtr PurchaseTicketsAnimation::play(const Point& target) {
    std::vector<PurchaseFlight::Item> items;
    // Pose 0 was used up by setup, so only poses 1 to 3 go along. The first ticket grows from 0.35
    // to 0.76 in 0.4 s, shrinks to 0.6 by 0.58 s and settles at 0.67 by 0.75 s, before the last
    // 0.5 s into the target. POSES is read unchecked, so _items must not outgrow it.
    for (std::size_t i = 0; i < _items.size(); ++i) items.push_back({_items[i], {POSES[i][1], POSES[i][2], POSES[i][3]}});
    // Empty unless a shared_ptr owns the animation; the callback would then skip dispose and leave
    // the tickets on stage.
    std::weak_ptr<Object> weak = weak_from_this();
    return _flight.play(items, {globalToLocal(target)}, [this, weak] {
        if (weak.lock()) dispose();
    });
}

std::shared_ptr<DisplayObjectContainer> PurchaseTicketsAnimation::asSprite() {
    return std::dynamic_pointer_cast<DisplayObjectContainer>(shared_from_this());
}

void PurchaseTicketsAnimation::dispose() {
    _flight.stop();
    // Removal comes last because the parent may hold the last reference, after which no member may
    // be touched.
    if (auto* owner = parent()) owner->removeChild(this);
}

}  // namespace qx

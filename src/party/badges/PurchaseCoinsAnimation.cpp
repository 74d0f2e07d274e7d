/*
 * Holds the flight path of each coin as a table and turns it into the pose lists that the base
 * animation is constructed with. While the program's static objects are initialised, it also gives
 * the coins header a factory for this animation, so the header can create one through the
 * interface alone.
 */
#include "party/badges/PurchaseCoinsAnimation.h"

#include <array>

#include "ui/CoinsHeader.h"

namespace qx {

namespace {

// Shared by all the coins: they start small at one point and spread out from there.
constexpr FlyInPose START{-14.95, -15.35, 0.52, 0.52, 0};

// Keys 1 to 3 of each coin as x, y, scale (no rotation).
constexpr std::array<std::array<double, 9>, PurchaseCoinsAnimation::ITEM_COUNT> KEYS = {{
    {-56.3, -56.35, 2.11, -42.05, -42.2, 1.57, -47.05, -47.2, 1.76},
    {-33.25, 39.7, 2.11, -15.75, 57.1, 1.45, -21.9, 50.95, 1.68},
    {-106.45, -2.35, 2.04, -89.65, 14.1, 1.41, -98, 5.9, 1.72},
    {15.8, 5.8, 2.11, 31.2, 21, 1.53, 25.05, 14.95, 1.76},
    {-179.4, -41.4, 2.19, -162.85, -25.05, 1.57, -168.05, -30.15, 1.76},
    {42.75, -68.3, 2.03, 56.25, -55, 1.53, 51.1, -60.1, 1.72},
    {-27.4, -144.2, 2.11, -11.9, -129, 1.53, -18.05, -135.05, 1.76},
    {-118.15, -139.3, 2.26, -99.85, -121, 1.57, -105.95, -127.1, 1.8},
    {50.65, -152.4, 2.23, 67.2, -136.05, 1.61, 60.95, -142.2, 1.84},
    {-40.6, -209.3, 2.19, -26.05, -195.05, 1.65, -31.2, -200.1, 1.84},
    {-148.25, -238.2, 2.22, -130.9, -220.95, 1.57, -138.05, -228.1, 1.84},
    {-272.35, -9.3, 2.22, -257.95, 5.1, 1.68, -265.15, -2.1, 1.95},
    {139.9, -78.2, 1.95, 150.4, -67.8, 1.56, 144.1, -74, 1.8},
    {-19.35, -95.4, 2.34, 0.3, -75.95, 1.6, -4.9, -81.05, 1.79},
    {-73.1, 126.85, 1.99, -60.6, 139.15, 1.52, -67.85, 132, 1.79},
    {52.9, 106.8, 1.91, 62.2, 116.1, 1.57, 58.05, 111.95, 1.72},
    {-171.5, 70.75, 2, -160.05, 82.05, 1.57, -167.3, 74.85, 1.84},
    {108.95, 17.8, 1.91, 118.15, 26.9, 1.57, 115.15, 23.9, 1.68},
    {60.85, -238.15, 1.92, 71.15, -227.95, 1.53, 66.05, -233.05, 1.72},
    {-216.55, -133.35, 2.07, -204, -120.95, 1.6, -209.2, -126.1, 1.8},
}};

// Start and keys 1 to 3 of each coin.
std::vector<PurchaseFlyInAnimation::Poses> poses() {
    std::vector<PurchaseFlyInAnimation::Poses> all;
    // Each row holds three triples, and the one scale serves both axes. The first coin goes from
    // START to (-56.3, -56.35) at 2.11, shrinks to 1.57 at (-42.05, -42.2) and settles at 1.76 at
    // (-47.05, -47.2).
    for (const auto& k : KEYS)
        all.push_back({START, FlyInPose{k[0], k[1], k[2], k[2], 0}, FlyInPose{k[3], k[4], k[5], k[5], 0},
                       FlyInPose{k[6], k[7], k[8], k[8], 0}});
    return all;
}

// The header's coin fly-in.
const bool installed [[maybe_unused]] = (CoinsHeader::setCoinAnimationFactory([] {
    // Each call makes a new animation; the cast gives the lambda the interface pointer as its
    // return type.
    return std::static_pointer_cast<ISingleItemAnimation>(std::make_shared<PurchaseCoinsAnimation>());
}), true);

}  // namespace

PurchaseCoinsAnimation::PurchaseCoinsAnimation() : PurchaseFlyInAnimation("CoinContainer", poses()) {}

PurchaseCoinsAnimation::~PurchaseCoinsAnimation() = default;

}  // namespace qx

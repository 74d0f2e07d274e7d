#pragma once

#include <string>

namespace qx {

// The player's shop offers.
class OffersProxy {
public:
    // The device type that offer requests carry: "Android" or "iOS" on a mobile device (not the
    // iOS simulator), "Canvas" elsewhere.
    static std::string getDeviceTypeForOffers();
};

}  // namespace qx

#pragma once

#include <string>

namespace qx {

// One VIP perk of the interstitials: the clip of its icon and the translation key of its line.
struct FeatureVO {
    std::string Image;
    std::string key;
};

}  // namespace qx

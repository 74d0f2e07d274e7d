#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "quiz/Genre.h"

namespace qx {

// The playlist a player tried for free, as the details reply's "details" object tells it: its
// names and pictures, the regular and the discounted price in coins, its album covers, whether
// its mastery race runs, and the genre to buy.
class PlaylistInfo {
public:
    static constexpr int DEFAULT_PRICE = 399;
    static constexpr int DEFAULT_DISCOUNT = 100;

    explicit PlaylistInfo(const Value& details);

    // The price differs after the discount.
    bool isDiscounted() const { return priceAfterDiscount != regularPrice; }

    std::string id;
    std::string name;
    std::string dynamicPicUrl;
    std::string picUrl;
    int regularPrice = DEFAULT_PRICE;
    int priceAfterDiscount = DEFAULT_PRICE - DEFAULT_DISCOUNT;
    // Null when the details have no "albumPics".
    Value albumPics;
    bool hasMasteryRace = false;
    GenrePtr genre;
};

}  // namespace qx

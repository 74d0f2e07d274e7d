#pragma once

#include "shop/currency/CurrencyPack.h"

namespace qx {

// A coin offer of the shop's coin list.
class CoinPack : public CurrencyPack {
public:
    using CurrencyPack::CurrencyPack;
};

}  // namespace qx

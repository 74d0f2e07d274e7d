#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/display/Shape.h"
#include "shop/currency/PackSaleInfo.h"
#include "shop/currency/ShopListView.h"

namespace qx {

class TextField;

// The rows of the shop's coin tab (the art coinShopFull): the free-coins row to the offer wall,
// the thank-you crate and up to seven coin packs, each with its base and bonus amounts and one
// purchase button. A tap buys through the shop economy, behind the last-purchase popup when it
// is the sale's last purchase, and ends with the balance count-up or the crate's thank-you.
// Builds itself once, when it first enters the display tree.
class CoinsList : public ShopListView {
public:
    static constexpr const char* ART = "coinShopFull";
    static constexpr const char* HEADING_ART = "shop_ShopHeadingTextfield";
    static constexpr int MAX_PACK_ROWS = 7;
    static constexpr const char* PAGE_NAME = "shop coins";
    static constexpr const char* TAB_SOURCE = "shop coin";
    static constexpr const char* MISSING_PACK = "Couldn't get cash pack for clicked item";
    // The free-coins row's title and description.
    static constexpr const char* FREE_COINS_TITLE = "FREE_COINS_OFFERS";
    static constexpr const char* FREE_COINS_DESC = "FREE_COINS_OFFERS_DESC";

    CoinsList(Value cashList, std::string source, bool isOnSale, bool converFromSale);
    ~CoinsList() override;

    // What the rows were built from.
    const Value& cashList() const { return _cashList; }
    const Value& thankYouItem() const { return _thankYouItem; }
    std::int32_t coinsPerDollar() const { return _coinsPerDollar; }
    const std::vector<PackSaleInfo>& salePacks() const { return _salePacks; }
    const std::vector<MovieClipPtr>& coinsItems() const { return _coinsItems; }
    const MovieClipPtr& rows() const { return _rows; }
    const std::shared_ptr<TextField>& heading() const { return _heading; }
    const std::shared_ptr<Shape>& padder() const { return _padder; }

    // A tap on the pack at position (-1: the crate); what the buttons call.
    void onPackTapped(int position);
    // A tap on the free-coins row.
    void onFreeCoinsTapped();

private:
    void build();
    DisplayObjectPtr setupRow(const MovieClipPtr& row, int position);
    void disable();
    void refresh(bool reopen);
    void showOfferWall();
    void loadAndShowOfferWall();

    Value _cashList;
    Value _thankYouItem;
    std::int32_t _coinsPerDollar = 0;
    std::string _source;
    bool _isOnSale = false;
    bool _convertFromSale = false;
    bool _built = false;
    MovieClipPtr _rows;
    std::shared_ptr<TextField> _heading;
    std::vector<PackSaleInfo> _salePacks;
    std::vector<MovieClipPtr> _coinsItems;
    std::vector<DisplayObjectPtr> _purchaseButtonsAnimation;
    Lifetime _life;
};

}  // namespace qx

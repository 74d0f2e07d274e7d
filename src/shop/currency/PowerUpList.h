#pragma once

#include <memory>
#include <vector>

#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "shop/currency/PackSaleInfo.h"

namespace qx {

class ShopPowerUpHeader;
class TextField;

// The rows of the shop's power-up tab: one PowerUpItem per pack bought with coins, each with its
// base and bonus amounts and its price in coins. A tap buys through the shop economy (behind the
// last-purchase popup for the sale's last purchase) and flies the power-ups into the tab's
// counter. Builds its heading once and its rows each time it enters the display tree.
class PowerUpList : public Sprite {
public:
    static constexpr const char* ROW_ART = "PowerUpItem";
    static constexpr const char* DIVIDER_ART = "graphics_DividingLine";
    static constexpr const char* HEADING_ART = "shop_ShopHeadingTextfield";
    static constexpr const char* PAGE_NAME = "shop powerups";
    static constexpr const char* TAB_SOURCE = "shop powerup";

    PowerUpList(Value powerupsList, bool isOnSale, std::shared_ptr<ShopPowerUpHeader> powerupsHeader,
                bool convertFromSale);
    ~PowerUpList() override;

    double powerupsPerCoin() const { return _powerupsPerCoin; }
    const std::vector<PackSaleInfo>& salePacks() const { return _salePacks; }
    const std::vector<MovieClipPtr>& powerUpItems() const { return _powerUpItems; }
    const std::shared_ptr<TextField>& heading() const { return _heading; }

    // A tap on the pack at position; what the buttons call.
    void onPackTapped(int position);

private:
    void build();
    void setupRow(const MovieClipPtr& row, int k);
    void disable();

    Value _powerupsList;
    bool _isOnSale = false;
    std::shared_ptr<ShopPowerUpHeader> _powerupsHeader;
    bool _convertFromSale = false;
    MovieClipPtr _headingClip;
    std::shared_ptr<TextField> _heading;
    std::shared_ptr<Sprite> _rowsContainer;
    std::shared_ptr<Shape> _padder;
    double _powerupsPerCoin = 0;
    std::vector<PackSaleInfo> _salePacks;
    std::vector<MovieClipPtr> _powerUpItems;
    std::vector<DisplayObjectPtr> _purchaseButtonsAnimation;
    Lifetime _rowsLife;
    Lifetime _life;
};

}  // namespace qx

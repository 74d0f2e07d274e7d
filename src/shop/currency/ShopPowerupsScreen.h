#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "ui/navigation/BaseShopScreen.h"
#include "ui/navigation/IShopListScreen.h"

namespace qx {

class PowerUpList;
class ShopPowerUpHeader;
class TextField;

// The power-up tab of the shop: the frame around a PowerUpList, with the power-up counter beside
// the coin counter in the header; rebuilt by every power-up list update.
class ShopPowerupsScreen : public BaseShopScreen, public IShopListScreen {
public:
    explicit ShopPowerupsScreen(std::string source);
    ~ShopPowerupsScreen() override;

    void init() override;
    void updatePowerupsList(const Value& powerups) override;
    std::string getTabName() const override { return POWERUP_TAB; }
    std::string getTrackingName() const override { return "shop powerup"; }

    bool isDisplayingPackSale() const { return _isDisplayingPackSale; }
    bool convertFromSale() const { return _convertFromSale; }
    const std::shared_ptr<PowerUpList>& list() const { return _list; }
    const std::shared_ptr<ShopPowerUpHeader>& powerUpHeader() const { return _powerUpHeader; }

protected:
    void onAddedToStage() override;
    void onRemoved() override;
    int getSalePurchaseCount() const override;
    void createContent() override;

private:
    void bindCount(bool bound);

    Value _powerupsList;
    bool _isDisplayingPackSale = false;
    bool _convertFromSale = false;
    std::shared_ptr<PowerUpList> _list;
    std::shared_ptr<ShopPowerUpHeader> _powerUpHeader;
    std::shared_ptr<TextField> _boundCount;
    ScopedConnection _orientation;
    Lifetime _counterLife;
};

}  // namespace qx

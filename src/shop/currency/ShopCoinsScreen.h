/*
 * Declares a shop tab that takes its offers as one Value through updateCashList and lets callers
 * read, but not set, its list and its two sale flags.
 */
#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "ui/navigation/BaseShopScreen.h"
#include "ui/navigation/IShopListScreen.h"

namespace qx {

// Declared without its header: a shared_ptr member and a returned reference need no complete type
// here.
class CoinsList;

// The coin tab of the shop: the frame around a CoinsList, rebuilt by every coin list update.
class ShopCoinsScreen : public BaseShopScreen, public IShopListScreen {
public:
    explicit ShopCoinsScreen(std::string source);
    ~ShopCoinsScreen() override;

    void updateCashList(const Value& cash) override;
    std::string getTabName() const override { return COINS_TAB; }
    std::string getTrackingName() const override { return "shop coin"; }

    bool isDisplayingPackSale() const { return _isDisplayingPackSale; }
    bool convertFromSale() const { return _convertFromSale; }
    // Returns the member itself, so a kept reference follows later changes of _list; copy the
    // pointer to hold on to one list.
    const std::shared_ptr<CoinsList>& list() const { return _list; }

protected:
    void onAddedToStage() override;
    void onRemoved() override;
    int getSalePurchaseCount() const override;
    void createContent() override;

private:
    Value _cashList;
    bool _isDisplayingPackSale = false;
    bool _convertFromSale = false;
    std::shared_ptr<CoinsList> _list;
    ScopedConnection _orientation;
};

}  // namespace qx

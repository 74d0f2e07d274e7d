#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/ClassName.h"
#include "shop/currency/CoinsList.h"
#include "shop/currency/CurrencyPopupsFixture.h"
#include "shop/currency/PackSaleController.h"
#include "shop/currency/PowerUpList.h"
#include "shop/currency/ShopCoinsScreen.h"
#include "shop/currency/ShopPopupController.h"
#include "shop/currency/ShopPowerupsScreen.h"
#include "shop/currency/ShopTicketsScreen.h"
#include "shop/currency/TicketsList.h"
#include "support/ClassNameStandIns.h"
#include "support/FakeDeviceConsentManager.h"
#include "ui/helpers/ClickBlockTimer.h"

namespace qx::test {

// The real shop tabs over the real screen manager, opened by the shop controller, with a
// sale controller that the test fills, a consent record outside the EU and the store fake.
class ShopTabsFixture : public CurrencyPopupsFixture {
protected:
    ShopTabsFixture() {
        real.add(typeid(ShopCoinsScreen), "ShopCoinsScreen", "shop.currency", nullptr, [](const std::vector<Value>& a) {
            return std::static_pointer_cast<Object>(std::make_shared<ShopCoinsScreen>(a.empty() ? "" : a[0].toText()));
        });
        real.add(typeid(ShopPowerupsScreen), "ShopPowerupsScreen", "shop.currency", nullptr, [](const std::vector<Value>& a) {
            return std::static_pointer_cast<Object>(std::make_shared<ShopPowerupsScreen>(a.empty() ? "" : a[0].toText()));
        });
        real.add(typeid(ShopTicketsScreen), "ShopTicketsScreen", "shop.currency", nullptr, [](const std::vector<Value>& a) {
            return std::static_pointer_cast<Object>(std::make_shared<ShopTicketsScreen>(a.empty() ? "" : a[0].toText()));
        });
        for (const std::type_info* tab : {&typeid(ShopCoinsScreen), &typeid(ShopPowerupsScreen), &typeid(ShopTicketsScreen)})
            real.implements(*tab, typeid(BaseShopScreen));
        real.add<ShopPopupController>("ShopPopupController", "shop.currency");
        consent.inEU = false;
        consent.location = "US";
        UIUtils::widthScaleRatio = 1;
        UIUtils::scaleRatio = 1;
    }
    ~ShopTabsFixture() override { ClickBlockTimer::resetInstance(); }

    // The current screen as a tab of that class.
    template <class T>
    std::shared_ptr<T> current() {
        return std::dynamic_pointer_cast<T>(manager->getCurrentScreen());
    }
    // The coin packs of the row checks: {amount, price[, basePrice]}.
    static Value coinPack(int amount, double price, double basePrice = 0, const std::string& id = "") {
        Value pack = Value::object({{"productId", id.empty() ? "c" + std::to_string(amount) : id},
                                    {"amount", amount},
                                    {"price", price},
                                    {"title", std::to_string(amount) + " coins"}});
        if (basePrice != 0) pack.set("basePrice", basePrice);
        return pack;
    }
    static Value crate(std::int64_t availableTimestamp) {
        return Value::object({{"productId", "crate"}, {"amount", 3000}, {"price", 9.99}, {"isThankYou", true},
                              {"availableTimestamp", availableTimestamp}});
    }
    static Value listOf(std::initializer_list<Value> items) { return Value::list(items); }
    // A running sale of the kinds ("co", "tkt", "pu"), limited to maxPurchases when above 0.
    void startSale(std::initializer_list<const char*> kinds, int maxPurchases = 0, double endDate = 4102444800.0) {
        Value types = Value::list();
        for (const char* kind : kinds) types.push(Value(kind));
        Value sale = Value::object({{"id", "s"}, {"saleTypes", types}, {"startDate", 0}, {"endDate", endDate},
                                    {"color", "0xFF8800"}});
        if (maxPurchases > 0) sale.set("maxPurchases", maxPurchases);
        sales.updateSale(sale);
    }
    // Opens the coin tab from an opener and hands it the list.
    std::shared_ptr<ShopCoinsScreen> openCoins(const Value& cashList) {
        controller->openCashShop("home");
        auto tab = current<ShopCoinsScreen>();
        if (tab) manager->updateCashList(cashList);
        return tab;
    }
    static MovieClipPtr row(const std::shared_ptr<CoinsList>& list, const std::string& name) {
        return list && list->rows() ? list->rows()->getDescendantAs<MovieClip>(name) : nullptr;
    }
    // The one button of a row that shows.
    static std::string shownButton(const MovieClipPtr& row) {
        std::string out;
        for (const char* name : {"purchaseButton", "purchaseButton2lines", "purchaseButtonSale"})
            if (auto b = row ? row->getChildByName(name) : nullptr; b && b->visible()) out += (out.empty() ? "" : "+") + std::string(name);
        return out;
    }

    PackSaleController sales;
    FakeDeviceConsentManager consent;
    ClassNameStandIns real;
};

}  // namespace qx::test

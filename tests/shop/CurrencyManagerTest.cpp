/*
 * Checks how CurrencyManager turns what a store knows of a product into a display text and a
 * number, and what it falls back on when the store is silent. A test fills the fake store, has the
 * manager look products up and then asks for prices, so each result depends on the lookups done
 * before it. The store's text and number win over the offer's dollar price; an amount the store
 * has not written follows the style of its prices, or else the locale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "core/native/desktop/DesktopInAppPurchaseBridge.h"
#include "shop/CurrencyManager.h"
#include "shop/VonoShopItem.h"
#include "support/CoreFixture.h"
#include "support/FakeInAppPurchaseBridge.h"
#include "support/FakeTranslationManager.h"
#include "ui/UIUtils.h"

namespace qx::test {
namespace {

// A null price leaves the key out, so offer(id, Value()) is an offer without a price, not one
// priced at 0.
Value offer(const std::string& productId, Value price) {
    Value made = Value::object({{"productId", productId}});
    if (!price.isNull()) made.set("price", std::move(price));
    return made;
}

// A NaN price stands for a store that gives a text but no number, so the number must come from the
// text.
InAppProduct product(const std::string& id, const std::string& text, double price, const std::string& code = "EUR",
                     const std::string& symbol = "€") {
    return InAppProduct{id, text, price, code, symbol, ""};
}

class CurrencyManagerTest : public CoreFixture {
protected:
    // The translation manager is set as a static pointer to a member of this fixture, so the
    // destructor has to clear it before the member goes.
    CurrencyManagerTest() { UIUtils::setTranslationManager(&translations); }
    ~CurrencyManagerTest() override { UIUtils::setTranslationManager(nullptr); }

    // The price errors reported so far.
    int priceReports() const {
        int n = 0;
        for (const auto& entry : clientLogs.entries) n += entry.errorId == ErrorType::ERROR_COULDNT_GET_PRICE.id();
        return n;
    }
    // The store knows these products, and the book has asked for them.
    void learn(std::vector<InAppProduct> known) {
        // ids grows with each call while the store's products are replaced, so a second call asks
        // again for the earlier ids too. A failed ASSERT in here leaves learn, not the test that
        // called it.
        for (const InAppProduct& p : known) ids.push_back(p.productId);
        store->products = std::move(known);
        ASSERT_TRUE(book.fetchProductPrices(ids, {})->isSuccess());
    }

    FakeTranslationManager translations;
    // store has to stay above book: members are built in this order, and book is built from store.
    std::shared_ptr<FakeInAppPurchaseBridge> store = std::make_shared<FakeInAppPurchaseBridge>();
    CurrencyManager book{store};
    std::vector<std::string> ids;
};

TEST_F(CurrencyManagerTest, WithNothingKnownPricesAreUsDollars) {
    EXPECT_EQ(ICurrencyManager::installed(), &book);
    EXPECT_EQ(book.localCurrency(), "USD");
    EXPECT_EQ(book.currencySymbol(), "$");
    EXPECT_EQ(book.getPriceForDisplay(offer("coins.1", 0.99)), "$0.99");
    EXPECT_DOUBLE_EQ(book.getLocalPrice(offer("coins.1", 0.99)), 0.99);
    // The dollar fallback writes a whole price without decimals, while an amount in a store's
    // style can read $5.00.
    EXPECT_EQ(book.getPriceForDisplay(offer("coins.2", 5)), "$5");
    EXPECT_DOUBLE_EQ(book.getLocalPrice(offer("coins.2", 5)), 5);
    EXPECT_EQ(book.getPriceForDisplay(offer("coins.3", Value())), "?");
    EXPECT_TRUE(std::isnan(book.getLocalPrice(offer("coins.3", Value()))));
    EXPECT_EQ(priceReports(), 0);
    // No product at all: a guess, reported.
    EXPECT_EQ(book.getPriceForDisplay(Value()), "$4.99");
    EXPECT_EQ(priceReports(), 1);
}

TEST_F(CurrencyManagerTest, TheSymbolFollowsTheStoreElseTheTableOfCodesElseIsTheCode) {
    struct Case {
        const char* code;
        const char* storeSymbol;
        const char* symbol;
    };
    // RUB without a store symbol takes the one in the table, SEK is not in the table and shows its
    // code, and a symbol from the store beats both, as kr and ₽ do.
    const Case cases[] = {{"RUB", "", "руб."}, {"SEK", "", "SEK"}, {"EUR", "", "€"}, {"GBP", "", "£"},
                          {"CHF", "", "Fr"},   {"SEK", "kr", "kr"}, {"RUB", "₽", "₽"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.storeSymbol);
        auto own = std::make_shared<FakeInAppPurchaseBridge>();
        CurrencyManager prices(own);
        own->products = {product("p", "12", 12, c.code, c.storeSymbol)};
        prices.fetchProductPrices({"p"}, {});
        EXPECT_EQ(prices.localCurrency(), c.code);
        EXPECT_EQ(prices.currencySymbol(), c.symbol);
    }
}

TEST_F(CurrencyManagerTest, AfterTheStoresCurrencyChangesNoPriceShowsAnotherCurrencysSymbol) {
    // The store first answers in euros, then in a currency it gives no symbol for.
    struct Step {
        const char* code;
        const char* storeSymbol;
        const char* symbol;
    };
    const Step steps[] = {{"EUR", "€", "€"}, {"SEK", "", "SEK"}, {"GBP", "", "£"}, {"NOK", "", "NOK"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.code);
        // The text 12 carries no symbol, so the symbol looked for in the written amount cannot
        // have been copied from it.
        learn({product(std::string("coins.") + step.code, "12", 12, step.code, step.storeSymbol)});
        EXPECT_EQ(book.localCurrency(), step.code);
        EXPECT_EQ(book.currencySymbol(), step.symbol);
        const std::string written = book.formatPriceForDisplay(12);
        EXPECT_NE(written.find(step.symbol), std::string::npos) << written;
        for (const char* other : {"$", "€", "£"})
            if (std::string(other) != step.symbol) { EXPECT_EQ(written.find(other), std::string::npos) << written; }
    }
}

TEST_F(CurrencyManagerTest, TheStoresPricesWinOverTheDollarPriceByProductIdOrStoreId) {
    learn({product("coins.1", "0,99 €", 0.99), product("coins.2", "4,99 €", std::nan("")),
           product("vip.monthly", "5,49 €", 5.49)});
    EXPECT_EQ(book.localCurrency(), "EUR");
    EXPECT_EQ(book.currencySymbol(), "€");
    EXPECT_EQ(book.getPriceForDisplay(offer("coins.1", 1.99)), "0,99 €");
    EXPECT_DOUBLE_EQ(book.getLocalPrice(offer("coins.1", 1.99)), 0.99);
    // Without the store's number, the number in its text.
    EXPECT_DOUBLE_EQ(book.getLocalPrice(offer("coins.2", 5.99)), 4.99);
    // A shop item by its store id, not "$" and its own price.
    auto item = std::make_shared<VonoShopItem>("vono.vip.1month");
    // The store does not know the item's own id, so the match has to come through _storeID; 5.49
    // against 4.99 tells the two prices apart.
    item->changeProperty("_storeID", Value("vip.monthly"));
    item->changeProperty("_price", Value(4.99));
    EXPECT_EQ(book.getPriceForDisplay(Value(item)), "5,49 €");
    EXPECT_DOUBLE_EQ(book.getLocalPrice(Value(item)), 5.49);
    // Unknown to the store: dollars still.
    EXPECT_EQ(book.getPriceForDisplay(offer("coins.9", 9.99)), "$9.99");
}

TEST_F(CurrencyManagerTest, TheNumberOfADisplayTextIsItsFirstDigitsWithUpToTwoDecimals) {
    struct Case {
        const char* text;
        double number;
    };
    // A dot or comma after the first digits starts the decimals, whatever it means in the text:
    // 1.234,56 € reads as 1 and 23, so 1.23. Further decimals are cut, not rounded, so 3.456 gives
    // 3.45.
    const Case cases[] = {{"$4.99", 4.99}, {"4,99 €", 4.99}, {"1.234,56 €", 1.23}, {"R$ 12", 12},
                          {"¥500", 500},   {"7.", 7},        {"CHF 3.456", 3.45}};
    std::vector<InAppProduct> known;
    for (const Case& c : cases) known.push_back(product(c.text, c.text, std::nan("")));
    learn(known);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(book.getLocalPrice(offer(c.text, Value())), c.number);
    }
    known = {product("none", "free", std::nan(""))};
    learn(known);
    // The text has no digit to read, so the offer's price answers, and without one the result is
    // NaN.
    EXPECT_DOUBLE_EQ(book.getLocalPrice(offer("none", 2.5)), 2.5);
    EXPECT_TRUE(std::isnan(book.getLocalPrice(offer("none", Value()))));
}

TEST_F(CurrencyManagerTest, TheRegularPriceOfASaleIsTheFreePackOfTheSameId) {
    // The regular price is looked up with the first sale of the id turned into free and the last
    // one kept: coins.sale.pack.sale becomes coins.free.pack.sale.
    Value sale = offer("coins.sale.pack.sale", 4.99);
    sale.set("basePrice", 9.99);
    EXPECT_EQ(book.getOriginalPriceFromSaleForDisplay(sale), "$9.99");
    learn({product("coins.free.pack.sale", "9,99 €", 9.99)});
    EXPECT_EQ(book.getOriginalPriceFromSaleForDisplay(sale), "9,99 €");
    EXPECT_EQ(priceReports(), 0);
    // Without a base price: twice the price and a cent, reported.
    EXPECT_EQ(book.getOriginalPriceFromSaleForDisplay(offer("other.sale", 4.99)), "$9.99");
    // Twice 5 and a cent is 10.01, as twice 4.99 and a cent was 9.99; each guess adds one report.
    EXPECT_EQ(book.getOriginalPriceFromSaleForDisplay(offer("other.sale", 5)), "$10.01");
    EXPECT_EQ(priceReports(), 2);
}

// Before the store wrote a price with its number, the language's locale writes the currency.
TEST_F(CurrencyManagerTest, AmountsAreWrittenAsTheLanguagesLocaleWritesMoney) {
    EXPECT_EQ(book.formatPriceForDisplay(4.99), "$4.99");
    learn({product("coins.1", "0,99 €", std::nan(""))});
    translations.halvexLocale = "de-DE";
    const std::string german = book.formatPriceForDisplay(4.99);
    EXPECT_EQ(german.rfind("4,99", 0), 0u) << german;
    // The euro sign takes three bytes in UTF-8, so this compares the last character; the space
    // before it is left open.
    EXPECT_EQ(german.substr(german.size() - 3), "€") << german;
    translations.halvexLocale = "en-US";
    EXPECT_EQ(book.formatPriceForDisplay(1234.5), "€1,234.50");
}

// A sum the store has no text for (a bundle's worth, a saving) reads as the store's own prices
// beside it, in every language: "$7.98" by "$11.99", never "7,98 $", "$ 7,98" or "$8".
TEST_F(CurrencyManagerTest, AnAmountIsWrittenAsTheStoreWritesItsPricesInEveryLanguage) {
    struct Case {
        const char* text;
        double value;
        const char* code;
        const char* symbol;
        double amount;
        const char* written;
    };
    // The sample's number tells its separators apart: in ₩13,000 with 13000 the comma groups
    // thousands, so 5000 becomes ₩5,000, while in 11,99 € it starts the decimals. The sample also
    // sets the count of decimals, so 5 becomes $5.00 after $11.99. Thousands are grouped even if
    // the sample has no group, as in $1,234.50. The symbol's place and its space, no-break or
    // plain, are kept.
    const Case cases[] = {
        {"$11.99", 11.99, "USD", "$", 7.98, "$7.98"},
        {"$11.99", 11.99, "USD", "$", 4.99, "$4.99"},
        {"$11.99", 11.99, "USD", "$", 1234.5, "$1,234.50"},
        {"$11.99", 11.99, "USD", "$", 5, "$5.00"},
        {"11,99 €", 11.99, "EUR", "€", 7.98, "7,98 €"},
        {"1.234,50 €", 1234.5, "EUR", "€", 12345.6, "12.345,60 €"},
        {"1\u00A0234,50\u00A0€", 1234.5, "EUR", "€", 4.99, "4,99\u00A0€"},
        {"R$ 12,90", 12.9, "BRL", "R$", 4.5, "R$ 4,50"},
        {"₩13,000", 13000, "KRW", "₩", 5000, "₩5,000"},
        {"CHF 3.00", 3, "CHF", "CHF", 0.5, "CHF 0.50"},
    };
    const char* const locales[] = {"en-US", "fr-FR", "de-DE", "ko-KR", "ru-RU", "pl-PL", "zh-TW", "tr-TR"};
    for (const Case& c : cases) {
        CurrencyManager fresh{store};
        store->products = {product("pack.bundle", c.text, c.value, c.code, c.symbol)};
        ASSERT_TRUE(fresh.fetchProductPrices({"pack.bundle"}, {})->isSuccess());
        for (const char* locale : locales) {
            SCOPED_TRACE(std::string(c.text) + " " + locale);
            translations.halvexLocale = locale;
            EXPECT_EQ(fresh.formatPriceForDisplay(c.amount), c.written);
        }
    }
}

// A store text that does not write its own number teaches nothing: the locale writes the amount.
TEST(CurrencyManagerStoreStyle, OnlyATextThatWritesItsNumberGivesTheWay) {
    EXPECT_EQ(CurrencyManager::writeLike("$4.99", 4.99, 12), "$12.00");
    // The sample has to hold its own number and no other: here the 3 is a second number, $5 is not
    // 4.99, and free has no digits.
    EXPECT_EQ(CurrencyManager::writeLike("3 for $4.99", 4.99, 12), std::nullopt);
    EXPECT_EQ(CurrencyManager::writeLike("$5", 4.99, 12), std::nullopt);
    EXPECT_EQ(CurrencyManager::writeLike("free", 0, 12), std::nullopt);
    // The dot of руб. belongs to the unit and stays; 12 has no decimals, so 15 gets none.
    EXPECT_EQ(CurrencyManager::writeLike("12 руб.", 12, 15), "15 руб.");
}

TEST_F(CurrencyManagerTest, AFailedLookupKeepsEveryFallbackAndFailsWithTheStoresCode) {
    store->answer = FakeInAppPurchaseBridge::Answer::Failure;
    // The product is listed although the lookup fails, so the dollar prices below show that
    // nothing was taken from the failed answer.
    store->products = {product("coins.1", "0,99 €", 0.99)};
    FuturePtr fetch = book.fetchProductPrices({"coins.1"}, {"vip.monthly"});
    ASSERT_TRUE(fetch->isFailure());
    EXPECT_EQ(fetch->result()->getLeft(), Value("STORE_ERROR"));
    ASSERT_EQ(store->lookups.size(), 1u);
    EXPECT_EQ(store->lookups[0].subscriptionIds, std::vector<std::string>{"vip.monthly"});
    EXPECT_EQ(book.localCurrency(), "USD");
    EXPECT_EQ(book.getPriceForDisplay(offer("coins.1", 1.99)), "$1.99");
    EXPECT_DOUBLE_EQ(book.getLocalPrice(offer("coins.1", 1.99)), 1.99);
}

TEST_F(CurrencyManagerTest, OnTheDesktopTheLookupIsRefusedAtOnce) {
    CurrencyManager desktop(std::make_shared<DesktopInAppPurchaseBridge>());
    FuturePtr fetch = desktop.fetchProductPrices({"coins.1"}, {});
    ASSERT_TRUE(fetch->isFailure());
    EXPECT_EQ(fetch->result()->getLeft(), Value(IInAppPurchaseBridge::NOT_SUPPORTED));
    const Value reply = Value::object({{"cashList", Value::list({offer("coins.1", 1.99)})}});
    // The refused lookup does not fail the setup, which completes with the reply it was given.
    FuturePtr setup = desktop.setupCurrency(reply);
    ASSERT_TRUE(setup->isSuccess());
    EXPECT_TRUE(setup->result()->getRight().sameAs(reply));
    EXPECT_EQ(desktop.getPriceForDisplay(offer("coins.1", 1.99)), "$1.99");
}

TEST_F(CurrencyManagerTest, SetupAsksForTheUnknownProductsOfTheOffersAndCompletesWithTheSameObjectEitherWay) {
    learn({product("coins.1", "0,99 €", 0.99)});
    // The lookup stays open until answerPending, which lets the test see setup waiting for it.
    store->answer = FakeInAppPurchaseBridge::Answer::Never;
    store->products.push_back(product("tickets.2", "2,49 €", 2.49));
    // coins.1 is already known and is left out, coins.2 stands twice and is asked for once, and
    // the item of powerupList does not join the lookup at all.
    const Value reply = Value::object(
        {{"cashList", Value::list({offer("coins.1", 0.99), offer("coins.2", 4.99), offer("coins.2", 4.99)})},
         {"liveEventItems", Value::list({offer("tickets.2", 2.99)})},
         {"dailyBonusRevive", offer("revive.1", 0.99)},
         {"powerupList", Value::list({offer("powerups.3", 100)})}});
    FuturePtr setup = book.setupCurrency(reply);
    ASSERT_EQ(store->lookups.size(), 2u);
    EXPECT_EQ(store->lookups[1].productIds, (std::vector<std::string>{"coins.2", "tickets.2", "revive.1"}));
    EXPECT_TRUE(store->lookups[1].subscriptionIds.empty());
    EXPECT_FALSE(setup->isComplete());
    store->answerPending();
    ASSERT_TRUE(setup->isSuccess());
    EXPECT_TRUE(setup->result()->getRight().sameAs(reply));
    EXPECT_EQ(book.getPriceForDisplay(offer("tickets.2", 2.99)), "2,49 €");

    // Nothing unknown: at once, without asking.
    FuturePtr known = book.setupCurrency(Value::object({{"cashList", Value::list({offer("coins.1", 0.99)})}}));
    EXPECT_TRUE(known->isSuccess());
    EXPECT_EQ(store->lookups.size(), 2u);

    // A failed lookup completes it all the same.
    store->answer = FakeInAppPurchaseBridge::Answer::Failure;
    FuturePtr failed = book.setupCurrency(Value::object({{"dailyBonusRevive", Value::list({offer("revive.2", 1)})}}));
    EXPECT_TRUE(failed->isSuccess());
}

}  // namespace
}  // namespace qx::test

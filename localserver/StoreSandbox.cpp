/*
 * Builds the price list afresh on each call, sells from that list and later checks the receipts of
 * what it sold. purchase accepts just the ids that products returns at that moment, stores a
 * transaction with the digest of its receipt and hands the plain receipt to the buyer.
 * checkReceipt hashes the receipt it is given, compares it with the stored digest and writes the
 * player into the same transaction. So a purchase has to come before the check, except for device
 * receipts that the context trusts.
 */
#include "localserver/StoreSandbox.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdio>
#include <set>

#include "localserver/EndpointTable.h"
#include "localserver/Labels.h"
#include "localserver/PlayerReplies.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

constexpr const char* SECTION = "storeSandbox";
constexpr const char* CURRENCY_CODE = "USD";
constexpr const char* CURRENCY_SYMBOL = "$";

// Gives 64 lowercase hex digits. purchase stores this form and checkReceipt compares with it as
// text, so a change here makes the receipts already issued fail.
std::string digestOf(const std::string& receipt) {
    return QCryptographicHash::hash(QByteArray::fromStdString(receipt), QCryptographicHash::Sha256).toHex().toStdString();
}

// The amount in the number format of the language ("10,000" in English, "10.000" in German).
std::string withThousands(long long amount, const std::string& language) {
    return QLocale(QString::fromStdString(language)).toString(static_cast<qlonglong>(amount)).toStdString();
}

std::string priceTextOf(double price) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%.2f", CURRENCY_SYMBOL, price);
    return text;
}

// The products by id, the first one listed under an id kept.
class ProductList {
public:
    // Titles in language, as a store shows them in the device's language.
    explicit ProductList(std::string language) : _language(std::move(language)) {}
    void add(const std::string& productId, const std::string& title, double price, const char* type) {
        // The id is entered last, after the other tests: a product refused for its price leaves
        // its id free for a later one with a finite price.
        if (productId.empty() || !std::isfinite(price) || !_ids.insert(productId).second) return;
        _list.push_back(Json{{"productId", productId},
                             {"title", title},
                             {"price", price},
                             {"priceText", priceTextOf(price)},
                             {"currencyCode", CURRENCY_CODE},
                             {"currencySymbol", CURRENCY_SYMBOL},
                             {"type", type}});
    }
    // A coin or ticket pack of an offer list, titled by its amount ("{amount} coins").
    void addPacks(const Json& packs, const char* title) {
        if (!packs.is_array()) return;
        // value() throws on anything but an object, so is_object() is tested first. An amount of
        // 10000 fills the title's {amount} with "10,000" in English, and a pack without a numeric
        // price is left out.
        for (const Json& pack : packs)
            if (pack.is_object() && pack.value("price", Json()).is_number())
                add(pack.value("productId", ""),
                    Labels::instance().text(title, _language, {{"amount", withThousands(pack.value("amount", 0LL), _language)}}),
                    pack["price"].get<double>(), "consumable");
    }
    // A title of the labels table in the list's language.
    std::string titled(const std::string& english) const { return Labels::instance().text(english, _language); }
    Json take() { return std::move(_list); }

private:
    std::string _language;
    std::set<std::string> _ids;
    Json _list = Json::array();
};

// NAN stands for no offer of that kind: add refuses a price that is not finite, so the
// subscription then drops out of the list. An offer of the kind without a price gives 0.0 instead,
// which is listed as "$0.00".
double monthlyVipPrice(const Json& offers, const char* kind) {
    for (const Json& offer : offers["vip"])
        if (offer.value("kind", "") == kind) return offer.value("price", 0.0);
    return NAN;
}

ApiReply listProducts(EndpointContext& c) { return ApiReply::json(Json{{"products", StoreSandbox::products(c)}}); }

// Sells the product: a new transaction of it with a receipt that only this sandbox can check.
ApiReply purchase(EndpointContext& c) {
    const std::string productId = c.require("productId");
    // Stays null until an id matches, which is how the test after the loop knows an unknown
    // product. Ids in the list are unique, so at most one matches.
    Json product;
    for (const Json& listed : StoreSandbox::products(c))
        if (listed["productId"] == productId) product = listed;
    if (!product.is_object()) EndpointContext::fail("ProductNotFound", "the store sells no product " + productId);
    // operator[] makes a missing "transactions" as null, and the next step turns that into an
    // object before it is searched and filled.
    Json& transactions = c.game.section(SECTION)["transactions"];
    if (!transactions.is_object()) transactions = Json::object();
    std::string transactionId;
    // Draws again while the id is taken, so a new sale never overwrites an earlier transaction.
    do {
        transactionId = "sandbox." + c.random.hex(16);
    } while (transactions.contains(transactionId));
    const std::string receipt = "sandbox-receipt." + c.random.hex(48);
    transactions[transactionId] = Json{{"productId", productId}, {"receiptDigest", digestOf(receipt)},
                                       {"purchased", c.wholeSeconds()}};
    return ApiReply::json(Json{{"transactionId", transactionId}, {"productId", productId}, {"receipt", receipt},
                               {"purchaseDate", c.wholeSeconds()}});
}

}  // namespace

Json StoreSandbox::products(EndpointContext& c) {
    // The store's titles are in the language the device asks for (English when it names none).
    ProductList list(c.request.field("lang").value_or("en"));
    const GameState& state = c.game;
    const Json standard = startingOffers();
    // Each pack and its sale product.
    const auto addPacksAndSaleProducts = [&list](const Json& packs, const char* title) {
        list.addPacks(packs, title);
        list.addPacks(saleProductsOf(packs), title);
    };
    // The standard packs go in before the players' own: where both use an id, the list keeps the
    // standard title and price.
    addPacksAndSaleProducts(standard["cashList"], "{amount} coins");
    addPacksAndSaleProducts(standard["liveEventItems"], "{amount} tickets");
    for (const auto& [player, offers] : state.section("offers").items()) {
        if (!offers.is_object()) continue;
        addPacksAndSaleProducts(offers.value("cashList", Json()), "{amount} coins");
        addPacksAndSaleProducts(offers.value("liveEventItems", Json()), "{amount} tickets");
    }
    for (const auto& [player, pack] : state.section("globalPacks").items())
        if (pack.is_object() && pack.value("price", Json()).is_number())
            list.add(pack.value("productId", ""), list.titled(pack.value("title", "Bundle")), pack["price"].get<double>(), "consumable");
    for (const auto& [player, pack] : state.section("partyPackOffers").items())
        if (pack.is_object() && pack.value("price", Json()).is_number())
            list.add(pack.value("productId", ""), list.titled("Party pack"), pack["price"].get<double>(), "consumable");
    const double trial = monthlyVipPrice(standard, "monthlyTrial");
    const double monthly = monthlyVipPrice(standard, "monthly");
    list.add(QX_LOCALSERVER_VIP_MONTHLY_WITH_TRIAL_ID_IOS, list.titled("One month of VIP, the first free"), trial, "subscription");
    list.add(QX_LOCALSERVER_VIP_MONTHLY_WITHOUT_TRIAL_ID_IOS, list.titled("One month of VIP"), monthly, "subscription");
    list.add(QX_LOCALSERVER_VIP_MONTHLY_WITH_TRIAL_ID_ANDROID, list.titled("One month of VIP, the first free"), trial, "subscription");
    list.add(QX_LOCALSERVER_VIP_MONTHLY_WITHOUT_TRIAL_ID_ANDROID, list.titled("One month of VIP"), monthly, "subscription");
    return list.take();
}

void StoreSandbox::checkReceipt(EndpointContext& c, const std::string& productId, const std::string& transactionId,
                                const std::string& receipt) {
    // Returns before the lookup: such a receipt needs no stored transaction and leaves no credit
    // mark.
    if (c.trustsDeviceStoreReceipts && receipt == "receipt-" + productId) return;
    const GameState& state = c.game;
    // value() gives a copy, enough for the checks; the credit at the end has to be written through
    // c.game.
    const Json issued = state.section(SECTION).value("transactions", Json::object());
    const auto found = issued.find(transactionId);
    // end() is ruled out before found is read. An unknown transaction, another product and a wrong
    // receipt all end in the same error.
    if (found == issued.end() || !found->is_object() || found->value("productId", "") != productId ||
        found->value("receiptDigest", "") != digestOf(receipt))
        EndpointContext::fail("INVALID_RECEIPT", "the receipt is not valid");
    // An empty value means not credited yet. The same player may present the receipt again and
    // passes, so a repeated request is not refused.
    const std::string creditedTo = found->value("creditedTo", "");
    if (!creditedTo.empty() && creditedTo != c.userId)
        EndpointContext::fail("RECEIPT_ALREADY_CREDITED", "the receipt was credited to another player");
    c.game.section(SECTION)["transactions"][transactionId]["creditedTo"] = c.userId;
}

void StoreSandbox::addEndpoints(EndpointTable& table) {
    table.add("store-sandbox/products", Access::Open, listProducts);
    table.add("store-sandbox/purchase", Access::Open, purchase);
}

}  // namespace qx::localserver

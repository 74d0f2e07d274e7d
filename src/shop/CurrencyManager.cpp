/*
 * Keeps the prices the platform store reports and turns them into text and numbers for offers and
 * shop items. setupCurrency() collects the product ids not yet in _localPrices,
 * fetchProductPrices() asks the store, and store() files the answers along with the currency code,
 * the symbol and a sample of how the store writes money. The display methods look there first and
 * otherwise fall back on the product's own price. formatPriceForDisplay() writes other amounts in
 * the manner of the sample through writeLike(), or else by MoneyFormatter.
 */
#include "shop/CurrencyManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "app/GameServiceFactories.h"
#include "core/async/TriggerFuture.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/Value.h"
#include "platform/MoneyFormatter.h"
#include "shop/VonoShopItem.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* GUESSED_PRICE = "$4.99";

// The game object makes the price book at start-up; it is installed while the game keeps it.
const bool currencyManagerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("currencyManager", [](Game&) {
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    GameServiceFactories::Made made;
    made.object = std::make_shared<CurrencyManager>(registry ? registry->inAppPurchase() : nullptr);
    return made;
});

// What the price book reads of a product: an offer object or a shop item.
struct Product {
    std::optional<std::string> productId;
    std::optional<std::string> storeID;
    Value price;
    Value basePrice;
};

std::optional<std::string> textOf(const Value& object, std::string_view key) {
    const Value& value = object.get(key);
    if (value.isNull() || value.isList() || value.isObject() || value.isRef()) return std::nullopt;
    return value.toText();
}

Product productOf(const Value& product) {
    Product out;
    // A shop item fills just storeID and price; a value that is neither an item nor an object
    // gives an empty Product.
    if (auto item = product.as<VonoShopItem>()) {
        if (!item->storeID().empty()) out.storeID = item->storeID();
        out.price = Value(item->price());
        return out;
    }
    if (!product.isObject()) return out;
    out.productId = textOf(product, "productId");
    out.storeID = textOf(product, "storeID");
    out.price = product.get("price");
    out.basePrice = product.get("basePrice");
    return out;
}

// A number in its shortest decimal form (4.99, 5); a text as it is.
std::string priceText(const Value& price) {
    if (!price.isReal()) return price.toText();
    const double number = price.toNumber();
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    return error == std::errc() ? std::string(buffer, end) : price.toText();
}

// The first run of digits with one "." or "," and up to two more digits, as a number.
std::optional<double> firstAmountIn(const std::string& text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto start = std::find_if(text.begin(), text.end(), isDigit);
    if (start == text.end()) return std::nullopt;
    auto end = std::find_if_not(start, text.end(), isDigit);
    std::string matched(start, end);
    if (end != text.end() && (*end == '.' || *end == ',')) {
        // A comma is turned into a point, so "4,99 €" and "$4.99" both give 4.99.
        matched += '.';
        ++end;
        for (int i = 0; i < 2 && end != text.end() && isDigit(*end); ++i, ++end) matched += *end;
    }
    double value = 0;
    if (!parseReal(matched, value)) return std::nullopt;
    return value;
}

// The product ids of an offer or a list of offers that the table does not hold yet.
void collectUnknown(const Value& offers, const std::function<bool(const std::string&)>& known,
                    std::vector<std::string>& ids) {
    const auto add = [&](const Value& offer) {
        const std::optional<std::string> id = textOf(offer, "productId");
        if (!id || id->empty() || known(*id) || std::find(ids.begin(), ids.end(), *id) != ids.end()) return;
        ids.push_back(*id);
    };
    if (const Value::List* list = offers.asList()) {
        for (const Value& offer : *list) add(offer);
    } else if (offers.isObject()) {
        add(offers);
    }
}

}  // namespace

const std::vector<std::pair<std::string, std::string>> CurrencyManager::CURRENCY_SYMBOLS = {
    {"GBP", "£"}, {"USD", "$"}, {"EUR", "€"}, {"AUD", "$"},    {"KRW", "₩"}, {"CNY", "¥"},
    {"BRL", "$"}, {"RUB", "руб."}, {"TWD", "$"}, {"JPY", "¥"}, {"CAD", "$"}, {"CHF", "Fr"},
};

CurrencyManager::CurrencyManager(std::shared_ptr<IInAppPurchaseBridge> store) : _store(std::move(store)) {
    ICurrencyManager::install(this);
}

CurrencyManager::~CurrencyManager() {
    // Clears the installed pointer just when it still points here, so a manager installed later
    // stays in place.
    if (ICurrencyManager::installed() == this) ICurrencyManager::install(nullptr);
}

std::string CurrencyManager::localCurrency() const { return _currencyCode.value_or(DEFAULT_CURRENCY); }

// The store's symbol, or one found earlier, comes first. With no code known the answer is "$"; CHF
// gives "Fr" from the table, and a code outside it, such as PLN, is returned itself and not
// remembered.
std::string CurrencyManager::currencySymbol() {
    if (_currencySymbol) return *_currencySymbol;
    if (!_currencyCode) return "$";
    for (const auto& [code, symbol] : CURRENCY_SYMBOLS)
        if (code == *_currencyCode) {
            _currencySymbol = symbol;
            return symbol;
        }
    // No symbol known for it: its code, never another currency's symbol.
    return *_currencyCode;
}

const CurrencyManager::Entry* CurrencyManager::entryOf(const std::optional<std::string>& productId) const {
    if (!productId) return nullptr;
    const auto it = _localPrices.find(*productId);
    return it == _localPrices.end() ? nullptr : &it->second;
}

double CurrencyManager::getLocalPrice(const Value& product) {
    const Product read = productOf(product);
    // The store's number comes first. Next the number is read out of the display text, which also
    // covers entries found by storeID and the product's own price. The last line is reached when
    // that text has no digit, as with "?", and gives NaN for a missing price.
    if (const Entry* entry = entryOf(read.productId); entry && entry->value) return *entry->value;
    if (const std::optional<double> shown = firstAmountIn(getPriceForDisplay(product))) return *shown;
    return read.price.isNull() ? NaN : read.price.toNumber(NaN);
}

std::string CurrencyManager::getPriceForDisplay(const Value& product) {
    if (product.isNull()) {
        Logger::customError(ErrorType::ERROR_COULDNT_GET_PRICE, "Lying about the price for something in getPriceForDisplay");
        return GUESSED_PRICE;
    }
    const Product read = productOf(product);
    // The store's own text wins, by productId and then by storeID. A product's own price gets a
    // plain dollar sign, so 5 becomes "$5", and a product without a price shows "?".
    if (const Entry* entry = entryOf(read.productId)) return entry->price;
    if (const Entry* entry = entryOf(read.storeID)) return entry->price;
    if (!read.price.isNull()) return "$" + priceText(read.price);
    return "?";
}

std::string CurrencyManager::getOriginalPriceFromSaleForDisplay(const Value& saleProduct) {
    const Product read = productOf(saleProduct);
    double regular = read.basePrice.toNumber(NaN);
    if (read.basePrice.isNull()) {
        Logger::customError(ErrorType::ERROR_COULDNT_GET_PRICE,
                            "Lying about the price for something in getOriginalPriceFromSaleForDisplay");
        // The estimate takes the sale as half price: 4.99 gives 2 * 4.99 + 0.01 = 9.99.
        regular = 2 * read.price.toNumber(NaN) + 0.01;
    }
    Value regularPack = Value::object();
    if (read.productId) {
        std::string id = *read.productId;
        // The regular pack's id is the sale id with its first "sale" replaced, so "gems_sale_1"
        // looks up "gems_free_1". If the store has priced that id, its text is shown in place of
        // the computed number.
        if (const std::size_t at = id.find("sale"); at != std::string::npos) id.replace(at, 4, "free");
        regularPack.set("productId", id);
    }
    char twoDecimals[64];
    const auto [end, error] =
        std::to_chars(twoDecimals, twoDecimals + sizeof twoDecimals, regular, std::chars_format::fixed, 2);
    // Kept as text so that priceText() leaves the two decimals alone; as a number, 5.00 would be
    // shown as 5.
    regularPack.set("price", error == std::errc() ? std::string(twoDecimals, end) : std::string("NaN"));
    return getPriceForDisplay(regularPack);
}

// Writes amount the way sample writes sampleValue, or gives nothing when the sample cannot be
// understood. With "1.234,50 €" for 1234.5, the runs are 1, 234 and 50, the grouping mark is the
// point and the decimal mark the comma, so 99999.5 comes out as "99.999,50 €".
std::optional<std::string> CurrencyManager::writeLike(const std::string& sample, double sampleValue, double amount) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t first = static_cast<std::size_t>(std::find_if(sample.begin(), sample.end(), isDigit) - sample.begin());
    // An empty sample ends here too, which keeps size() - 1 below from wrapping around.
    if (first == sample.size() || !std::isfinite(sampleValue) || !std::isfinite(amount)) return std::nullopt;
    std::size_t last = sample.size() - 1;
    while (!isDigit(sample[last])) --last;
    // The number's runs of digits and the marks between them ("1", ".", "234", ",", "50").
    std::vector<std::string> digits;
    std::vector<std::string> marks;
    for (std::size_t at = first; at <= last;) {
        const std::size_t end = std::min(last + 1, static_cast<std::size_t>(
            std::find_if_not(sample.begin() + static_cast<std::ptrdiff_t>(at), sample.begin() + static_cast<std::ptrdiff_t>(last) + 1, isDigit) - sample.begin()));
        digits.push_back(sample.substr(at, end - at));
        if (end > last) break;
        const std::size_t next = static_cast<std::size_t>(
            std::find_if(sample.begin() + static_cast<std::ptrdiff_t>(end), sample.end(), isDigit) - sample.begin());
        marks.push_back(sample.substr(end, next - end));
        at = next;
    }
    // A last run of one or two digits after a mark is the cents; the other marks group thousands.
    int decimals = 0;
    std::string decimalMark;
    // "¥1,200" ends in a run of three digits, so it has no decimals and its comma stays a grouping
    // mark.
    if (!marks.empty() && digits.back().size() <= 2) {
        decimals = static_cast<int>(digits.back().size());
        decimalMark = marks.back();
        marks.pop_back();
    }
    // A sample below a thousand shows no grouping mark, so one that differs from the decimal mark
    // is chosen: "4,99 €" leads to "1.234,50 €" for 1234.5.
    std::string grouping = marks.empty() ? (decimalMark == "," ? "." : ",") : marks.front();
    // The text must write its own number, or it is no price to learn from ("3 for $4.99").
    std::string whole;
    for (std::size_t i = 0; i + (decimals > 0 ? 1 : 0) < digits.size(); ++i) whole += digits[i];
    double read = 0;
    // "3 for $4.99" reads as 34.99 here, far from 4.99, and is refused. The margin of 0.005 allows
    // for floating-point error.
    if (!parseReal(whole + (decimals > 0 ? "." + digits.back() : std::string()), read) || std::fabs(read - sampleValue) > 0.005)
        return std::nullopt;
    for (const std::string& mark : marks)
        if (mark != grouping) return std::nullopt;

    const double scale = std::pow(10.0, decimals);
    // Rounding happens once, in the smallest unit, so that a carry reaches the whole part: 1.999
    // with two decimals is 200 units and is written 2.00.
    const long long units = std::llround(std::fabs(amount) * scale);
    const long long scaleUnits = std::llround(scale);
    std::string integer = std::to_string(units / scaleUnits);
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(integer.size()) - 3; at > 0; at -= 3)
        integer.insert(static_cast<std::size_t>(at), grouping);
    std::string written = sample.substr(0, first) + (amount < 0 ? "-" : "") + integer;
    if (decimals > 0) {
        std::string cents = std::to_string(units % scaleUnits);
        // The remainder is below scaleUnits, so it has at most as many digits as there are
        // decimals and the padding count cannot go below zero; with two decimals, 5 becomes 05.
        cents.insert(0, static_cast<std::size_t>(decimals) - cents.size(), '0');
        written += decimalMark + cents;
    }
    return written + sample.substr(last + 1);
}

std::string CurrencyManager::formatPriceForDisplay(double price) {
    if (!std::isfinite(price)) return "?";
    // The store's way, when its text shows the currency.
    const std::string& sample = _storeSample ? _storeSample->first : std::string();
    // A sample without the symbol or the code, such as a bare "4.99", would hide the currency, so
    // the formatter takes over then, as it does when writeLike() gives nothing.
    if (_storeSample && (sample.find(currencySymbol()) != std::string::npos || sample.find(localCurrency()) != std::string::npos))
        if (std::optional<std::string> written = writeLike(sample, _storeSample->second, price)) return *written;
    ITranslationManager* translations = UIUtils::translationManager();
    const std::string locale = translations ? translations->getCurrentHalvexLocale() : std::string("en-US");
    return MoneyFormatter(locale).format(price, localCurrency(), currencySymbol());
}

FuturePtr CurrencyManager::setupCurrency(const Value& offers) {
    std::vector<std::string> ids;
    const auto known = [this](const std::string& id) { return _localPrices.count(id) > 0; };
    for (const char* key : PRICED_KEYS) collectUnknown(offers.get(key), known, ids);
    if (ids.empty()) return Future::completed(offers);
    // The lookup's outcome is dropped: the caller gets its offers even after a failure, and
    // unpriced products then show their own price.
    return fetchProductPrices(ids, {})->mapResult([offers](const Either&) { return Either(Right(offers)); });
}

FuturePtr CurrencyManager::fetchProductPrices(const std::vector<std::string>& productIds,
                                              const std::vector<std::string>& subscriptionIds) {
    if (!_store) {
        Logger::info("CurrencyManager", "no platform store: no local prices");
        return Future::failed(Value(IInAppPurchaseBridge::NOT_SUPPORTED));
    }
    auto result = std::make_shared<TriggerFuture>();
    _store->lookupProducts(productIds, subscriptionIds, [this, guard = _lifetime.guard(), result](const InAppProductLookup& lookup) {
        if (lookup.failed()) {
            Logger::info("CurrencyManager", "no local prices: " + *lookup.errorCode + " " + lookup.errorMessage);
            result->fail(Value(*lookup.errorCode));
            return;
        }
        // The answer may come after the manager is gone. The guard is checked before the manager
        // is touched, while the callback itself holds result, so the future completes either way.
        if (!guard.expired()) store(lookup);
        result->complete();
    });
    return result;
}

void CurrencyManager::store(const InAppProductLookup& lookup) {
    for (const InAppProduct& product : lookup.products) {
        if (product.productId.empty() || product.priceText.empty()) continue;
        Entry entry{product.priceText, std::nullopt};
        // Without a finite number the entry keeps just its text, and getLocalPrice() reads the
        // amount from that.
        if (std::isfinite(product.price)) entry.value = product.price;
        _localPrices.insert_or_assign(product.productId, std::move(entry));
        if (!product.currencyCode.empty() && product.currencyCode != _currencyCode) {
            // Another currency: its symbol is the store's, else looked up again, and its way of
            // writing money is learnt again.
            _currencyCode = product.currencyCode;
            // These resets have to come before this product's own sample and symbol are kept
            // below.
            _currencySymbol.reset();
            _storeSample.reset();
        }
        // A sample is kept just when writeLike() gives back the very same text, so one whose
        // format it misreads is not used for other amounts.
        if (std::isfinite(product.price) && writeLike(product.priceText, product.price, product.price) == product.priceText)
            _storeSample.emplace(product.priceText, product.price);
        if (!product.currencySymbol.empty()) _currencySymbol = product.currencySymbol;
    }
}

}  // namespace qx

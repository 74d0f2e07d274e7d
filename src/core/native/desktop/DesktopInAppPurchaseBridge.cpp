/*
 * Plays the part of a store by talking to a sandbox server over HTTP. A purchase looks the product
 * up, asks the player to confirm, posts the sale and hands out the transaction, which stays in the
 * stored unfinished list until finishTransaction removes it. All requests go through post, which
 * answers once and later on the loop, and fetchProducts serves both lookups and purchases. Without
 * a sandbox, lookups and purchases fail at once as not supported. Callbacks check a guard of
 * _life, so they fall silent once the bridge is destroyed.
 */
#include "core/native/desktop/DesktopInAppPurchaseBridge.h"

#include <algorithm>
#include <utility>

#include "core/log/Logger.h"
#include "core/util/CurrentLanguage.h"
#include "core/value/Json.h"
#include "platform/Loop.h"
#include "platform/net/IHttpTransport.h"

namespace qx {

namespace {

constexpr const char* LOG_TAG = "StoreSandbox";

std::optional<InAppProduct> productOf(const Value& entry) {
    const std::string id = entry.get("productId").toText();
    const std::string priceText = entry.get("priceText").toText();
    // An entry needs at least an id and a price text to be sold. The numeric price is optional and
    // keeps the product's default when the entry has no number.
    if (!entry.isObject() || id.empty() || priceText.empty()) return std::nullopt;
    InAppProduct product;
    product.productId = id;
    product.priceText = priceText;
    if (entry.get("price").isNumber()) product.price = entry.get("price").toNumber();
    product.currencyCode = entry.get("currencyCode").toText();
    product.currencySymbol = entry.get("currencySymbol").toText();
    product.title = entry.get("title").toText();
    return product;
}

Value transactionsValue(const std::vector<InAppTransaction>& transactions) {
    Value list = Value::list();
    for (const InAppTransaction& t : transactions)
        list.push(Value::object({{"transactionId", t.transactionId}, {"productId", t.productId}, {"receipt", t.receipt}}));
    return list;
}

// Reads back what transactionsValue wrote, so the three keys must stay the same in both. An entry
// that lacks any of them is dropped, and a stored value that is no list gives no transactions.
std::vector<InAppTransaction> transactionsOf(const Value& stored) {
    std::vector<InAppTransaction> out;
    if (const Value::List* list = stored.asList())
        for (const Value& entry : *list) {
            InAppTransaction t{entry.get("transactionId").toText(), entry.get("productId").toText(),
                               entry.get("receipt").toText()};
            if (!t.transactionId.empty() && !t.productId.empty() && !t.receipt.empty()) out.push_back(std::move(t));
        }
    return out;
}

}  // namespace

DesktopInAppPurchaseBridge::DesktopInAppPurchaseBridge(Sandbox sandbox) : _sandbox(std::move(sandbox)) {
    // Paths are appended directly to the url, so it has to end in a slash: one ending in "shop"
    // gets "shop/".
    if (!_sandbox->url.empty() && _sandbox->url.back() != '/') _sandbox->url += '/';
    // Transactions left unfinished by an earlier run come back here, before any new purchase can
    // rewrite the stored list.
    if (_sandbox->storage) _unfinished = transactionsOf(_sandbox->storage->loadObject(UNFINISHED_KEY));
}

// Expires the guards before the members are destroyed, so a callback that fires during the
// clean-up does not touch them.
DesktopInAppPurchaseBridge::~DesktopInAppPurchaseBridge() { _life.end(); }

void DesktopInAppPurchaseBridge::lookupProducts(const std::vector<std::string>& productIds,
                                                const std::vector<std::string>& subscriptionIds, LookupCallback done) {
    if (!_sandbox) {
        if (done) done(InAppProductLookup::failure(NOT_SUPPORTED, NOT_SUPPORTED_MESSAGE));
        return;
    }
    fetchProducts([productIds, subscriptionIds, done](const InAppProductLookup& all) {
        if (!done) return;
        if (all.failed()) return done(all);
        InAppProductLookup asked;
        const auto wanted = [&](const std::string& id) {
            return std::find(productIds.begin(), productIds.end(), id) != productIds.end() ||
                   std::find(subscriptionIds.begin(), subscriptionIds.end(), id) != subscriptionIds.end();
        };
        // The sandbox lists everything it sells, and the choice is made here. The result keeps the
        // sandbox's order, and an id it does not sell is simply missing rather than an error.
        for (const InAppProduct& product : all.products)
            if (wanted(product.productId)) asked.products.push_back(product);
        done(asked);
    });
}

void DesktopInAppPurchaseBridge::purchaseProduct(const std::string& productId, PurchaseCallback done,
                                                 InAppProductKind /*kind*/) {
    if (!_sandbox) {
        if (done) done(InAppPurchaseOutcome::failure(NOT_SUPPORTED, NOT_SUPPORTED_MESSAGE));
        return;
    }
    if (_confirming) {
        if (done) done(InAppPurchaseOutcome::failure(STORE_ERROR, "another purchase waits for the player"));
        return;
    }
    // Set before the product request, so a second purchase is refused during the lookup as well as
    // the question. It is cleared when the product cannot be had or the player answers; the sale
    // itself runs without it.
    _confirming = true;
    const Guard guard = _life.guard();
    // The product as the sandbox sells it now: its title and price go into the confirmation.
    fetchProducts([this, guard, productId, done](const InAppProductLookup& lookup) {
        if (guard.expired()) return;
        const auto found = std::find_if(lookup.products.begin(), lookup.products.end(),
                                        [&](const InAppProduct& p) { return p.productId == productId; });
        if (lookup.failed() || found == lookup.products.end()) {
            _confirming = false;
            if (!done) return;
            if (lookup.failed()) return done(InAppPurchaseOutcome::failure(STORE_ERROR, lookup.errorMessage));
            return done(InAppPurchaseOutcome::failure(UNKNOWN_PRODUCT, "the store sells no product " + productId));
        }
        confirmAndBuy(*found, done);
    });
}

void DesktopInAppPurchaseBridge::confirmAndBuy(const InAppProduct& product, const PurchaseCallback& done) {
    const Guard guard = _life.guard();
    // Shared by all copies of the answer function, so only the first answer counts. Without it, a
    // dialog that answers twice would buy twice.
    auto answered = std::make_shared<bool>(false);
    auto answer = [this, guard, answered, productId = product.productId, done](bool buyIt) {
        if (guard.expired() || std::exchange(*answered, true)) return;
        // Cleared before the callback runs, so the callback may start another purchase.
        _confirming = false;
        if (!buyIt) {
            Logger::info(LOG_TAG, "purchase of " + productId + " cancelled by the player");
            if (done) done(InAppPurchaseOutcome::failure(CANCELLED, "cancelled by the player"));
            return;
        }
        buy(productId, done);
    };
    // With nobody to ask, the purchase counts as cancelled, so nothing is ever bought without a
    // yes.
    if (!_sandbox->confirm) {
        Logger::warn("Store sandbox: nothing can ask the player to confirm a purchase");
        answer(false);
        return;
    }
    _sandbox->confirm(product, std::move(answer));
}

void DesktopInAppPurchaseBridge::buy(const std::string& productId, const PurchaseCallback& done) {
    const Guard guard = _life.guard();
    post(PURCHASE_PATH, {{"productId", productId}}, [this, guard, productId, done](const std::optional<Value>& reply,
                                                                                  const std::string& error) {
        if (guard.expired()) return;
        InAppTransaction transaction;
        if (reply)
            transaction = {reply->get("transactionId").toText(), reply->get("productId").toText(),
                           reply->get("receipt").toText()};
        // A sale counts only with a transaction id, a receipt and the very product asked for; a
        // reply for another product is a failure.
        if (!reply || transaction.transactionId.empty() || transaction.receipt.empty() ||
            transaction.productId != productId) {
            const std::string why = reply ? "the sandbox's sale has no transaction of " + productId : error;
            Logger::warn("Store sandbox: the purchase of " + productId + " failed: " + why);
            // Here error is the server's own error text when it sent one, so an unknown product
            // keeps its code. A reply without a proper transaction leaves error empty and ends as
            // STORE_ERROR.
            if (done) done(InAppPurchaseOutcome::failure(error == UNKNOWN_PRODUCT ? UNKNOWN_PRODUCT : STORE_ERROR, why));
            return;
        }
        // Recorded and stored before the callback runs, so a paid transaction outlasts a restart,
        // and a callback that calls finishTransaction at once finds it in the list.
        _unfinished.push_back(transaction);
        storeUnfinished();
        if (done) done(InAppPurchaseOutcome::paid(transaction));
    });
}

void DesktopInAppPurchaseBridge::finishTransaction(const std::string& transactionId) {
    const auto before = _unfinished.size();
    std::erase_if(_unfinished, [&](const InAppTransaction& t) { return t.transactionId == transactionId; });
    // An unknown or already finished id changes nothing and causes no write.
    if (_unfinished.size() != before) storeUnfinished();
}

void DesktopInAppPurchaseBridge::storeUnfinished() {
    // A failed write is only logged; the list in memory stays valid for this run.
    if (_sandbox && _sandbox->storage && !_sandbox->storage->storeObject(UNFINISHED_KEY, transactionsValue(_unfinished)))
        Logger::warn("Store sandbox: the unfinished transactions could not be stored");
}

void DesktopInAppPurchaseBridge::fetchProducts(std::function<void(const InAppProductLookup& lookup)> done) {
    const Guard guard = _life.guard();
    // A store titles its products in the device's language, as the app speaks it.
    post(PRODUCTS_PATH, {{"lang", CurrentLanguage::get()}}, [guard, done](const std::optional<Value>& reply, const std::string& error) {
        if (guard.expired()) return;
        const Value::List* list = reply ? reply->get("products").asList() : nullptr;
        if (!list) {
            const std::string why = reply ? "the sandbox listed no products" : error;
            Logger::warn("Store sandbox: no products: " + why);
            if (done) done(InAppProductLookup::failure(STORE_ERROR, why));
            return;
        }
        InAppProductLookup lookup;
        // Unusable entries are skipped one by one, so a lookup can succeed with fewer products
        // than listed, or with none.
        for (const Value& entry : *list)
            if (std::optional<InAppProduct> product = productOf(entry)) lookup.products.push_back(std::move(*product));
        if (done) done(lookup);
    });
}

void DesktopInAppPurchaseBridge::post(const std::string& path, std::vector<std::pair<std::string, std::string>> fields,
                                      ReplyCallback done) {
    HttpRequest request;
    request.url = _sandbox->url + path;
    request.fields = std::move(fields);
    const int id = _nextRequest++;
    // The progress handler gathers the reply piece by piece and the completion handler parses it,
    // so both share this text.
    auto body = std::make_shared<std::string>();
    auto answered = std::make_shared<bool>(false);
    const Guard guard = _life.guard();
    // Answers once, later on the loop, and lets the request go.
    auto finish = [this, guard, id, answered, done](std::optional<Value> reply, std::string error) {
        if (guard.expired() || std::exchange(*answered, true)) return;
        // Erasing the entry lets the request go, which must not happen inside one of its own
        // handlers. The delay also covers a transport that answers during send: the entry is then
        // stored first and erased afterwards.
        Loop::current().callLater(0, [this, id, done, reply = std::move(reply), error = std::move(error)] {
            _requests.erase(id);
            if (done) done(reply, error);
        }, _life);
    };
    HttpHandlers handlers;
    handlers.progress = [body](std::string_view bytes, std::int64_t, std::int64_t) { body->append(bytes); };
    handlers.complete = [body, finish] {
        const Either parsed = Json::parse(*body);
        // Valid JSON is not enough: a reply such as [] is refused too, because the callers read
        // named fields.
        if (parsed.isLeft() || !parsed.getRight().isObject()) return finish(std::nullopt, "the sandbox's reply is no JSON object");
        const Value& reply = parsed.getRight();
        if (reply.has("error")) return finish(std::nullopt, reply.get("error").toText());
        finish(reply, {});
    };
    handlers.ioError = [finish](const HttpIoError&) { finish(std::nullopt, "the sandbox could not be reached"); };
    handlers.securityError = [finish](const std::string& text) { finish(std::nullopt, "the sandbox is not trusted: " + text); };
    // Holds the request until its answer is delivered; the id, unique to each request, is what
    // finish erases it by.
    _requests[id] = IHttpTransport::current().send(request, std::move(handlers));
}

}  // namespace qx

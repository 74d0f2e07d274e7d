#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/native/IInAppPurchaseBridge.h"
#include "core/native/IStorageManager.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/net/HttpConnection.h"

namespace qx {

// The desktop's platform store. A desktop has none: every request is refused at once with
// NOT_SUPPORTED. Given a store sandbox (as stores give development builds), it takes its products
// and prices from the sandbox's address, asks the player to confirm each purchase, and has the
// sandbox issue the paid transaction with its receipt, which the game server checks before it
// credits. Unfinished transactions are kept in local storage across starts, as a store keeps them.
class DesktopInAppPurchaseBridge final : public IInAppPurchaseBridge {
public:
    static constexpr const char* NOT_SUPPORTED_MESSAGE = "In-app purchases are not supported on this platform";
    // The failure of a sandbox that could not be reached or gave no usable answer.
    static constexpr const char* STORE_ERROR = "STORE_ERROR";
    // The failure of a purchase of a product the sandbox does not sell.
    static constexpr const char* UNKNOWN_PRODUCT = "UNKNOWN_PRODUCT";
    // The sandbox's paths under its address.
    static constexpr const char* PRODUCTS_PATH = "store-sandbox/products";
    static constexpr const char* PURCHASE_PATH = "store-sandbox/purchase";
    // The storage key of the unfinished transactions.
    static constexpr const char* UNFINISHED_KEY = "storeSandboxTransactions";

    // Asks the player whether to buy the product (its title and price text); answer runs once,
    // true to buy, false when the player cancelled.
    using ConfirmPurchase = std::function<void(const InAppProduct& product, std::function<void(bool buy)> answer)>;

    struct Sandbox {
        // The sandbox's root address, ending in "/".
        std::string url;
        ConfirmPurchase confirm;
        // Where unfinished transactions are kept; none: for this run only.
        std::shared_ptr<IStorageManager> storage;
    };

    // A desktop without a store.
    DesktopInAppPurchaseBridge() = default;
    // A desktop with the store sandbox at sandbox.url (a final "/" is added when missing).
    explicit DesktopInAppPurchaseBridge(Sandbox sandbox);
    ~DesktopInAppPurchaseBridge() override;

    bool hasSandbox() const { return _sandbox.has_value(); }

    // Without a sandbox, fails at once with NOT_SUPPORTED; else the sandbox's products among
    // the ids, or STORE_ERROR.
    void lookupProducts(const std::vector<std::string>& productIds, const std::vector<std::string>& subscriptionIds,
                        LookupCallback done) override;
    // Without a sandbox, fails at once with NOT_SUPPORTED. Else asks the player to confirm
    // (CANCELLED when not), then buys it from the sandbox: the transaction is unfinished until
    // finishTransaction. UNKNOWN_PRODUCT for a product the sandbox does not sell, STORE_ERROR
    // when the sandbox fails or another purchase is waiting for the player.
    void purchaseProduct(const std::string& productId, PurchaseCallback done,
                         InAppProductKind kind = InAppProductKind::Product) override;
    std::vector<InAppTransaction> unfinishedTransactions() override { return _unfinished; }
    void finishTransaction(const std::string& transactionId) override;

private:
    using ReplyCallback = std::function<void(const std::optional<Value>& reply, const std::string& error)>;
    // Posts the fields to the sandbox's path; done gets the JSON object of the reply, or none and
    // why (the sandbox's error code included).
    void post(const std::string& path, std::vector<std::pair<std::string, std::string>> fields, ReplyCallback done);
    // The sandbox's products as it sells them now.
    void fetchProducts(std::function<void(const InAppProductLookup& lookup)> done);
    void confirmAndBuy(const InAppProduct& product, const PurchaseCallback& done);
    void buy(const std::string& productId, const PurchaseCallback& done);
    void storeUnfinished();

    std::optional<Sandbox> _sandbox;
    std::vector<InAppTransaction> _unfinished;
    std::map<int, HttpConnection> _requests;
    int _nextRequest = 0;
    // A purchase waits for the player's answer.
    bool _confirming = false;
    Lifetime _life;
};

}  // namespace qx

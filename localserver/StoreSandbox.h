#pragma once

#include <string>

#include "localserver/ApiMessage.h"

namespace qx::localserver {

class EndpointContext;
class EndpointTable;

// The store sandbox: a platform store as stores give development builds, for the desktop's store
// stand-in. It lists the products this server sells with their prices ("store-sandbox/products"),
// sells one without payment ("store-sandbox/purchase": a new transaction and its receipt) and
// checks a receipt before the game server credits its transaction. Every transaction it issued is
// kept in the state ("storeSandbox": transactions by id, each with its product, the SHA-256 of its
// receipt, when it was bought and, once credited, the player it was credited to).
class StoreSandbox {
public:
    StoreSandbox() = delete;

    // Every product of the sandbox: the standard coin and ticket packs, those of the players'
    // offers, the players' bundles and party packs, and the monthly VIP subscriptions, each with
    // its title, price and the price's text ("$19.99").
    static Json products(EndpointContext& context);
    // Accepts the receipt of a store transaction for the session's player, or ends the request:
    // "INVALID_RECEIPT" for a receipt this sandbox did not issue for that transaction and product,
    // "RECEIPT_ALREADY_CREDITED" for one already credited to another player. When the context
    // trusts device stores, their receipts ("receipt-" + product id) pass unchecked. An accepted
    // sandbox receipt is marked as credited to the player (kept only if the request succeeds).
    static void checkReceipt(EndpointContext& context, const std::string& productId, const std::string& transactionId,
                             const std::string& receipt);
    // "store-sandbox/products" and "store-sandbox/purchase", open to anyone (the store knows no
    // player).
    static void addEndpoints(EndpointTable& table);
};

}  // namespace qx::localserver

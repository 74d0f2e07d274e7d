#pragma once

#include "core/native/IInAppPurchaseBridge.h"

namespace qx {

// The desktop has no platform store: every request is refused at once.
class DesktopInAppPurchaseBridge final : public IInAppPurchaseBridge {
public:
    static constexpr const char* NOT_SUPPORTED_MESSAGE = "In-app purchases are not supported on this platform";

    // Fails at once with NOT_SUPPORTED.
    void lookupProducts(const std::vector<std::string>&, const std::vector<std::string>&, LookupCallback done) override {
        if (done) done(InAppProductLookup::failure(NOT_SUPPORTED, NOT_SUPPORTED_MESSAGE));
    }
    // Fails at once with NOT_SUPPORTED: nothing is bought.
    void purchaseProduct(const std::string&, PurchaseCallback done,
                         InAppProductKind = InAppProductKind::Product) override {
        if (done) done(InAppPurchaseOutcome::failure(NOT_SUPPORTED, NOT_SUPPORTED_MESSAGE));
    }
};

}  // namespace qx

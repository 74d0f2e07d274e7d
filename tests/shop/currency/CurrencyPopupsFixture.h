/*
 * Prepares a signed-in player with known balances and the global services that the currency popups
 * and headers rely on, and gives tests small helpers to act and to look. The helpers work from
 * outside: they send clicks and key events, read text by its path in the display tree and ask a
 * future how it settled. Much of the setup is static state shared by the whole program, so a new
 * service belongs in the constructor, where each test gets it afresh.
 */
#pragma once

#include <memory>
#include <string>

#include "party/badges/PurchaseCoinsAnimation.h"
#include "party/badges/TicketsHeader.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "shop/ShopFixture.h"
#include "shop/currency/PowerUpsHeader.h"
#include "ui/CashAmountUIManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/PowerUpUIManager.h"
#include "ui/TicketsUIManager.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {

// The currency popups and headers over the real screen manager with the English texts, for a
// signed-in player with 500 coins, 7 power-ups and 4 tickets, and the Android back key.
class CurrencyPopupsFixture : public ShopFixture {
protected:
    // The session must come first, because user() reads the current user from it.
    CurrencyPopupsFixture() {
        startSession();
        user()->setCash(500);
        user()->setPowerups(7);
        user()->setTickets(4);
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        PowerUpsHeader::installPopupHeaderFactories();
        TicketsHeader::installPopupHeaderFactories();
        TextNumberAnimator::installAsCountUp();
        // As the app's start-up installs it (the app links the whole game library).
        CoinsHeader::setCoinAnimationFactory([] { return std::make_shared<PurchaseCoinsAnimation>(); });
        CashAmountUIManager::listenToUser();
        PowerUpUIManager::listenToUser();
        TicketsUIManager::listenToUser();
        // The balances were set before the managers began to listen, so the amounts are handed
        // over directly.
        CashAmountUIManager::setCashAmount(500);
        PowerUpUIManager::setPowerupAmount(7);
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    }

    const UserPtr& user() const { return session->currentUser(); }
    static std::string english(const std::string& key, const Value& values = {}) {
        return TranslationManager::instance().getText(key, values);
    }
    static void tap(const DisplayObjectPtr& target) {
        // A failed assertion returns from this helper only; the test that called it carries on.
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    static void backKey() {
        NativeApplicationBackButtonUtil::onKeyDown(std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, 16777238));
    }
    static std::string textAt(const DisplayObjectPtr& root, const std::string& path) {
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(root);
        auto field = container ? container->getDescendantAs<TextField>(path) : nullptr;
        // The marker tells a field that doesn't exist, or a root that is no container, from one
        // whose text is empty.
        return field ? field->text() : "<none>";
    }
    // The settlement of a future so far: "pending", "success" or "failure".
    static std::string outcome(const FuturePtr& future) {
        if (!future->isComplete()) return "pending";
        // The future may keep the handler after this call returns, so the flag is shared with it
        // instead of living on the stack. The answer relies on onError calling back at once when
        // the future has already failed.
        auto failed = std::make_shared<bool>(false);
        future->onError([failed] { *failed = true; });
        return *failed ? "failure" : "success";
    }
};

}  // namespace qx::test

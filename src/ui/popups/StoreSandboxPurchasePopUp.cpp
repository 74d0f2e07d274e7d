/*
 * Asks the player to confirm a sandbox purchase and passes on a yes or no. confirm puts the popup
 * straight on the stage, the inherited two-button code lays it out and handles the clicks, and the
 * closing override takes it off the stage by itself before the answer runs. Both button callbacks
 * hold a copy of the same answer, and runCloseCallbacks picks one of them, so one closing gives
 * one answer.
 */
#include "ui/popups/StoreSandboxPurchasePopUp.h"

#include <algorithm>
#include <string_view>

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

constexpr const char* TITLE = "STORE_SANDBOX_CONFIRM_TITLE";
constexpr const char* TEXT = "STORE_SANDBOX_CONFIRM_TEXT";
constexpr const char* BUY_BUTTON = "STORE_SANDBOX_BUY_BTN";
constexpr const char* CANCEL_BUTTON = "CANCEL_BTN";

// The top graphic's frame for what the product holds, named by a word of its dotted id
// ("tickets.pack.10", "com.game.powerups.25"); coins when no word names another.
std::string topGraphicOf(const std::string& productId) {
    std::size_t start = 0;
    // The inclusive bound lets an empty last word through; start then passes the size and the loop
    // ends. In "com.game.powerups.25" the words at 0 and 4 match nothing and the one at 9 gives
    // "powerUp".
    while (start <= productId.size()) {
        // After the last dot find returns npos, which min turns into the size.
        const std::size_t end = std::min(productId.find('.', start), productId.size());
        const std::string_view word(productId.data() + start, end - start);
        if (word == "tickets") return "tickets";
        if (word == "powerups") return "powerUp";
        if (word == "vip") return "vip";
        start = end + 1;
    }
    return "coins";
}

std::string translate(const std::string& key, const Value& values = {}) {
    ITranslationManager* translations = UIUtils::translationManager();
    // Without a translation manager the key itself is shown and the values are dropped.
    return translations ? translations->getText(key, values) : key;
}

}  // namespace

void StoreSandboxPurchasePopUp::confirm(const InAppProduct& product, std::function<void(bool buy)> answer) {
    const std::shared_ptr<Stage> stage = UIUtils::stage();
    if (!stage) {
        if (answer) answer(false);
        return;
    }
    stage->addChild(std::make_shared<StoreSandboxPurchasePopUp>(product, std::move(answer)));
}

StoreSandboxPurchasePopUp::StoreSandboxPurchasePopUp(const InAppProduct& product, std::function<void(bool buy)> answer)
    : TwoButtonPopup(translate(TITLE),
                     translate(TEXT, Value::object({{"product", product.title.empty() ? product.productId : product.title},
                                                    {"price", product.priceText}})),
                     translate(BUY_BUTTON), [answer] { if (answer) answer(true); }, translate(CANCEL_BUTTON),
                     [answer] { if (answer) answer(false); }, topGraphicOf(product.productId)) {
    _isCancelButtonDestructive = false;
    // Its lines even: no word alone on the last.
    _textProcessFunction = [](const std::shared_ptr<TextField>& field) { UIUtils::wrapEvenly(*field); };
    // Its own dimming, which takes every tap beside the sheet; the shared one stays the popup's.
    _overlay = _dim;
    // Added here, before addedToStage adds the clip, so the dimming lies below the card.
    drawDim();
    addChild(_dim);
}

void StoreSandboxPurchasePopUp::drawDim() {
    auto& g = _dim->graphics();
    g.clear();
    g.beginFill(DIM_COLOR, DIM_ALPHA);
    g.drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    g.endFill();
}

void StoreSandboxPurchasePopUp::onOrientationChanged() {
    TwoButtonPopup::onOrientationChanged();
    // Set again in case the base's handling changed it, then redrawn to the current stage size.
    _overlay = _dim;
    drawDim();
}

bool StoreSandboxPurchasePopUp::dismissPopup() {
    // On false nothing is removed and no answer runs.
    if (!beginOwnRemoval()) return false;
    removeButtonListeners();
    NativeApplicationBackButtonUtil::unregisterDismissCallback();
    // Alive until its answer has run.
    const auto self = shared_from_this();
    if (auto* container = parent()) container->removeChild(this);
    removed.dispatch();
    runCloseCallbacks();
    return true;
}

}  // namespace qx

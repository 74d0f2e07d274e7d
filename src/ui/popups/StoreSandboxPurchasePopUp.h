#pragma once

#include <functional>
#include <memory>

#include "core/native/IInAppPurchaseBridge.h"
#include "platform/display/Sprite.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx {

// The store sandbox's purchase confirmation, shown as a device store shows its own sheet: on top
// of the stage, over the screen manager's layers, with a dimming of its own. It is none of the
// screen manager's popups, so the popup and the loading overlay it comes over stay as they are.
// It names the product and its price; buy answers true, cancel and the back key answer false.
class StoreSandboxPurchasePopUp final : public TwoButtonPopup {
public:
    static constexpr std::uint32_t DIM_COLOR = 0x000000;
    static constexpr double DIM_ALPHA = 0.5;

    // Shows the confirmation of the product on the stage; answer runs once. Without a stage it
    // answers false at once.
    static void confirm(const InAppProduct& product, std::function<void(bool buy)> answer);

    StoreSandboxPurchasePopUp(const InAppProduct& product, std::function<void(bool buy)> answer);

protected:
    void onOrientationChanged() override;
    // Leaves the stage and answers; the screen manager's popup is not touched.
    bool dismissPopup() override;

private:
    void drawDim();

    std::shared_ptr<Sprite> _dim = std::make_shared<Sprite>();
};

}  // namespace qx

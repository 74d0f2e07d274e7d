#pragma once

#include <functional>
#include <memory>

#include "core/async/TriggerFuture.h"
#include "ui/navigation/IFinishedView.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx {

// Announces a new VIP: the player's picture in the VIP top graphic and the time left on the VIP
// clock. finished completes whenever the popup is removed (button, overlay, back key); the
// button callback runs only for the button, at the tap.
class YouAreVipPopUp : public OneButtonPopup, public IFinishedView {
public:
    static constexpr const char* LINKAGE_NAME = "popups_PopUpYouAreVip";
    static constexpr int PICTURE_SIZE = 200;

    explicit YouAreVipPopUp(std::function<void()> buttonClickCallback = nullptr);

    FuturePtr finished() override { return _finished; }

protected:
    MovieClipPtr getView() override;
    void configurePopup() override;
    void setTextFieldsAndResize() override;
    void onButtonClick() override;

private:
    YouAreVipPopUp(std::function<void()> buttonClickCallback, std::shared_ptr<TriggerFuture> finished);

    std::function<void()> _buttonClickCallback;
    std::shared_ptr<TriggerFuture> _finished;
};

}  // namespace qx

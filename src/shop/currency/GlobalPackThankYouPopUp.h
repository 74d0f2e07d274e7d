#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "ui/navigation/IFinishedView.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx {

// Thanks the player for a bought bundle with what it gave (tickets, coins, power-ups) under the
// "bundleBought" graphic; finished completes once the popup has gone, however it was closed.
class GlobalPackThankYouPopUp : public OneButtonPopup, public IFinishedView {
public:
    // globalPack: the server's bundle object; preExitCallback runs as the popup starts to leave.
    GlobalPackThankYouPopUp(const Value& globalPack, std::function<void()> preExitCallback);

    FuturePtr finished() override { return _finished; }

    // The body text for the bundle.
    static std::string textFor(const Value& globalPack);

private:
    GlobalPackThankYouPopUp(const Value& globalPack, std::function<void()> preExitCallback,
                            std::shared_ptr<TriggerFuture> finished);

    std::shared_ptr<TriggerFuture> _finished;
};

}  // namespace qx

#pragma once

#include <memory>

#include "core/async/TriggerFuture.h"
#include "party/logic/Party.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/IOutcomePopup.h"
#include "ui/popups/MobilePartyPopup.h"

namespace qx {

class IPartyBadgeView;

// Tells the player that tickets or power-ups are short for a limited party (showing its redo
// cost) and offers to go shopping. Its future succeeds after "GO_SHOPPING_BTN" and fails on any
// other close, each settled before the popup is removed.
class PartyRoundsNotEnoughPopup : public MobilePartyPopup, public IOutcomePopup {
public:
    static constexpr const char* LINKAGE_NAME = "PopUpPartyNotEnough";
    static constexpr const char* TRACKING_NAME = "party redo rounds popup";

    explicit PartyRoundsNotEnoughPopup(PartyPtr party);
    ~PartyRoundsNotEnoughPopup() override;

    FuturePtr future() override { return _future; }
    const MovieClipPtr& clip() const { return _clip; }

protected:
    void addedToStage() override;
    bool dismissPopup() override;

private:
    PartyPtr _party;
    std::shared_ptr<TriggerFuture> _future = std::make_shared<TriggerFuture>();
    MovieClipPtr _clip;
    std::unique_ptr<IPartyBadgeView> _badge;
    bool _goShopping = false;
    ScopedConnection _button;
};

}  // namespace qx

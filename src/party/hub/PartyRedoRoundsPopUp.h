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

// Offers to play every round of a limited party again for its redo cost. Its future succeeds
// on "REDO_BTN" (before the popup goes) and fails on any other close.
class PartyRedoRoundsPopUp : public MobilePartyPopup, public IOutcomePopup {
public:
    static constexpr const char* LINKAGE_NAME = "PopUpPartyRedoRounds";
    static constexpr const char* TRACKING_NAME = "party redo rounds popup";

    explicit PartyRedoRoundsPopUp(PartyPtr party);
    ~PartyRedoRoundsPopUp() override;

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
    ScopedConnection _yes;
    ScopedConnection _no;
};

}  // namespace qx

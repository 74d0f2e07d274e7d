#pragma once

#include <memory>

#include "core/async/TriggerFuture.h"
#include "party/logic/Party.h"
#include "platform/Signal.h"
#include "ui/navigation/IOutcomePopup.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx {

// The grand prize of a party, in the server's words, with a link to the prize terms, before the
// player's first round in it. Its future succeeds on the yes button and fails on any other
// close; the link opens the terms and leaves the popup open.
class GrandWinnerPartyPopUp : public TwoButtonPopup, public IOutcomePopup {
public:
    static constexpr const char* LINKAGE_NAME = "PopUpGrandWinnerParty";
    static constexpr const char* TRACKING_NAME = "grand winner party popup";
    static constexpr const char* TOP_GRAPHIC_FRAME = "grandWinnerParty";

    // The party must have grand-winner data.
    explicit GrandWinnerPartyPopUp(PartyPtr party);
    ~GrandWinnerPartyPopUp() override;

    FuturePtr future() override { return _future; }

protected:
    MovieClipPtr getView() override;
    void configurePopup() override;
    void setTextFieldsAndResize() override;
    void addListeners() override;
    bool dismissPopup() override;

private:
    GrandWinnerPartyPopUp(PartyPtr party, std::shared_ptr<TriggerFuture> future);

    PartyPtr _party;
    std::shared_ptr<TriggerFuture> _future;
    ScopedConnection _link;
};

}  // namespace qx

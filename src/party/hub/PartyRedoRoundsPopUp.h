#pragma once

#include "party/hub/PartyRoundsPopup.h"

namespace qx {

// Offers to play every round of a limited party again for its redo cost. Its future succeeds
// on "REDO_BTN" (before the popup goes) and fails on any other close.
class PartyRedoRoundsPopUp : public PartyRoundsPopup {
public:
    static constexpr const char* LINKAGE_NAME = "PopUpPartyRedoRounds";
    static constexpr const char* TRACKING_NAME = "party redo rounds popup";

    explicit PartyRedoRoundsPopUp(PartyPtr party);
    ~PartyRedoRoundsPopUp() override;

protected:
    void addedToStage() override;
    bool dismissPopup() override;

private:
    ScopedConnection _yes;
    ScopedConnection _no;
};

}  // namespace qx

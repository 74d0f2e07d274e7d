#pragma once

#include "party/hub/PartyRoundsPopup.h"

namespace qx {

// Tells the player that tickets or power-ups are short for a limited party (showing its redo
// cost) and offers to go shopping. Its future succeeds after "GO_SHOPPING_BTN" and fails on any
// other close, each settled before the popup is removed.
class PartyRoundsNotEnoughPopup : public PartyRoundsPopup {
public:
    static constexpr const char* LINKAGE_NAME = "PopUpPartyNotEnough";
    static constexpr const char* TRACKING_NAME = "party redo rounds popup";

    explicit PartyRoundsNotEnoughPopup(PartyPtr party);
    ~PartyRoundsNotEnoughPopup() override;

protected:
    void addedToStage() override;
    bool dismissPopup() override;

private:
    bool _goShopping = false;
    ScopedConnection _button;
};

}  // namespace qx

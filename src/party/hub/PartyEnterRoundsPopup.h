#pragma once

#include <functional>

#include "party/hub/PartyRoundsPopup.h"

namespace qx {

// Asks for the one-time entry of a limited party, then tells that the boosts come with it and,
// on request, describes them: three panels shown one after the other. The acceptance is noted
// on "ENTER_BTN" and stands whatever closes the popup later; the future is settled after the
// removal: success once accepted, failure otherwise. No promotion events.
class PartyEnterRoundsPopup : public PartyRoundsPopup {
public:
    static constexpr const char* ENTRY_LINKAGE_NAME = "PopUpPartyNotEnough";
    static constexpr const char* BOOSTS_LINKAGE_NAME = "PopUpPartyRoundsBoosts";
    static constexpr const char* BOOST_INFO_LINKAGE_NAME = "PartyBoostInfoSprite";

    explicit PartyEnterRoundsPopup(PartyPtr party);
    ~PartyEnterRoundsPopup() override;

    // The panel shown (1 to 3) and its view.
    int panel() const { return _panel; }
    bool accepted() const { return _accepted; }

protected:
    void addedToStage() override;
    bool dismissPopup() override;

private:
    void showEntryPanel();
    void showBoostsPanel();
    void showBoostInfoPanel();
    // Slides the panel shown out (upwards) and removes it, then runs next.
    void leavePanel(std::function<void()> next);
    int _panel = 0;
    bool _accepted = false;
    ScopedConnection _first;
    ScopedConnection _second;
};

}  // namespace qx

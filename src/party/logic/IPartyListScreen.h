#pragma once

namespace qx {

// The party list as the party manager reaches it when the screen changes.
class IPartyListScreen {
public:
    virtual ~IPartyListScreen() = default;

    // Gets the list ready for the return transition from the badge screen.
    virtual void showTransitionFromBadgeScreen() = 0;
};

}  // namespace qx

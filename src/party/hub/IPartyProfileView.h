#pragma once

#include <memory>

#include "party/logic/MyPartyData.h"
#include "party/logic/PartyLeague.h"
#include "platform/Signal.h"

namespace qx {

// The party profile header as the party list uses it: the list makes it by the class name
// "PartyProfileView" with its level clip and profile clip, feeds it the player's party data and
// league, listens to taps on the picture and disposes it.
class IPartyProfileView {
public:
    static constexpr const char* CLASS_NAME = "PartyProfileView";

    virtual ~IPartyProfileView() = default;

    // Follows data (none: nothing) and renders it, again on each of its updates.
    virtual void setData(const MyPartyDataPtr& data) = 0;
    // Frames the picture in the league; none hides the profile clip.
    virtual void setPartyLeague(const PartyLeague* league, bool shouldAnimate = false) = 0;
    // A tap on the profile clip.
    virtual Signal<>& onProfilePictureClicked() = 0;
    // Stops following the data and ends the listeners.
    virtual void dispose() = 0;
};

}  // namespace qx

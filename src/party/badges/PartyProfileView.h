#pragma once

#include <memory>

#include "party/badges/LevelXPView.h"
#include "party/badges/PartyBadgeView.h"
#include "party/hub/IPartyProfileView.h"
#include "party/logic/MyPartyData.h"
#include "party/logic/PartyLeague.h"
#include "platform/Lifetime.h"
#include "platform/Object.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace qx {

// The party profile header: the player's picture framed in the league's colours (the profile
// clip's frames "bronze" ... "diamond", and "turnToSilver" ... "turnToDiamond" that animate
// into them), the displayed badge on "ribbonBadge", the "newTag" and "upgradeIcon" indicators,
// and a level meter in its header form on the level clip. It follows one party data object.
// Made by name as "PartyProfileView" with the level clip and the profile clip.
class PartyProfileView : public Object, public IPartyProfileView {
public:
    PartyProfileView(std::shared_ptr<MovieClip> levelClip, std::shared_ptr<MovieClip> profileClip,
                     std::shared_ptr<TextField> levelText = nullptr);
    ~PartyProfileView() override;
    PartyProfileView(const PartyProfileView&) = delete;
    PartyProfileView& operator=(const PartyProfileView&) = delete;

    // Follows data (none: nothing) and renders it, again on each of its updates.
    void setData(const MyPartyDataPtr& data) override;
    // Frames the picture in the league; none hides the profile clip. Bronze never animates.
    void setPartyLeague(const PartyLeague* league, bool shouldAnimate = false) override;
    // The badge on the ribbon; none empties it.
    void setDisplayBadge(const PartyBadgePtr& badge);
    // "new" wins over "upgradable"; each pulses while shown.
    void setBadgeIndicators(bool isNew, bool isUpgradable);
    // Stops following the data and ends the listeners; the meter is left to its owner.
    void dispose() override;

    // A tap on the profile clip.
    Signal<>& onProfilePictureClicked() override { return _onProfilePictureClicked; }
    const std::shared_ptr<LevelXPView>& levelXPView() const { return _levelXPView; }
    PartyBadgeView& ribbonBadge() { return *_ribbonBadge; }
    const std::shared_ptr<MovieClip>& profileClip() const { return _profileClip; }
    const std::shared_ptr<MovieClip>& picture() const { return _picture; }

private:
    void render();
    void setupPictureHitState();

    std::shared_ptr<MovieClip> _profileClip;
    std::shared_ptr<LevelXPView> _levelXPView;
    std::unique_ptr<PartyBadgeView> _ribbonBadge;
    std::shared_ptr<MovieClip> _picture;
    DisplayObjectPtr _newTag;
    DisplayObjectPtr _upgradeIcon;
    MyPartyDataPtr _data;
    bool _hitStateSet = false;
    Signal<> _onProfilePictureClicked;
    // The tap and display listeners.
    Lifetime _listeners;
    // The followed data's updates.
    Lifetime _following;
};

}  // namespace qx

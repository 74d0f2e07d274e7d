#pragma once

#include <memory>
#include <string>

#include "party/logic/PartyTimeWatcher.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Point.h"
#include "ui/IPartyBadgeView.h"

namespace qx {

class TextField;

// The row of a live or ended party in the party list, over a row clip that the list creates and
// places: name, badge, duration, time left (every second), rank, the rounds strip of a
// limited-rounds party, the requirement label of its layout ("normalParty", "proParty",
// "vipParty"), the new-party marker and the reminder bell. Dispatches "click" for a tap on the
// row and NOTIF_CLICKED for a tap on the bell.
class PartyListItemView : public PartyTimeWatcher {
public:
    static constexpr const char* NOTIF_CLICKED = "PartyListItemView.NOTIF_CLICKED";
    static constexpr const char* CLICK = "click";
    // The opacity of an ended party's row.
    static constexpr double ENDED_ALPHA = 0.4;

    explicit PartyListItemView(MovieClipPtr clip);
    ~PartyListItemView() override;
    PartyListItemView(const PartyListItemView&) = delete;
    PartyListItemView& operator=(const PartyListItemView&) = delete;

    // The row clip.
    virtual const MovieClipPtr& sprite() const { return _clip; }
    // With a limited-rounds party, the whole clip's height; otherwise the bottom of "background".
    virtual double effectiveHeight() const;
    // Redraws the rounds strip of a limited-rounds party.
    virtual void updateRoundsStrip();
    // Binds a party and redraws the row once it is known whether party notifications are
    // possible; null destroys the row's binding.
    void setParty(const std::shared_ptr<Party>& party) override;
    // The bell on (frame 1) or off (frame 2).
    virtual void setNotify(bool on);
    // Ends the listeners, stops the clock and drops the party.
    void destroy() override;

    // The badge views of the current layout (tests).
    IPartyBadgeView* badgeView() const { return _badgeView.get(); }
    const std::shared_ptr<DisplayObjectContainer>& badgeHolder() const { return _badgeHolder; }

protected:
    // Fills "background" with the party colour.
    virtual void updateBG();
    // Redraws the time part of the row.
    void onUpdateTime() override;
    // Draws everything for the bound party (after the notification answer).
    virtual void draw(bool canNotify);

    template <class T = DisplayObject>
    std::shared_ptr<T> child(std::string_view path) const {
        return _clip ? _clip->getDescendantAs<T>(path) : nullptr;
    }

    MovieClipPtr _clip;
    double _backgroundWidth = 0;
    double _backgroundHeight = 0;
    // Where the art puts the player's rank: beside the name.
    Point _rankPlace;

private:
    void onBellTap(Event& event);
    void onRowTap(Event& event);
    void moveBadgeView(const std::shared_ptr<DisplayObjectContainer>& target);
    void moveRequiredBadgeView(const std::shared_ptr<DisplayObjectContainer>& target);

    std::unique_ptr<IPartyBadgeView> _badgeView;
    std::shared_ptr<DisplayObjectContainer> _badgeHolder;
    std::unique_ptr<IPartyBadgeView> _requiredBadgeView;
    std::shared_ptr<DisplayObjectContainer> _requiredBadgeHolder;
    ScopedConnection _bellTap;
    ScopedConnection _bellPress;
    // The row's press, release, roll-out and tap; replaced at each binding.
    Lifetime _rowTaps;
    // Ends the pending notification answers.
    Lifetime _answers;
};

}  // namespace qx

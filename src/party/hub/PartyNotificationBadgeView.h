#pragma once

#include <cstdint>
#include <memory>

#include "party/badges/PartyBadge.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/Matrix.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"

namespace qx {

class IPartyBadgeView;

// One party type on the filters screen, over a `PartyFilterPanel` clip: the badge, its name,
// the display toggle (a tap on the panel) and the reminder bell.
class PartyNotificationBadgeView {
public:
    static constexpr std::uint32_t UNSELECTED_BG_COLOR = 0xDDDDDD;
    static constexpr std::uint32_t UNSELECTED_TEXT_COLOR = 0x8B878C;
    static constexpr std::uint32_t SELECTED_TEXT_COLOR = 0xFFFFFF;
    static constexpr double SPIN_TIME = 0.5;
    static constexpr double BELL_PRESSED_ALPHA = 0.6;

    explicit PartyNotificationBadgeView(MovieClipPtr panel);
    ~PartyNotificationBadgeView();
    PartyNotificationBadgeView(const PartyNotificationBadgeView&) = delete;
    PartyNotificationBadgeView& operator=(const PartyNotificationBadgeView&) = delete;

    // Shows the type (or nothing for none).
    void setBadge(const PartyBadgePtr& badge);
    bool notifySelected() const { return _notifySelected; }
    void setNotifySelected(bool selected);
    bool displaySelected() const { return _displaySelected; }
    void setDisplaySelected(bool selected);
    // Hides the bell and makes it ignore touches (builds without push notifications).
    void hideNotificationToggle();

    const PartyBadgePtr& badge() const { return _badge; }
    const MovieClipPtr& sprite() const { return _panel; }

    // The bell of a displayed type was tapped.
    Signal<PartyNotificationBadgeView&> notifyToggled;
    // The panel was tapped outside the bell.
    Signal<PartyNotificationBadgeView&> clicked;

private:
    void applyUnpressedLook();
    void onPanelPressed();
    void decorate(const std::function<void(const DisplayObjectPtr&)>& apply) const;

    MovieClipPtr _panel;
    MovieClipPtr _bell;
    DisplayObjectPtr _colorBadge;
    std::unique_ptr<IPartyBadgeView> _badgeView;
    PartyBadgePtr _badge;
    bool _notifySelected = false;
    bool _displaySelected = false;
    bool _fromTap = false;
    std::uint32_t _selectedTint = UNSELECTED_BG_COLOR;
    Matrix _badgeTransform;
    Tween _spin;
    // Listeners of the shown type; replaced by setBadge.
    Lifetime _badgeListeners;
    Lifetime _life;
};

}  // namespace qx

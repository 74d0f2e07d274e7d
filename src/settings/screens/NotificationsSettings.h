#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/display/Sprite.h"
#include "settings/screens/SettingsValue.h"
#include "settings/screens/SliderView.h"
#include "tracking/IPageTracking.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class MoreHeader;
class MovieClip;
class ScrollController;
class Shape;
class UserSettings;

// Which notification categories the app may send: one switch per category, whether the device
// lets the app's notifications through at all (with the way to its settings when it does not),
// a banner that asks to switch them on, and the way to the party notification types. The
// switches are saved when the player leaves.
class NotificationsSettings final : public Sprite, public ITransitionScreen, public IPageTracking {
public:
    static constexpr const char* PAGE_NAME = "notifications settings";
    static constexpr const char* TITLE_KEY = "NOTIFICATIONS_TITLE";
    static constexpr const char* BODY_LINKAGE = "NotificationSettingsMC";
    static constexpr const char* BANNER_LINKAGE = "TurnOnNotificationBanner";
    // Body frames.
    static constexpr int FRAME_NOTIFICATIONS_OFF = 1;
    static constexpr int FRAME_NOTIFICATIONS_ON = 2;
    // Banner frames.
    static constexpr int BANNER_DEVICE_OFF = 1;
    static constexpr int BANNER_ALL_OFF = 2;
    // Milliseconds before a switch the device refused falls back off.
    static constexpr int FALL_BACK_DELAY = 250;

    // One category's row: its name, the children of the body and its texts.
    struct Category {
        const char* name;
        const char* toggle;
        const char* title;
        const char* titleKey;
        const char* subtitle;
        const char* subtitleKey;
        bool (*enabledIn)(const UserSettings&);
    };
    // The six rows in screen order.
    static const std::array<Category, 6>& categories();
    // The categories whose switches are off, for saving, in that order.
    static const std::array<const char*, 6>& DISABLED_ORDER();

    NotificationsSettings();
    ~NotificationsSettings() override;

    std::string getTrackingName() const override { return PAGE_NAME; }
    void prepareForTransitionIn() override {}
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override;

    // Saves the switches when the device lets notifications through, then goes back (the back
    // button and the back key).
    void leave();
    // Asks the device again and rebuilds the switches; fromForeground on the app's return.
    void refresh(bool fromForeground = false);

    const std::shared_ptr<MoreHeader>& header() const { return _header; }
    const std::shared_ptr<Sprite>& container() const { return _container; }
    const std::shared_ptr<MovieClip>& body() const { return _body; }
    const std::shared_ptr<MovieClip>& banner() const { return _banner; }
    const std::shared_ptr<ScrollController>& scrollController() const { return _scroll; }
    SliderView* slider(const std::string& category) const;
    // The switch's value on the screen; false for an unknown category.
    bool valueOf(const std::string& category) const;
    // The categories whose switches are off, in saving order.
    std::vector<std::string> disabledCategories() const;
    // The category whose switch the device refused, until the next return to the foreground.
    const std::optional<std::string>& pendingCategory() const { return _pending; }

private:
    void build();
    // Orientation changes and the back key.
    void listenWhileShown();
    void makeHeader();
    void placeForTablet();
    void setUpScrolling();
    void removeScrolling();
    void applyRefresh(bool allowed, bool fromForeground, bool badgeFlag);
    void buildToggles(bool allowed);
    void writeTexts();
    void layOut(bool allowed, bool badgeFlag);
    void onToggle(SettingsValue& value);
    void fallBack(const std::string& category);
    // Saves as back does and then calls done; at once, saving nothing, while the device keeps
    // notifications off.
    void save(std::function<void()> done);
    void onPartySubtitle();
    void onOrientationChange();
    void stopListening();

    std::shared_ptr<MoreHeader> _header;
    std::shared_ptr<Sprite> _container;
    std::shared_ptr<MovieClip> _body;
    std::shared_ptr<MovieClip> _banner;
    std::shared_ptr<ScrollController> _scroll;
    std::shared_ptr<Shape> _safeAreaStrip;
    std::shared_ptr<DisplayObject> _wiredTurnOnButton;
    std::vector<SettingsValuePtr> _values;
    std::vector<std::unique_ptr<SliderView>> _sliders;
    std::optional<std::string> _pending;
    bool _built = false;
    NativeApplicationBackButtonUtil::Callback _backKey;
    Lifetime _life;
    Lifetime _headerLife;
    // Orientation, activation and the party subtitle, while the screen is shown.
    Lifetime _shownLife;
};

}  // namespace qx

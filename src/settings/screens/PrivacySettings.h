#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/display/Sprite.h"
#include "settings/screens/SettingsValue.h"
#include "tracking/IPageTracking.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class AdvancedSettingsData;
class MovieClip;
class SettingsViewBuilder;
class Shape;

// The player's privacy switches: chat with strangers, the location and the online status
// shown to others and, on a device in the EU, keeping the personal data at all; below them the
// way to the blocked players. The switches change only the screen's values until back hands
// them to the settings controller; the data switch acts at once.
class PrivacySettings final : public Sprite, public ITransitionScreen, public IPageTracking {
public:
    static constexpr const char* PAGE_NAME = "privacy settings";
    static constexpr const char* TITLE_KEY = "PRIVACY_TITLE";
    // Row kinds.
    static constexpr const char* CHAT_WITH_STRANGER = "CHAT";
    static constexpr const char* USER_LOCATION = "LOCATION";
    static constexpr const char* USER_ONLINE = "ONLINE";
    static constexpr const char* PERSONAL_DATA = "DATA";
    // The clip of the blocked-players button.
    static constexpr const char* BLOCKED_BUTTON_LINKAGE = "BlockedUserButton";
    // The width the count of blocked players keeps at the right of its box.
    static constexpr double COUNT_ROOM = 70;
    // Milliseconds before the data switch shows on again.
    static constexpr int PERSONAL_DATA_RESET_DELAY = 400;

    // The starting values (a Value holding an AdvancedSettingsData) and the future of the first
    // page of blocked players.
    PrivacySettings(const Value& advancedSettingsData, FuturePtr blockedFuture);
    ~PrivacySettings() override;

    std::string getTrackingName() const override { return PAGE_NAME; }
    void prepareForTransitionIn() override {}
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override;

    // Hands the switches the player changed to the controller, forgets the blocked players and
    // plays the click (the back button and the back key).
    void leave();

    const std::shared_ptr<SettingsViewBuilder>& list() const { return _list; }
    const std::shared_ptr<MovieClip>& blockedButton() const { return _blockedButton; }
    // The kinds of the rows shown, in order.
    std::vector<std::string> kinds() const;
    // The switch's current value on the screen; a row not shown keeps its starting value.
    bool valueOf(const std::string& kind) const;

private:
    void onListOnStage();
    void setUpBlockedButton();
    void onToggle(const SettingsValue& value);
    void switchPersonalDataBackOn();
    // Whether the row's switch differs from its starting value.
    bool changed(const std::string& kind) const;

    std::shared_ptr<AdvancedSettingsData> _data;
    FuturePtr _blockedFuture;
    // The four values in row order, and those shown.
    std::vector<SettingsValuePtr> _allValues;
    std::vector<SettingsValuePtr> _values;
    // The starting value of each of the four, in row order.
    std::vector<bool> _startValues;
    std::shared_ptr<SettingsViewBuilder> _list;
    std::shared_ptr<MovieClip> _blockedButton;
    std::shared_ptr<Shape> _safeAreaStrip;
    Lifetime _life;
};

}  // namespace qx

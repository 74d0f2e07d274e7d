#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/BasicScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class ProfileDetailsOnline;
class PvPStatus;

// The options of one conversation: the opponent's row with the online state, the switch of the
// conversation's new-message notifications, and rows to erase the conversation, block and
// report the opponent. It only shows and reports the player's choices as ChatOptionsEvents; a
// notification choice whose request fails is undone on the switch.
class ChatOptionsScreen final : public BasicScreen, public ITransitionScreen {
public:
    static constexpr const char* PROFILE_ROW = "chat_ChatOptionsProfileRow";
    static constexpr const char* NOTIFICATIONS_LABEL = "chat_ChatOptionsNotificationsLabel";
    static constexpr const char* SWITCH = "chat_ChatOptionsSwitch";
    static constexpr const char* DIVIDER = "chat_ChatOptionsDivider";
    static constexpr const char* TEXT_ARROW_ROW = "chat_ChatOptionsTextArrowRow";
    static constexpr double SWITCH_FPS = 60;
    static constexpr std::uint32_t OFFLINE_TEXT_COLOR = 0x242527;

    ChatOptionsScreen(std::shared_ptr<PvPStatus> pvpStatus, Value additionalContext);
    ~ChatOptionsScreen() override;

    void destroy() override;
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    const std::shared_ptr<PvPStatus>& pvpStatus() const { return _pvpStatus; }
    bool chatNotificationsEnabled() const { return _chatNotificationsEnabled; }
    const MovieClipPtr& profileButton() const { return _profileBtn; }
    const MovieClipPtr& notificationsSwitch() const { return _switch; }
    // The erase, block and report rows, in that order; empty until the online details came.
    const std::vector<MovieClipPtr>& actionRows() const { return _rows; }
    bool hasOnlineDetails() const { return _details != nullptr; }

    // A tap on the switch (its click listener calls it too).
    void tapSwitch();

protected:
    void onAddedToStage(Event& event) override;
    void onBack(Event& event) override;

private:
    void build();
    void tearDown();
    void loadPicture();
    void onDetails(const std::shared_ptr<ProfileDetailsOnline>& details);
    void applyDetails();
    void moveSwitchTo(bool on, bool animated);
    void dispatchOption(const char* type);
    void onOrientationChanged();

    std::shared_ptr<PvPStatus> _pvpStatus;
    Value _additionalContext;
    std::shared_ptr<ProfileDetailsOnline> _details;
    MovieClipPtr _profileBtn;
    MovieClipPtr _label;
    MovieClipPtr _switch;
    MovieClipPtr _divider;
    std::vector<MovieClipPtr> _rows;
    bool _chatNotificationsEnabled = false;
    bool _fetching = false;
    int _switchTaps = 0;
    ScopedConnection _orientationListener;
    Lifetime _buildLife;
    Lifetime _life;
};

}  // namespace qx

#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class DisplayObjectContainer;
class INativeText;
class MoreHeader;
class MovieClip;
class ScrollController;
class Shape;
class User;

// The player's account: the username, the VIP status, the e-mail addresses in one of four
// states, the password entry, the Facebook connection and the account deletion, scrolling
// below the header. Without a verified address a native input takes the address to validate.
class AccountSettingsScreen final : public Sprite, public ITransitionScreen, public IPageTracking, public IDestroyable {
public:
    static constexpr const char* PAGE_NAME = "account settings";
    static constexpr const char* VIEW_LINKAGE = "AccountSettingsView";
    static constexpr const char* TITLE_KEY = "ACCOUNT_SETTINGS";
    static constexpr const char* ACCOUNT_SETTINGS_EMAIL_EDITABLE = "ACCOUNT_SETTINGS_EMAIL_EDITABLE";
    // The view's frames, one per e-mail state.
    static constexpr const char* FRAME_EMAIL_NOT_VALIDATED = "emailNotValidated";
    static constexpr const char* FRAME_NEW_EMAIL_VALIDATED = "newEmailValidated";
    static constexpr const char* FRAME_NEW_EMAIL_NOT_VALIDATED = "newEmailNotValidated";
    static constexpr const char* FRAME_EMAIL_VALIDATED = "emailValidated";
    // The characters the e-mail input refuses where the device needs the restriction.
    static constexpr const char* EMAIL_RESTRICTION = "^ \r\n,";
    static constexpr const char* SWAP_WITH_ONE_ADDRESS_ERROR = "Tried to change primary email with only one validated";

    // The user: a Value holding the session's User (or null).
    explicit AccountSettingsScreen(const Value& user);
    ~AccountSettingsScreen() override;

    std::string getTrackingName() const override { return PAGE_NAME; }
    void prepareForTransitionIn() override {}
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override;
    void destroy() override {}

    // The click, the e-mail input disposed, and the previous screen (the header's back button
    // and the back key).
    void back();
    // Runs the e-mail state table again: the frame and its content.
    void updateEmailState();

    const std::shared_ptr<MovieClip>& view() const { return _view; }
    const std::shared_ptr<MoreHeader>& header() const { return _header; }
    const std::shared_ptr<ScrollController>& scrollController() const { return _scroll; }
    // The e-mail input; null when there is none.
    std::shared_ptr<INativeText> emailInput() const;

private:
    void build();
    void onArrival();
    void onRemoved();
    void layout(double scale);
    void placeDeleteButton();
    void writeTitle();
    void fillContent();
    void fillUsername(bool tappable);
    void fillFacebook();
    void fillPasswordEntry();
    void fillEmailNotValidated();
    void fillTwoAddresses();
    void fillPendingReplacement();
    void fillOneAddress();
    void wire(const std::string& path, void (AccountSettingsScreen::*action)());
    void createEmailInput();
    void disposeEmailInput();
    void updateSendButton();
    void followScrolling();
    void setUpScrolling();
    void removeScrolling();
    void unregisterVipLine();
    void listenWhileUnverified();

    void onSend();
    void onPrimaryEmail();
    void onSwapConfirmed();
    void onChangeUsername();
    void onChangeEmail();
    void onValidateEmail();
    void onChangePassword();
    void onConnectFacebook();
    void onDelete();

    bool hasFacebookLogin() const;

    std::shared_ptr<User> _user;
    std::shared_ptr<MoreHeader> _header;
    std::shared_ptr<MovieClip> _view;
    std::shared_ptr<Sprite> _content;
    std::shared_ptr<ScrollController> _scroll;
    std::shared_ptr<DisplayObjectContainer> _vipLine;
    std::shared_ptr<Shape> _safeAreaStrip;
    std::weak_ptr<INativeText> _input;
    NativeApplicationBackButtonUtil::Callback _backKey;
    double _scale = 1;
    double _backButtonX = 0;
    bool _built = false;
    bool _inputShown = false;
    bool _scrollTouched = false;
    bool _frozenForScrolling = false;
    // The unverified state's listeners: profile updates (until the transition out) and the
    // returns to the foreground (while on the display).
    bool _hearingProfile = false;
    bool _hearingForeground = false;
    bool _leaving = false;
    // Ends with the screen.
    Lifetime _life;
    // Ends when the screen leaves the display.
    Lifetime _stageLife;
    // Ends at every new filling of the e-mail state (its taps).
    Lifetime _emailLife;
    // Ends when the profile updates stop being heard (transition out, removal).
    Lifetime _profileLife;
};

}  // namespace qx

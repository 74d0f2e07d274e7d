#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "welcome/CredentialField.h"
#include "welcome/SimpleWelcomeBaseScreen.h"

namespace qx {

class Event;
class ISharedCredentialsTextInput;

// The signed-out entry: sign in with an address (the server says whether an account uses it:
// password screen, else sign-up screen) or with Facebook, after the device's privacy consent
// where its location asks for one; the terms and privacy links; the first-edition notice once
// per run.
class WelcomeScreen final : public SimpleWelcomeBaseScreen {
public:
    static constexpr const char* PAGE_NAME = "welcome";
    static constexpr const char* LINKAGE_NAME = "SimpleWelcomeScreen";
    static constexpr const char* AUTH_SIGNUP_EMAIL_TEXTFIELD = "AuthSignupEmailTextfield";
    // What an empty field is checked as: it fails the format check.
    static constexpr const char* EMPTY_ADDRESS = "Email Address";

    WelcomeScreen();
    ~WelcomeScreen() override;
    void prepareForTransitionOut() override;
    std::string getTrackingName() const override { return PAGE_NAME; }

    const std::shared_ptr<MovieClip>& view() const { return _screen; }
    CredentialField* emailField() const { return _field.get(); }
    // iOS: the hidden password input above the screen's top edge that the autofill fills.
    const std::shared_ptr<ISharedCredentialsTextInput>& hiddenPasswordInput() const { return _hiddenPassword; }
    int autoFillCounter() const { return _autoFillCounter; }
    // The character ranges of the two link labels in the shown text, both ends included.
    std::pair<int, int> termsRange() const { return _termsRange; }
    std::pair<int, int> privacyRange() const { return _privacyRange; }
    // The link under a character index of the disclaimer text: opens its page.
    void openLinkAt(int charIndex);

    void _onClickEmailLoginButton(bool privacyCheckedAlready = false);
    void _onClickFacebookLoginButton();
    static bool needsPrivacyCheck();

protected:
    void initialize() override;
    void localize() override;
    void setupClickHandlers() override;

private:
    void build();
    // A running promotion's picture in place of the background's characters.
    void showPromotionArt();
    static constexpr const char* PROMOTION_ART_NAME = "promotionArt";
    static constexpr double PROMOTION_ART_HEIGHT = 500;
    static constexpr double PROMOTION_ART_FADE_S = 0.5;
    void addTermsAndPrivacyLinks();
    void onDisclaimerTapped(Event& event);
    void onCheckEmailResult(const std::string& email, bool success, const Value& result);
    // A transport failure of the address check: the no-connection popup offline, else the
    // server-error popup.
    void showTransportFailure();
    void continueLogin(const std::string& email, bool existingUser, bool isQx2User = true);
    void checkPrivacyWithPopups(std::function<void()> then);
    void onFacebookLoginError(const Value& error);
    void setEmailButtonEnabled(bool enabled);
    void onOrientationChanged();
    void createNativeInput();
    void createIOSInputs();
    void onKeyboardShownForAutoFill();
    void loginWithAutoFilledPassword(const std::string& email, const std::string& password, bool isQx2User);
    // iOS: the e-mail input shown again now, or once the open popup is removed.
    void showEmailInputAgain();
    void showEmailInputAfterPopup();
    void cleanUp();

    std::shared_ptr<MovieClip> _screen;
    std::unique_ptr<CredentialField> _field;
    std::shared_ptr<ISharedCredentialsTextInput> _hiddenPassword;
    std::pair<int, int> _termsRange{-1, -2};
    std::pair<int, int> _privacyRange{-1, -2};
    int _autoFillCounter = 0;
    ScopedConnection _orientation;
    ScopedConnection _popupRemoved;
};

}  // namespace qx

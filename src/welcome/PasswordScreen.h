#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "welcome/CredentialField.h"
#include "welcome/SimpleWelcomeBaseScreen.h"

namespace qx {

// The password of an account that uses the address: LOGIN shows the account's loading sequence
// and logs in; a failed login brings this screen back with "PASSWORD_INCORRECT". Built lazily:
// its view and input exist from its in-step to its out-step.
class PasswordScreen final : public SimpleWelcomeBaseScreen {
public:
    static constexpr const char* PAGE_NAME = "enter password";
    static constexpr const char* LINKAGE_NAME = "SimpleTypePasswordScreen";
    static constexpr const char* AUTH_LOGIN_PASSWORD_TEXTFIELD = "AuthLoginPasswordTextfield";
    explicit PasswordScreen(std::string email, bool isQx2User = false);
    ~PasswordScreen() override;

    void prepareForTransitionOut() override;
    std::string getTrackingName() const override { return PAGE_NAME; }

    const std::string& email() const { return _email; }
    bool isQx2User() const { return _isQx2User; }
    const std::shared_ptr<MovieClip>& view() const { return _screen; }
    CredentialField* passwordField() const { return _field.get(); }
    // The login, as LOGIN and the enter key run it.
    void _onClickConfirmButton();
    // On iOS, saves the address and password of a successful login to the system's shared
    // credentials (the web domain is a build setting), for its autofill; nothing elsewhere.
    static void saveCredentials(const std::string& email, const std::string& password);

protected:
    void initialize() override;
    void localize() override;
    void setupClickHandlers() override;

private:
    void build();
    void cleanUp();
    void _onFailedLogin(const Value& error);
    void onOrientationChanged();
    void setConfirmText(const std::string& key);

    std::string _email;
    bool _isQx2User = false;
    bool _initialized = false;
    bool _loginHandlerJustRegistered = false;
    std::shared_ptr<MovieClip> _screen;
    std::unique_ptr<CredentialField> _field;
    ScopedConnection _orientation;
};

}  // namespace qx

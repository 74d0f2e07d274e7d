#pragma once

#include <memory>
#include <string>

#include "welcome/SimpleWelcomeBaseScreen.h"

namespace qx {

// A free address: CREATE_ACCOUNT makes a new account with it behind the new-user sequence (the
// age-gender popup first in its experiment); "USE_A_DIFFERENT_EMAIL" goes back to the welcome
// screen. A sign-up failure without a popup of its own brings this screen back with the
// server-error popup, since the sequence offers no way out.
class SignUpScreen final : public SimpleWelcomeBaseScreen {
public:
    static constexpr const char* PAGE_NAME = "sign up with email";
    static constexpr const char* LINKAGE_NAME = "SimpleSignUpScreen";

    explicit SignUpScreen(std::string email);
    void prepareForTransitionOut() override;
    std::string getTrackingName() const override { return PAGE_NAME; }

    const std::shared_ptr<MovieClip>& view() const { return _screen; }
    const std::string& email() const { return _email; }

protected:
    void initialize() override;
    void localize() override;
    void setupClickHandlers() override;

private:
    void build();
    void onCreateAccount();
    void signUp();
    void onSignUpFailed(const Value& error);

    std::string _email;
    std::shared_ptr<MovieClip> _screen;
    ScopedConnection _orientation;
};

}  // namespace qx

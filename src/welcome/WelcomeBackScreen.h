#pragma once

#include <memory>
#include <string>

#include "server/VonoPotentialAccount.h"
#include "welcome/SimpleWelcomeBaseScreen.h"

namespace qx {

// Greets a signed-out player on a device that knows accounts: the one or two most recently
// connected accounts as pulsing picture buttons (a tap signs in with that account's best
// method, else opens the password screen), and "NOT_ME_LOGIN" to the ordinary welcome screen.
class WelcomeBackScreen final : public SimpleWelcomeBaseScreen {
public:
    static constexpr const char* PAGE_NAME = "welcome back";
    static constexpr const char* LINKAGE_NAME = "SimpleWelcomeBackScreen";

    WelcomeBackScreen();
    void prepareForTransitionOut() override;

    const std::shared_ptr<MovieClip>& view() const { return _screen; }

protected:
    void initialize() override;
    void localize() override;
    void setupClickHandlers() override;

private:
    void build();
    void setupButtonWithPotentialAccount(const std::shared_ptr<MovieClip>& button,
                                         const VonoPotentialAccountPtr& account);
    void onAccountTapped(const VonoPotentialAccountPtr& account);
    void onOrientationChanged();

    std::shared_ptr<MovieClip> _screen;
    ScopedConnection _orientation;
};

}  // namespace qx

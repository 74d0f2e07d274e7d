#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class INativeText;
class MovieClip;
class TextField;

// The account screen where the player picks a new username: the save button follows the local
// username rule while typing; saving asks for confirmation, then checks and stores the name
// and goes back.
class ChangeUsernameScreen : public GenericScreen, public ITransitionScreen {
public:
    static constexpr const char* LINKAGE_NAME = "SettingsChangeUsernameSprite";
    static constexpr const char* INPUT_ID = "ChangeUsernameTextfield";
    static constexpr const char* SAVE_BUTTON_KEY = "SAVE_CHANGES";
    static constexpr const char* PAGE_NAME = "change username";
    static constexpr const char* RESTRICTION = "a-zA-Z0-9_.";

    ChangeUsernameScreen();
    ~ChangeUsernameScreen() override;

    std::string getTrackingName() const override { return PAGE_NAME; }

    void prepareForTransitionIn() override {}
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override;

    // Whether the device takes the input without a character restriction: an "Amazon" model, or
    // an OS version above 13 (compared as numbers, part by part).
    static bool isRestrictionExempt(const std::string& deviceModel, const std::string& osVersion);

    // The view (tests).
    const MovieClipPtr& view() const { return _screen; }

protected:
    void setup() override;
    void onRemovedFromStage(Event& event) override;
    // The native input registered under INPUT_ID, or null.
    std::shared_ptr<INativeText> usernameField() const;
    // The save action.
    void onUpdateUsername();

private:
    void updateButton();
    std::string typedName() const;

    std::uint32_t _stageColor = 0;
    bool _stageColorKept = false;
    Lifetime _life;
};

}  // namespace qx

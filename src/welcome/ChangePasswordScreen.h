#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "ui/navigation/GenericScreen.h"

namespace qx {

class INativeText;

// The account screen where the player sets a new password, typed twice; only its hash is sent.
class ChangePasswordScreen : public GenericScreen {
public:
    static constexpr const char* LINKAGE_NAME = "ChangePasswordView";
    static constexpr const char* PASSWORD_ID = "PasswordTextfield";
    static constexpr const char* CONFIRMATION_ID = "PasswordConfirmationTextfield";

    ChangePasswordScreen();
    ~ChangePasswordScreen() override;

    const MovieClipPtr& view() const { return _screen; }

protected:
    void setup() override;
    void onRemovedFromStage(Event& event) override;
    std::shared_ptr<INativeText> passwordField() const;
    std::shared_ptr<INativeText> passwordConfirmationField() const;
    // The save action.
    void onUpdatePassword();

private:
    std::uint32_t _stageColor = 0;
    bool _stageColorKept = false;
    Lifetime _life;
};

}  // namespace qx

#pragma once

#include <memory>
#include <string>

#include "welcome/ChangeEmailScreen.h"

namespace qx {

class InteractiveObject;

// The e-mail screen for the pending (linked, not yet validated) address: it opens with that
// address in the input; sending it unchanged mails the validation link again, without a sound
// or a popup on success, and sending another address links that one. Going back with fewer than
// two validated addresses and a pending one refreshes the player first.
class ValidateEmailScreen final : public ChangeEmailScreen {
public:
    ValidateEmailScreen();

protected:
    void setTextProperties() override;
    void onUpdateEmail() override;
    void back(const std::shared_ptr<InteractiveObject>& button) override;

private:
    Lifetime _own;
};

}  // namespace qx

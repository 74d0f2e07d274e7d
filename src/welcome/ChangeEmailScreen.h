#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class INativeText;
class TextField;

// Links a new e-mail address to the signed-in player's account: the current address, a native
// e-mail input and a send button that runs the linking flow (confirmation, link, validation
// mail), then the mail-sent popup and the way back. The stage is white while the screen is on it.
class ChangeEmailScreen : public GenericScreen, public ITransitionScreen {
public:
    static constexpr const char* LINKAGE_NAME = "SettingsChangeEmailSprite";
    static constexpr const char* PAGE_NAME = "change email";
    static constexpr const char* NATIVE_TEXT_ID = "ChangeEmailTextfield";
    static constexpr std::uint32_t STAGE_COLOR = 0xFFFFFF;
    // Where a refused address is logged; the address itself never is.
    static constexpr const char* PAIR_ERROR_PREFIX = "cannot pair secondary email :";
    static constexpr const char* DECLINED = "declined";

    ChangeEmailScreen();
    ~ChangeEmailScreen() override;

    std::string getTrackingName() const override { return PAGE_NAME; }

    void prepareForTransitionIn() override {}
    // Creates the native input and gives it the focus.
    void prepareForTransitionAsComplete() override;
    // Freezes and hides the native input.
    void prepareForTransitionOut() override;

    const MovieClipPtr& view() const { return _screen; }
    const std::string& headerText() const { return _headerText; }
    // The outline of the input (frames normal, focused, wrong).
    MovieClipPtr emailOutline() const;
    // The send action, as the send button and the return key run it.
    void send() { onUpdateEmail(); }
    // The way back, as the header button and the back key run it.
    void goBack() { back(nullptr); }

protected:
    // Chooses the texts (the header already translated); the constructor calls it.
    virtual void setTextProperties();
    void setup() override;
    void onRemovedFromStage(Event& event) override;
    // The native input registered under NATIVE_TEXT_ID; null before it exists.
    std::shared_ptr<INativeText> emailField() const;
    // The trimmed text of the input (empty without one).
    std::string typedEmail() const;
    virtual void onUpdateEmail();
    virtual void onUpdateEmailFailed(const Value& error);

    std::string _inputLabelKey;
    std::string _sendButtonKey;
    std::string _currentEmailLabelKey;
    std::string _inputFirstText;

private:
    void onEmailLinked(const std::string& email);

    // The address of the last send, kept out of the error log.
    std::string _sentEmail;
    std::uint32_t _stageColor = STAGE_COLOR;
    bool _stageColorKept = false;
    Lifetime _life;
};

}  // namespace qx

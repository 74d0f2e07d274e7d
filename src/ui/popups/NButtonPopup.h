#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/popups/OneButtonPopup.h"

namespace qx {

// A one-button popup whose button becomes a column of share buttons chosen by name. Every
// dismissal sounds a click and records a click.
class NButtonPopup : public OneButtonPopup {
public:
    static constexpr double TEXTFIELD_MARGIN = 10;
    static constexpr double BUTTON_MARGIN = 10;
    static constexpr double TEXT_HEIGHT = 80;
    static constexpr const char* FACEBOOK_BUTTON = "Facebook";
    static constexpr const char* FACEBOOK_BUTTON_2 = "Facebook2";
    static constexpr const char* TWITTER_BUTTON = "Twitter";
    static constexpr const char* EMAIL_BUTTON = "Email";
    static constexpr const char* TEXT_BUTTON = "Text";

    NButtonPopup(std::string title, std::string text, std::vector<std::string> buttons,
                 std::optional<std::string> trackingName);

protected:
    void addedToStage() override;
    void setTextFieldsAndResize() override;
    virtual void placeButtons();
    // The share button of that name, set up and listened to; null for an unknown name.
    virtual DisplayObjectPtr getButton(const std::string& name);
    virtual void onFacebookClick();
    virtual void onFacebookClick2();
    virtual void onTwitterClick();
    virtual void onEmailClick();
    virtual void onTextClick();
    bool dismissPopup() override;

    std::vector<std::string> _buttons;
    DisplayObjectPtr _facebookButton;
    DisplayObjectPtr _facebookButton2;
    DisplayObjectPtr _twitterButton;
    DisplayObjectPtr _emailButton;
    DisplayObjectPtr _textButton;

private:
    void playClick();
    std::vector<ScopedConnection> _shareClicks;
};

}  // namespace qx

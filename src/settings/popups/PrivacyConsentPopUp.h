#pragma once

#include <string>

#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "ui/popups/BasePopup.h"

namespace qx {

// The twin privacy popups on `PopUpGdprConsent`: the player confirms a minimum age with the
// checkbox, which alone enables accept, and accepts the privacy terms. Accept records the
// consent (for a signed-in player with the player's flag too) and closes; the learn-how link
// opens the help-centre article with the signed support data. Taps on the overlay do nothing;
// the back key closes without recording.
class PrivacyConsentPopUp : public BasePopup {
public:
    static constexpr const char* LINKAGE_NAME = "PopUpGdprConsent";
    static constexpr const char* CHECKED = "checkedLong";
    static constexpr const char* UNCHECKED = "uncheckedLong";

    const MovieClipPtr& clip() const { return _clip; }
    // The help-centre address the learn-how link opens.
    static std::string learnHowUrl();

protected:
    // The popup's tracking name and the age it confirms.
    PrivacyConsentPopUp(const std::string& trackingName, int age);

    // Records the consent for a signed-in player (device record and flag).
    virtual void recordForPlayer() = 0;
    // Records the consent in the device's record only.
    virtual void recordForDevice() = 0;
    // Marks the class's popup accepted for this run.
    virtual void markAccepted() = 0;
    // Whether the checkbox taps are tracked.
    virtual bool tracksCheckbox() const { return false; }

    void addedToStage() override;
    void trackCancelAndDismissPopup(Event* event = nullptr) override;
    bool dismissPopup() override;

private:
    void onCheckbox();
    void onAccept();
    void onLearnHow();

    int _age;
    MovieClipPtr _clip;
    ScopedConnection _checkbox;
    ScopedConnection _accept;
    ScopedConnection _learnHow;
};

}  // namespace qx

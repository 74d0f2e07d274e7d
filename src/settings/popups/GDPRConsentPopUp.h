#pragma once

#include "settings/popups/PrivacyConsentPopUp.h"

namespace qx {

// The European privacy popup (age 16). Its class-wide accepted mark is what server code reads
// as IGDPRConsentPopUp.
class GDPRConsentPopUp final : public PrivacyConsentPopUp {
public:
    static constexpr const char* TRACKING_NAME = "gdpr consent popup";
    static constexpr int AGE = 16;

    // Clears the class's accepted mark.
    GDPRConsentPopUp();

    // A popup of this class was accepted in this run, since the last one was built.
    static bool wasDisplayedAndAccepted();

protected:
    void recordForPlayer() override;
    void recordForDevice() override;
    void markAccepted() override;
    bool tracksCheckbox() const override { return true; }
};

}  // namespace qx

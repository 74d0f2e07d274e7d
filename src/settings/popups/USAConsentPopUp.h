#pragma once

#include "settings/popups/PrivacyConsentPopUp.h"

namespace qx {

// The United States privacy popup (age 13). Its class-wide accepted mark is what server code
// reads as IUSAConsentPopUp.
class USAConsentPopUp final : public PrivacyConsentPopUp {
public:
    static constexpr const char* TRACKING_NAME = "usa consent popup";
    static constexpr int AGE = 13;

    // Clears the class's accepted mark.
    USAConsentPopUp();

    // A popup of this class was accepted in this run, since the last one was built.
    static bool wasDisplayedAndAccepted();

protected:
    void recordForPlayer() override;
    void recordForDevice() override;
    void markAccepted() override;
};

}  // namespace qx

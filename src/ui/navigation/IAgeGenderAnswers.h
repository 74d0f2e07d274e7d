#pragma once

#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

namespace qx {

// The answers of the age-and-gender popup, kept for the run by the popup's class, which
// installs this when it is loaded; the sign-up reads them through the game object.
class IAgeGenderAnswers {
public:
    virtual ~IAgeGenderAnswers() = default;

    // The popup was shown and accepted in this run.
    virtual bool wasDisplayedAndAccepted() const = 0;
    // The accepted answers (`askedBirthYear` and, when chosen, `askedGender`); null when none.
    virtual Value data() const = 0;
    // Forgets the answers.
    virtual void clearData() = 0;

    // The installed one; null while the popup's class is not there.
    static IAgeGenderAnswers* installed() { return InstalledSlot<IAgeGenderAnswers>::get(); }
    // Installs it (nullptr removes it).
    static void install(IAgeGenderAnswers* value) { InstalledSlot<IAgeGenderAnswers>::set(value); }
};

}  // namespace qx

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/native/IPicker.h"
#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "ui/popups/BasePopup.h"

namespace qx {

// Asks the player's age (on the device's wheel picker; required) and gender (optional) on
// `AgeGenderPromo`, and accepts only an age of at least 16 in the EU (or where the location is
// unknown), 13 elsewhere. The answers are kept class-wide for the sign-up request (`data`); with
// the existing-player experiment they are saved at once, the popup coming again when that fails.
// The class-wide answers are what the game object reads as IAgeGenderAnswers. Taps on the
// overlay do nothing; the back key closes without answers.
class AgeGenderPopUp final : public BasePopup {
public:
    static constexpr const char* LINKAGE_NAME = "AgeGenderPromo";
    static constexpr const char* TRACKING_NAME = "age gender popup";
    static constexpr const char* MALE = "male";
    static constexpr const char* FEMALE = "female";
    static constexpr int REQUIRED_AGE_EU = 16;
    static constexpr int REQUIRED_AGE_US = 13;
    // The ids of the players whose answers the server took on this device.
    static constexpr const char* ASKED_GENDER_USERS_KEY = "asked_gender_users";
    static constexpr const char* ASKED_INFO_PATH = "api/v3/me/asked-info";

    // Clears the accepted mark and fixes the required age.
    AgeGenderPopUp();
    ~AgeGenderPopUp() override;

    // The answers for the sign-up request (`askedBirthYear`, `askedGender` when chosen); null
    // when none.
    static Value data();
    static void clearData();
    static bool wasDisplayedAndAccepted();
    // The moment age years before serverTime (seconds) in the device's local time: the same
    // month, day and time of day, 29 February becoming 1 March in a year that has none.
    static double askedBirthYearFor(double serverTime, int age);
    // Whether the stored list holds that player id.
    static bool wasAsked(const std::string& userId);

    int requiredAge() const { return _requiredAge; }
    int selectedAge() const { return _selectedAge; }
    const std::optional<std::string>& selectedGender() const { return _gender; }
    const MovieClipPtr& clip() const { return _clip; }
    const std::shared_ptr<IPicker>& picker() const { return _picker; }

protected:
    void addedToStage() override;
    void onOrientationChanged() override;
    void trackCancelAndDismissPopup(Event* event = nullptr) override;
    bool dismissPopup() override;

private:
    void onAgeFieldTapped();
    void onAgeChosen(const std::string& item);
    void onPickerCancelled();
    void setAge(int age);
    void showAgeError();
    void onGenderTapped(const std::string& name);
    void onAccept();
    void onLearnHow();
    double centreY() const;
    void releasePicker();

    int _requiredAge;
    int _selectedAge = 0;
    std::optional<std::string> _gender;
    MovieClipPtr _clip;
    std::shared_ptr<IPicker> _picker;
    std::vector<ScopedConnection> _taps;
};

}  // namespace qx

/*
 * Runs the age and gender popup on fake frames, with the real native alert manager talking to a
 * recording bridge in place of the device's picker. A test shows the popup, taps its clips by name
 * and plays the picker's callbacks, then reads the state from frame labels and the class's static
 * answers. The age chosen decides whether the accept button works, and accepting keeps the
 * answers. With the existing-player experiment on, accepting also sends them to the server:
 * success remembers the player's id and clears the answers, failure leads through an error popup
 * back to this one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/experiments/ExperimentManager.h"
#include "core/native/NativeAlertManager.h"
#include "core/util/TimeUtil.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/IDeviceConsentManager.h"
#include "server/User.h"
#include "settings/popups/AgeGenderPopUp.h"
#include "support/FakeAlertBridge.h"
#include "support/SessionFixture.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/IAgeGenderAnswers.h"
#include "welcome/WelcomeFixture.h"

namespace qx {
namespace {

// The epoch seconds of that local date and time.
double localSeconds(int year, int month, int day, int hour) {
    std::tm t{};
    // mktime counts years from 1900 and months from 0, so June 2020 is passed as 120 and 5.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    // A negative value lets mktime work out whether daylight saving applies on that date. A fixed
    // 0 would shift summer times by an hour in zones that have it.
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t));
}

// The age popup over the session's fakes (player "42" signed in, the device's consent record
// fake), with the device's picker from the native alerts over a recording bridge.
class AgeGenderPopUpTest : public test::WelcomeFixtureOn<test::SessionFixture> {
protected:
    AgeGenderPopUpTest() {
        NativeServiceRegistry::Services services = fakes.services();
        // Takes the place of the fake alert service, so that the picker calls pass through the
        // real manager and end up in the bridge.
        services.alertManager = std::make_shared<NativeAlertManager>(bridge);
        registry = NativeServiceRegistry::create(services);
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
        proxy().updateUser(Value::object({{"id", ME}}));
    }
    void pressBackKey() {
        fakes.application->onKeyDown().dispatch(
            std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK));
    }
    static std::string outcome(const FuturePtr& future) {
        if (!future->isComplete()) return "pending";
        return future->isSuccess() ? "success" : "failure";
    }
    // Gives the opening 40 frames to run before the popup is used. The result is null when another
    // kind of popup is current, so callers assert it; removed receives the future that completes
    // at dismissal.
    std::shared_ptr<AgeGenderPopUp> show(FuturePtr* removed = nullptr) {
        FuturePtr f = manager->showAgeGenderPopUp();
        if (removed) *removed = f;
        runFrames(40);
        return std::dynamic_pointer_cast<AgeGenderPopUp>(manager->getCurrentPopUp());
    }
    static void tap(const std::shared_ptr<AgeGenderPopUp>& p, const char* name) {
        auto target = p->clip()->getChildByName(name);
        // A failed assertion here ends tap() only; the calling test carries on and reports the
        // missing child by name.
        ASSERT_TRUE(target) << name;
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // The newest picker belongs to the popup shown last. There has to be one already, since back()
    // on an empty list is undefined.
    test::FakeAlertBridge::Picker& picker() { return *bridge->pickers.back(); }
    // Chooses the age on the device's picker.
    void choose(const std::shared_ptr<AgeGenderPopUp>& p, int age) {
        tap(p, "ageInput");
        picker().selected(std::to_string(age));
    }
    static std::string field(const std::shared_ptr<AgeGenderPopUp>& p) {
        // The input shows its state through its frame: "normal", "clicked" while the picker is
        // open, or "wrong" for an age that is too low.
        return p->clip()->getDescendantAs<MovieClip>("ageInput")->currentFrameLabel();
    }
    static bool acceptEnabled(const std::shared_ptr<AgeGenderPopUp>& p) {
        return !ButtonHelper::getDisabled(p->clip()->getChildByName("agreeButton").get());
    }
    static std::string frame(const std::shared_ptr<AgeGenderPopUp>& p, const char* name) {
        return p->clip()->getDescendantAs<MovieClip>(name)->currentFrameLabel();
    }
    void enableExistingPlayerExperiment() {
        ExperimentManager::instance().init();
        ExperimentManager::instance().processFullExperimentsData(Value::object({{"exp", Value::object(
            {{"variationId", "on"}, {"featureValue", "on"}, {"featureTarget", "feature/existing-user-age-gender"}})}}));
    }

    // Member initialisers run before the constructor's body, so the bridge exists when the alert
    // manager is built on it.
    std::shared_ptr<test::FakeAlertBridge> bridge = std::make_shared<test::FakeAlertBridge>();
};

TEST_F(AgeGenderPopUpTest, TheRequiredAgeFollowsTheEuTestAndGatesAccept) {
    const struct {
        const char* where;
        // When false, no consent manager is installed. The place is then unknown and the stricter
        // age of 16 applies.
        bool installed;
        bool inEU;
        // One year under the limit, so together with the required age it tests both sides of the
        // boundary.
        int below;
        int required;
    } cases[] = {{"eu", true, true, 15, 16}, {"elsewhere", true, false, 12, 13}, {"unknown", false, true, 15, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        consent.inEU = c.inEU;
        // Set before the popup is shown, so that it opens under the conditions of the case.
        IDeviceConsentManager::install(c.installed ? &consent : nullptr);
        auto p = show();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->requiredAge(), c.required);
        EXPECT_FALSE(acceptEnabled(p));
        choose(p, c.below);
        EXPECT_EQ(field(p), "wrong");
        EXPECT_TRUE(p->clip()->getDescendantAs<TextField>("ageInput.errorText")->visible());
        EXPECT_FALSE(acceptEnabled(p));
        // Follows a rejected age in the same popup, which shows that the error state is left
        // again.
        choose(p, c.required);
        EXPECT_EQ(field(p), "normal");
        EXPECT_EQ(p->clip()->getDescendantAs<TextField>("ageInput.text")->text(), std::to_string(c.required));
        EXPECT_TRUE(acceptEnabled(p));
        manager->removePopup();
    }
}

TEST_F(AgeGenderPopUpTest, ThePickerCoversTheBottomAndIsReleasedAtDismissal) {
    FuturePtr removed;
    auto p = show(&removed);
    ASSERT_TRUE(p);
    ASSERT_EQ(bridge->pickers.size(), 1u);
    // 39% of 1136 is 443.04, cut to 443, so the picker starts at 1136 - 443 = 693 and reaches the
    // bottom edge.
    EXPECT_EQ(picker().rect, (ScreenRect{0, 1136 - 443, 640, 443})) << "39% of the stage height, whole pixels";
    EXPECT_EQ(picker().items.size(), 99u);
    EXPECT_EQ(picker().items.front() + "-" + picker().items.back(), "1-99");
    tap(p, "ageInput");
    EXPECT_EQ(field(p), "clicked");
    EXPECT_TRUE(picker().shown);
    picker().cancelled();
    EXPECT_EQ(field(p), "normal") << "cancelled before any age";
    pressBackKey();
    runFrames(30);
    // Leaving with the back key completes the future as a success too, so success does not mean
    // that the answers were accepted.
    EXPECT_EQ(outcome(removed), "success");
    EXPECT_TRUE(picker().disposed);
    EXPECT_FALSE(picker().shown);
    EXPECT_FALSE(AgeGenderPopUp::wasDisplayedAndAccepted());
}

TEST_F(AgeGenderPopUpTest, TheGenderBoxesToggleAndExcludeEachOther) {
    auto p = show();
    ASSERT_TRUE(p);
    tap(p, "maleCheckbox");
    EXPECT_EQ(p->selectedGender(), "male");
    tap(p, "femaleCheckbox");
    EXPECT_EQ(p->selectedGender(), "female");
    EXPECT_EQ(frame(p, "maleCheckbox") + "/" + frame(p, "femaleCheckbox"), "uncheckedShort/checkedShort");
    tap(p, "femaleCheckbox");
    EXPECT_EQ(p->selectedGender(), std::nullopt);
    // No gender is selected any more, yet accepting works: the age alone is required, and the
    // gender key is then left out of the answers.
    choose(p, 30);
    tap(p, "agreeButton");
    EXPECT_FALSE(AgeGenderPopUp::data().has("askedGender"));
    EXPECT_TRUE(AgeGenderPopUp::wasDisplayedAndAccepted());
    EXPECT_TRUE(IAgeGenderAnswers::installed()->wasDisplayedAndAccepted()) << "the game object reads the class's answers";
}

TEST_F(AgeGenderPopUpTest, TheBirthMomentIsTheAgeInYearsBackInLocalTime) {
    const struct {
        int year, month, day, hour, age;
        int wantYear, wantMonth, wantDay;
    } cases[] = {{2020, 6, 1, 12, 30, 1990, 6, 1}, {2020, 2, 29, 9, 1, 2019, 3, 1}, {2020, 2, 29, 9, 4, 2016, 2, 29},
                 {2021, 12, 31, 23, 13, 2008, 12, 31}};
    for (const auto& c : cases) {
        // A quarter is exact in binary, so adding it causes no rounding of its own. It has to come
        // back unchanged, which shows that only the calendar year moves and the fraction of a
        // second is kept.
        const double now = localSeconds(c.year, c.month, c.day, c.hour) + 0.25;
        // February 29 of 2020 less one year is a day 2019 does not have, and it rolls over to
        // March 1. Less four years it lands in 2016, a leap year, and stays on the 29th.
        EXPECT_DOUBLE_EQ(AgeGenderPopUp::askedBirthYearFor(now, c.age),
                         localSeconds(c.wantYear, c.wantMonth, c.wantDay, c.hour) + 0.25)
            << c.year << "-" << c.month << "-" << c.day << " age " << c.age;
    }
}

TEST_F(AgeGenderPopUpTest, AnExistingPlayersAnswersAreSavedAndTheIdRemembered) {
    enableExistingPlayerExperiment();
    // The birth moment is counted back from the server's time, so fixing it makes age 30 give June
    // 1, 1990.
    TimeUtil::setServerTime(localSeconds(2020, 6, 1, 12));
    auto p = show();
    ASSERT_TRUE(p);
    tap(p, "maleCheckbox");
    choose(p, 30);
    tap(p, "agreeButton");
    EXPECT_EQ(proxy().currentUser()->askedGender(), "male");
    EXPECT_NEAR(proxy().currentUser()->askedBirthYear(), localSeconds(1990, 6, 1, 12), 1.0) << "the server clock runs on";
    // The request is looked for only after the loop has run, and the loop runs again after the
    // reply for its effects.
    loop().flush();
    EXPECT_EQ(fieldOf(AgeGenderPopUp::ASKED_INFO_PATH, "askedGender"), "male");
    ASSERT_TRUE(respond(AgeGenderPopUp::ASKED_INFO_PATH, Value::object({{"success", true}})));
    loop().flush();
    EXPECT_TRUE(AgeGenderPopUp::wasAsked(ME));
    EXPECT_TRUE(AgeGenderPopUp::data().isNull());
}

TEST_F(AgeGenderPopUpTest, AFailedSaveShowsTheErrorThenThePopupAgain) {
    enableExistingPlayerExperiment();
    auto p = show();
    ASSERT_TRUE(p);
    choose(p, 20);
    tap(p, "agreeButton");
    loop().flush();
    ASSERT_TRUE(respond(AgeGenderPopUp::ASKED_INFO_PATH, Value::object({{"error", "SERVER_ERROR"}})));
    loop().flush();
    EXPECT_FALSE(AgeGenderPopUp::wasDisplayedAndAccepted());
    EXPECT_FALSE(AgeGenderPopUp::wasAsked(ME));
    ASSERT_EQ(host.serverErrorPopups.size(), 1u);
    // The age popup must not come back while the error popup is still open.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "ageGenderPopUp"), 0);
    // Ends the error popup's future, here by failing it, and that is what brings the age popup
    // back.
    host.serverErrorPopups.back()->fail();
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "ageGenderPopUp"), 1);
}

}  // namespace
}  // namespace qx

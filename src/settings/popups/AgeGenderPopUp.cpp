/*
 * Runs the popup from building its clip to handing over the answers. addedToStage wires the taps
 * and creates the picker, whose choice reaches setAge; that stores the age and enables or disables
 * the agree button. onAccept copies the age and gender into one file-wide Answers object, which
 * outlives the popup and is read through the static methods and through IAgeGenderAnswers. Because
 * that object is shared, the server reply can still clear the answers or take back the accepted
 * mark after the popup has closed.
 */
#include "settings/popups/AgeGenderPopUp.h"

#include <cmath>
#include <ctime>

#include "app/experiments/ExperimentUtil.h"
#include "core/native/IAlertManager.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/TimeUtil.h"
#include "core/value/ClassName.h"
#include "platform/InstanceResets.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "server/IDeviceConsentManager.h"
#include "server/IGameHost.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "settings/popups/PrivacyConsentPopUp.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/IAgeGenderAnswers.h"
#include "ui/popups/MobilePopUpUtils.h"
#include "ui/tween/TweenHelper.h"

QX_REGISTER_CLASS(AgeGenderPopUp, "settings.popups");

namespace qx {

namespace {

// The class-wide answers, installed for the game object from the start of the app.
class Answers final : public IAgeGenderAnswers {
public:
    bool wasDisplayedAndAccepted() const override { return accepted; }
    Value data() const override { return answers; }
    void clearData() override { answers = Value(); }
    bool accepted = false;
    Value answers;
};

// A function-local static is built on first use, so install can run during static initialisation
// without depending on the order in which globals are constructed.
Answers& answers() {
    static Answers a;
    return a;
}

// Resets the object in place instead of replacing it, so the pointer handed to IAgeGenderAnswers
// stays valid until the program ends.
void install() {
    answers() = Answers{};
    IAgeGenderAnswers::install(&answers());
}

// The comma expression calls install while globals are initialised and yields true; the variable
// exists just to trigger that call.
const bool installed [[maybe_unused]] = (install(), true);
// Runs after the slots are emptied between tests.
const InstanceResets::Registration ageGenderPopUpResetRegistration(InstanceResets::Platform, &install);

// May return null, so callers check the result before reading or writing.
std::shared_ptr<IStorageManager> storage() {
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->storage() : nullptr;
}

void track(const char* action) {
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::POPUP, AgeGenderPopUp::TRACKING_NAME, action);
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Appends the signed-in player's id to the stored list of players asked.
void rememberAskedPlayer() {
    auto s = storage();
    if (!s || !SessionProxy::exists()) return;
    const auto userId = SessionProxy::instance().getUserId();
    if (!userId) return;
    Value list = s->loadObject(AgeGenderPopUp::ASKED_GENDER_USERS_KEY);
    // Anything other than a list, such as a value not stored yet, is replaced by a new list before
    // the push. Ids already present are not filtered out, which wasAsked tolerates because it
    // stops at the first match.
    if (!list.isList()) list = Value::list();
    list.push(*userId);
    s->storeObject(AgeGenderPopUp::ASKED_GENDER_USERS_KEY, list);
}

}  // namespace

Value AgeGenderPopUp::data() { return answers().answers; }
void AgeGenderPopUp::clearData() { answers().answers = Value(); }
bool AgeGenderPopUp::wasDisplayedAndAccepted() { return answers().accepted; }

// Compares the ids as text. Without storage it returns false, the same answer as for a player who
// was never asked.
bool AgeGenderPopUp::wasAsked(const std::string& userId) {
    auto s = storage();
    if (!s) return false;
    const Value list = s->loadObject(ASKED_GENDER_USERS_KEY);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list.at(i).toText() == userId) return true;
    return false;
}

double AgeGenderPopUp::askedBirthYearFor(double serverTime, int age) {
    // The calendar functions work in whole seconds, so the fraction is split off here and added
    // back to the result at the end.
    const double whole = std::floor(serverTime);
    const std::time_t now = static_cast<std::time_t>(whole);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_year -= age;
    // tm_mon counts from 0, so 1 is February, and tm_year counts from 1900. From 29 February 2024,
    // age 13 gives tm_year 111, or 2011, which is no leap year, so the date becomes 1 March 2011;
    // age 16 gives 2008 and keeps 29 February.
    if (local.tm_mon == 1 && local.tm_mday == 29 && !isLeapYear(local.tm_year + 1900)) {
        local.tm_mon = 2;
        local.tm_mday = 1;
    }
    // With -1, mktime works out for itself whether daylight saving applied on the past date.
    // Keeping today's flag could shift the result by an hour when the two dates differ in that.
    local.tm_isdst = -1;
    return static_cast<double>(std::mktime(&local)) + (serverTime - whole);
}

AgeGenderPopUp::AgeGenderPopUp() : BasePopup(std::string(TRACKING_NAME)) {
    // Just the mark is cleared: answers from an earlier popup stay until onAccept overwrites them
    // or clearData runs.
    answers().accepted = false;
    IDeviceConsentManager* consent = IDeviceConsentManager::installed();
    _requiredAge = !consent || consent->isDeviceLocationInEU() ? REQUIRED_AGE_EU : REQUIRED_AGE_US;
}

// Covers a popup destroyed without passing through dismissPopup; after a normal dismissal the
// picker is already gone and the call does nothing.
AgeGenderPopUp::~AgeGenderPopUp() { releasePicker(); }

void AgeGenderPopUp::addedToStage() {
    _clip = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(LINKAGE_NAME));
    if (!_clip) return;
    _clip->stop();
    _view = _clip;
    auto ageInput = _clip->getDescendantAs<MovieClip>("ageInput");
    auto agree = _clip->getDescendantAs<DisplayObjectContainer>("agreeButton");
    auto learnHow = _clip->getDescendantAs<DisplayObjectContainer>("learnHow");
    auto male = _clip->getDescendantAs<MovieClip>("maleCheckbox");
    auto female = _clip->getDescendantAs<MovieClip>("femaleCheckbox");
    if (ageInput) ageInput->gotoAndStop("normal");
    if (agree) {
        ButtonHelper::setupButton(agree);
        // No age is chosen at the start (_selectedAge is 0), so the button stays disabled until
        // setAge receives a high enough one.
        ButtonHelper::setDisabled(agree, true);
    }
    if (learnHow) ButtonHelper::setupAlphaButton(learnHow);
    if (male) male->gotoAndStop("uncheckedShort");
    if (female) female->gotoAndStop("uncheckedShort");

    MobilePopUpUtils::sizePopup(*_clip);
    auto body = _clip->getDescendantAs<TextField>("text");
    // Ends the body text 30 units below the top of the age field. The field itself is moved down
    // by 40 further on, which leaves 10 units between them, so the two numbers belong together.
    if (body && ageInput) body->setHeight(ageInput->y() + 30 - body->y());
    if (ITranslationManager* t = UIUtils::translationManager()) {
        // The same number fills the body and the error text, so the wording matches the limit that
        // setAge and onAccept enforce.
        const Value age = Value::object({{"age", _requiredAge}});
        t->setText(_clip->getDescendantAs<TextField>("topTitle"), "YOUR_PRIVACY_IS_IMPORTANT");
        t->setText(_clip->getDescendantAs<TextField>("title"), "ABOUT_YOUR_PRIVACY_TITLE");
        if (body) {
            body->setText(t->getText("ABOUT_YOUR_PRIVACY_TEXT", age) + "\n\n" + t->getText("PLEASE_ENTER_YOUR_AGE"));
            UIUtils::autosize(body);
        }
        if (ageInput) {
            t->setText(ageInput->getDescendantAs<TextField>("text"), "AGE");
            t->setText(ageInput->getDescendantAs<TextField>("errorText"), "AGE_ERROR_TEXT", age, false, false);
        }
        t->setText(_clip->getDescendantAs<TextField>("chooseGenderText"), "CHOOSE_GENDER");
        if (male) t->setText(male->getDescendantAs<TextField>("textfield"), "MALE");
        if (female) t->setText(female->getDescendantAs<TextField>("textfield"), "FEMALE");
        if (learnHow) t->setText(learnHow->getDescendantAs<TextField>("text"), "ABOUT_YOUR_PRIVACY_LEARN");
        if (agree) t->setText(agree->getDescendantAs<TextField>("text"), "ABOUT_YOUR_PRIVACY_AGREE");
    }
    if (ageInput) {
        if (auto error = ageInput->getDescendantAs<TextField>("errorText")) error->setVisible(false);
        ageInput->setY(ageInput->y() + 40);
    }
    for (const char* name : {"chooseGenderText", "maleCheckbox", "femaleCheckbox"})
        if (auto moved = _clip->getChildByName(name)) moved->setY(moved->y() + 10);

    // Places the clip below the visible stage, from where the last tween slides it up to centreY.
    // With a stage height of 1000, a popup height of 600 and a scale of 0.5, it starts at 1000 +
    // 680 * 0.5 = 1340 and comes to rest at 350.
    _clip->setX((UIUtils::stageWidth() - _clip->width()) / 2);
    _clip->setY(UIUtils::stageHeight() + (popupHeight() + 80) * _clip->scaleY());
    if (ageInput) _taps.push_back(ageInput->addEventListener(MouseEvent::CLICK, [this] { onAgeFieldTapped(); }, _life));
    if (male) _taps.push_back(male->addEventListener(MouseEvent::CLICK, [this] { onGenderTapped("maleCheckbox"); }, _life));
    if (female) _taps.push_back(female->addEventListener(MouseEvent::CLICK, [this] { onGenderTapped("femaleCheckbox"); }, _life));
    if (learnHow) _taps.push_back(learnHow->addEventListener(MouseEvent::CLICK, [this] { onLearnHow(); }, _life));
    if (agree) _taps.push_back(agree->addEventListener(MouseEvent::CLICK, [this] { onAccept(); }, _life));
    addChild(_clip);

    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->alertManager()) {
        // The picker takes the bottom 39% of the stage: at a height of 1000 it is 390 high and its
        // top lies at 610.
        const double height = std::floor(UIUtils::stageHeight() * 0.39);
        std::vector<std::string> items;
        // The list starts at 1, which leaves 0 free to mean that no age has been chosen.
        for (int i = 1; i <= 99; ++i) items.push_back(std::to_string(i));
        // The picker's callbacks hold a raw this and may be called after the popup's life has
        // ended, so each one checks this guard before touching the popup.
        const Guard alive = _life.guard();
        _picker = registry->alertManager()->getPicker(
            ScreenRect{0, UIUtils::stageHeight() - height, static_cast<double>(UIUtils::stageWidth()), height}, items,
            UIUtils::translationManager() ? UIUtils::translationManager()->getText("DONE_BTN") : "Done",
            UIUtils::translationManager() ? UIUtils::translationManager()->getText("YOUTUBE_CANCEL_BTN") : "Cancel",
            [this, alive](const std::string& item) {
                if (!alive.expired()) onAgeChosen(item);
            },
            [this, alive] {
                if (!alive.expired()) onPickerCancelled();
            });
    }
    setMouseEnabled(true);
    setMouseChildren(true);
    if (_overlay) {
        _overlay->setAlpha(0);
        Tween::to(_overlay, 0.15, {{"alpha", 1}}, {.ease = "linear", .owner = _life.guard()});
    }
    Tween::to(_clip, 0.5, {{"y", centreY()}}, {.ease = TweenHelper::POPUP_COMING_IN(), .owner = _life.guard()});
}

// Gives the y at which the scaled popup is vertically centred; a scale of 1 stands in while there
// is no clip.
double AgeGenderPopUp::centreY() const {
    const double scale = _clip ? _clip->scaleY() : 1;
    return (UIUtils::stageHeight() - popupHeight() * scale) / 2;
}

void AgeGenderPopUp::onOrientationChanged() {
    if (!_clip) return;
    _clip->setX((UIUtils::stageWidth() - _clip->width()) / 2);
    _clip->setY(centreY());
}

void AgeGenderPopUp::trackCancelAndDismissPopup(Event* event) {
    if (event) event->stopPropagation();
}

// Marks the field as active and shows the picker, then lifts the popup if the picker would cover
// the field. Without a picker, or when it reports no frame, the popup stays where it is.
void AgeGenderPopUp::onAgeFieldTapped() {
    if (isRemoved() || isDisplaced() || !_clip) return;
    auto ageInput = _clip->getDescendantAs<MovieClip>("ageInput");
    if (!ageInput) return;
    ageInput->gotoAndStop("clicked");
    if (!_picker) return;
    _picker->show();
    const auto frame = _picker->frame();
    if (!frame) return;
    const double fieldTop = ageInput->localToGlobal(Point{0, 0}).y;
    // Both values are in stage coordinates. With the field's top at 700, the picker's at 610 and a
    // scaled field height of 30, the clip rises by 90 + 30 = 120, so the field's bottom meets the
    // picker's top. A second tap finds the field at 580, above 610, and lifts nothing more.
    if (frame->y < fieldTop)
        _clip->setY(_clip->y() - (fieldTop - frame->y + ageInput->height() * _clip->scaleY()));
}

// Undoes the lift made for the picker before the age is applied.
void AgeGenderPopUp::onAgeChosen(const std::string& item) {
    if (isRemoved() || isDisplaced() || !_clip) return;
    _clip->setY(centreY());
    setAge(static_cast<int>(Value(item).toInt()));
}

void AgeGenderPopUp::onPickerCancelled() {
    if (isRemoved() || isDisplaced() || !_clip) return;
    _clip->setY(centreY());
    auto ageInput = _clip->getDescendantAs<MovieClip>("ageInput");
    if (!ageInput) return;
    // Opening the picker replaced the field's frame with "clicked", so cancelling has to restore
    // the look that fits the earlier choice, which is kept. With 16 required, an earlier 12 shows
    // the error again, while 0 or 18 shows the normal field.
    if (_selectedAge == 0 || _selectedAge >= _requiredAge)
        ageInput->gotoAndStop("normal");
    else
        showAgeError();
}

// Needs a non-null _clip, which onAgeChosen checks beforehand. An age below the limit is stored
// too, so the field shows it and onPickerCancelled can bring the error back.
void AgeGenderPopUp::setAge(int age) {
    _selectedAge = age;
    auto ageInput = _clip->getDescendantAs<MovieClip>("ageInput");
    auto agree = _clip->getDescendantAs<DisplayObjectContainer>("agreeButton");
    if (ageInput)
        if (auto text = ageInput->getDescendantAs<TextField>("text")) text->setText(std::to_string(age));
    if (age >= _requiredAge) {
        if (ageInput) {
            ageInput->gotoAndStop("normal");
            if (auto error = ageInput->getDescendantAs<TextField>("errorText")) error->setVisible(false);
        }
        if (agree) ButtonHelper::setDisabled(agree, false);
    } else {
        if (agree) ButtonHelper::setDisabled(agree, true);
        showAgeError();
    }
}

void AgeGenderPopUp::showAgeError() {
    auto ageInput = _clip->getDescendantAs<MovieClip>("ageInput");
    if (!ageInput) return;
    ageInput->gotoAndStop("wrong");
    if (auto error = ageInput->getDescendantAs<TextField>("errorText")) error->setVisible(true);
}

void AgeGenderPopUp::onGenderTapped(const std::string& name) {
    if (isRemoved() || isDisplaced() || !_clip) return;
    auto box = _clip->getDescendantAs<MovieClip>(name);
    auto other = _clip->getDescendantAs<MovieClip>(name == "maleCheckbox" ? "femaleCheckbox" : "maleCheckbox");
    if (!box) return;
    // Clearing first makes the choice optional again: tapping a checked box unchecks it and leaves
    // no gender. The box's current frame label serves as its checked state, so the frames and
    // _gender must change together.
    _gender.reset();
    if (box->currentFrameLabel() == "uncheckedShort") {
        box->gotoAndStop("checkedShort");
        _gender = name == "maleCheckbox" ? MALE : FEMALE;
        if (other) other->gotoAndStop("uncheckedShort");
    } else {
        box->gotoAndStop("uncheckedShort");
    }
}

void AgeGenderPopUp::onAccept() {
    // The age is tested here as well, so accepting does not rest on the button's disabled state
    // alone.
    if (isRemoved() || isDisplaced() || _selectedAge < _requiredAge) return;
    UIUtils::playClick();
    track("accept");
    answers().accepted = true;
    // Despite its key, askedBirthYear holds a moment in seconds, not a calendar year.
    Value data = Value::object({{"askedBirthYear", askedBirthYearFor(TimeUtil::serverTime(), _selectedAge)}});
    if (_gender) data.set("askedGender", *_gender);
    answers().answers = data;
    // Without the experiment nothing is sent from here; the answers wait in the shared object
    // until data() or the installed interface is read.
    if (ExperimentUtil::hasExistingUserAgeGenderExperimentEnabled()) {
        if (SessionProxy::exists()) {
            if (const auto& user = SessionProxy::instance().currentUser()) {
                user->setAskedBirthYear(data.get("askedBirthYear").toNumber());
                if (_gender) user->setAskedGender(*_gender);
            }
        }
        // The callback captures nothing, because the popup is dismissed without waiting for the
        // reply; it works on the shared answers alone. On success the answers are cleared but the
        // accepted mark stays.
        ServerCallManager::instance().updateUserAskedInfo(data.deepCopy())->onResult([](const Either& result) {
            if (result.isRight()) {
                rememberAskedPlayer();
                clearData();
                return;
            }
            // Takes the mark back, since the server did not store the answers. The popup is asked
            // for again once the error popup reports its result, and the host is looked up anew at
            // that point.
            answers().accepted = false;
            IGameHost* host = IGameHost::installed();
            if (!host) return;
            host->showServerErrorPopup("")->onResult([](const Either&) {
                if (IGameHost* again = IGameHost::installed()) again->showAgeGenderPopUp();
            });
        });
    }
    dismissPopup();
}

// Opens the page and leaves the popup up, so the player can still answer afterwards.
void AgeGenderPopUp::onLearnHow() {
    if (isRemoved() || isDisplaced()) return;
    track("learnHow");
    UIUtils::playClick();
    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->deviceCapabilities())
        registry->deviceCapabilities()->openURL(PrivacyConsentPopUp::learnHowUrl());
}

void AgeGenderPopUp::releasePicker() {
    if (!_picker) return;
    // The member is emptied before the picker is hidden, so a nested or later call finds nothing
    // to release and the picker is disposed of once.
    auto picker = std::move(_picker);
    _picker = nullptr;
    picker->hide();
    picker->dispose();
}

// Drops the tap connections and the picker before the base class takes over, so neither can call
// into a popup that is being dismissed.
bool AgeGenderPopUp::dismissPopup() {
    _taps.clear();
    releasePicker();
    return BasePopup::dismissPopup();
}

}  // namespace qx

/*
 * Shows an editable profile form and sends its texts and picture to the server in one call. Being
 * added to the stage triggers build, which lays out header and hidden form and starts a loader;
 * the loader's answer reaches onDetails, which swaps the placeholders for native inputs and
 * attaches scrolling. Two lifetimes split the callbacks: _life lasts as long as the object, while
 * _buildLife ends with each close, so late answers for a torn-down layout are dropped. Native
 * inputs are found by fixed ids and are frozen and thawed around scrolling, popups and
 * transitions. close undoes build and must come before another one.
 */
#include "profile/screens/EditProfileScreen.h"

#include <algorithm>

#include "app/Game.h"
#include "app/loading/CachedAssetType.h"
#include "chat/ImageDisplayAttachment.h"
#include "chat/media/ImagePickerFailure.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IImagePicker.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/util/TextUtil.h"
#include "core/value/ClassName.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "profile/ProfileController.h"
#include "profile/screens/ChangeProfilePicturePopup.h"
#include "server/Errors.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileDetails.h"
#include "server/User.h"
#include "ui/INativeText.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfileDetailsLoaderView.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/helpers/StateTextInputHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/ScreenManagerEvent.h"
#include "ui/navigation/scroll/ScrollController.h"

// A short argument list is padded with empty Values, so creating the screen with fewer than three
// arguments does not read past the end of the vector.
QX_REGISTER_CLASS_WITH_ARGUMENTS(EditProfileScreen, "profile.screens", [](const std::vector<qx::Value>& a) {
    const auto arg = [&a](std::size_t i) { return i < a.size() ? a[i] : qx::Value(); };
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::EditProfileScreen>(arg(0), arg(1), arg(2)));
});
QX_REGISTER_INTERFACE(EditProfileScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(EditProfileScreen, IPageTracking);
QX_REGISTER_INTERFACE(EditProfileScreen, IDestroyable);

namespace qx {

namespace {

// rebuild saves and restores the typed texts by position in this array, with a count of four
// written out there, so a new input has to be added in both places.
constexpr const char* INPUTS[] = {EditProfileScreen::FIRST_NAME_FIELD, EditProfileScreen::LAST_NAME_FIELD,
                                  EditProfileScreen::LOCATION_FIELD, EditProfileScreen::DESCRIPTION_FIELD};
// A one-pixel picture laid over the screen on iOS for this long after a picker returns, so that
// the display draws again.
constexpr TimeMs IOS_REDRAW_MS = 500;

// Cuts blanks, tabs and line ends from both ends and leaves inner ones alone. For "  hi " first is
// 2 and last is 3, so substr(2, 2) gives "hi"; a text of blanks alone gives an empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The number of characters of a UTF-8 text.
std::size_t characters(const std::string& text) {
    // Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 continue a character
    // begun earlier. "é" is the two bytes C3 A9; only C3 is counted, so the result is 1.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Accepts a null field, so callers can pass the result of a lookup unchecked. With no translation
// manager installed the raw key is shown instead.
void setKey(const std::shared_ptr<TextField>& field, const std::string& key, bool upper = true) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(field, key, {}, false, false, upper);
    else
        field->setText(key);
}

}  // namespace

// Keeps the data and waits: nothing is laid out until the screen is on the stage. Both listeners
// hang on _life because they have to survive the close inside a rebuild.
EditProfileScreen::EditProfileScreen(const Value& profileDetails, const Value& user, const Value& me)
    : _details(profileDetails.as<ProfileDetails>()), _user(user.as<User>()), _me(me.as<MyProfileSummary>()) {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAdded(); }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onRemoved(); }, _life);
}

EditProfileScreen::~EditProfileScreen() { close(); }

// _built stops a second layout on top of the first. close clears it, so a screen that is removed
// and added again is built anew.
void EditProfileScreen::onAdded() {
    if (!_built) build();
}

void EditProfileScreen::onRemoved() { close(); }

void EditProfileScreen::build() {
    _built = true;
    _orientation = OrientationChangeListener::orientationChanged().add([this] { rebuild(); }, _life);
    // The content is laid out in design pixels and scaled as a whole, so positions inside the form
    // are unscaled while those of the screen's direct children are in stage pixels.
    const double ratio = UIUtils::widthScaleRatio;
    _content = std::make_shared<Sprite>();
    _content->setScaleX(ratio);
    _content->setScaleY(ratio);
    addChild(_content);
    buildHeader();
    // Needs buildHeader to have run: the header's y already holds the top offset and its height is
    // the scaled one, so the sum is the stage position of its lower edge.
    _content->setY(_header ? _header->y() + _header->height() : 0);
    _form = ClipLibrary::instance().create(VIEW_LINKAGE);
    if (_form) {
        _form->setVisible(false);
        _content->addChild(_form);
    }
    // Stays hidden until onDetails runs. Before that no input is made, textOf returns empty
    // strings, and a tap would send those.
    if (_saveButton) _saveButton->setVisible(false);
    // Fills the band above the header, which buildHeader has moved down by the same offset. It is
    // added after the content, so scrolled content passes beneath it.
    if (DeviceUtil::isiOS() && MobileDeviceUtil::getPossibleTopOffset() > 0) {
        auto strip = std::make_shared<Shape>();
        strip->graphics().beginFill(0x20A7FC);
        strip->graphics().drawRect(0, 0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset());
        strip->graphics().endFill();
        _topStrip = strip;
        addChild(strip);
    }
    // Has to follow the creation of header, buttons and form, since it shifts whichever of them
    // exist.
    placeForTablets();
    if (!_backCallback) {
        _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { cancel(); });
        NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    }
    const std::string userId = _user ? _user->getUserId() : std::string();
    // The answer can arrive after close has ended this build. The guard is then expired and the
    // callback returns before it touches any member.
    const Guard alive = _buildLife.guard();
    _loader = std::make_unique<ProfileDetailsLoaderView>(
        userId, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
        [this, alive](const std::shared_ptr<ProfileDetails>& details) {
            if (!alive.expired()) onDetails(details);
        });
    // Started only after _loader is assigned, so the member already holds the loader if the answer
    // comes back during this call.
    _loader->load();
}

void EditProfileScreen::buildHeader() {
    const double ratio = UIUtils::widthScaleRatio;
    // Built in design pixels: the header action is placed against the unscaled header.
    _header = MoreHeader::create();
    setKey(_header->headerText(), "PROFILE_TITLE");
    if (DisplayObjectPtr back = _header->backButton()) back->setVisible(false);
    addChild(_header);
    // Gives a null clip when the library cannot create one; both callers below check for that and
    // the screen goes on without the button.
    const auto button = [](const char* key) {
        MovieClipPtr clip = ClipLibrary::instance().create(HEADER_BUTTON_LINKAGE);
        if (!clip) return clip;
        setKey(clip->getDescendantAs<TextField>("textfield"), key, false);
        ButtonHelper::setupButton(clip, nullptr, true);
        return clip;
    };
    _cancelButton = button("YOUTUBE_CANCEL_BTN");
    if (_cancelButton) {
        if (auto text = _cancelButton->getDescendantAs<TextField>("textfield")) {
            TextFormat format = text->getTextFormat();
            format.align = TextAlign::Left;
            text->setTextFormat(format);
        }
        _cancelButton->setX(CANCEL_X);
        // Centres the button in the header's first child: with a height of 100 there and a button
        // of 40, y becomes 30.
        if (const auto bg = _header->getChildAt(0)) _cancelButton->setY((bg->height() - _cancelButton->height()) / 2);
        _header->addChild(_cancelButton);
        _cancelButton->addEventListener(MouseEvent::CLICK, [this] { cancel(); }, _buildLife);
    }
    _saveButton = button("SAVE_BTN");
    if (_saveButton) {
        ButtonHelper::setupHeaderActionActingLikeButton(_saveButton, _header);
        // Replaces whatever y the helper left, so that both buttons sit on one line.
        if (_cancelButton) _saveButton->setY(_cancelButton->y());
        _saveButton->addEventListener(MouseEvent::CLICK, [this] { save(); }, _buildLife);
    }
    // Scaled last, because the heights and positions above are measured and set in unscaled units.
    _header->setScaleX(ratio);
    _header->setScaleY(ratio);
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
}

// Centres the default-width layout on a wide stage and moves the buttons out towards its edges. If
// the header's x ends at 200 with a ratio of 2, offset is 100 design units: the form moves to x
// 100, cancel goes to 30 - 100 = -70 inside the header, which is 200 - 140 = 60 on the stage, and
// save moves 100 to the right.
void EditProfileScreen::placeForTablets() {
    if (!DeviceUtil::isTablet() || !_header) return;
    const double ratio = UIUtils::widthScaleRatio;
    const double stageWidth = UIUtils::stageWidth();
    _header->setX((stageWidth - UIUtils::DEFAULT_WIDTH * ratio) / 2);
    _header->stretchToStage(stageWidth);
    const double offset = _header->x() / ratio;
    if (_form) _form->setX(offset);
    if (_cancelButton) _cancelButton->setX(CANCEL_X - offset);
    if (_saveButton) _saveButton->setX(_saveButton->x() + offset);
}

// Replaces the placeholder text field inside the named outline with a native input registered
// under the identifier. Gives null when the outline, its field or the replacement is missing. A
// maxChars of 0 sets no limit.
std::shared_ptr<INativeText> EditProfileScreen::makeInput(const char* outlineName, const char* identifier,
                                                          unsigned lines, int maxChars, const std::string& text) {
    auto outline = _form ? _form->getDescendantAs<MovieClip>(outlineName) : nullptr;
    auto field = outline ? outline->getDescendantAs<TextField>("text") : nullptr;
    if (!field) return nullptr;
    StateTextInputHelper::setup(outline, nullptr);
    StateTextInputHelper::addFocusEvents(outline, field);
    field->setText(text);
    auto input = Game::replaceTextFieldInstance(field, identifier, nullptr, {}, std::nullopt, lines, true);
    if (!input) return nullptr;
    if (maxChars > 0) input->setMaxChars(maxChars);
    input->setText(text);
    const Guard alive = _buildLife.guard();
    // Enter drops the stage focus. The lambda captures the guard alone, as it needs nothing from
    // the screen.
    input->setOnEnterPressedCallback([alive] {
        if (alive.expired()) return;
        if (auto stage = UIUtils::stage()) stage->setFocus(nullptr);
    });
    // Opens input() and the disposal in close. The ids are constants shared by all instances, so
    // without the flag a screen that made no inputs could look up or dispose those of another.
    _inputsMade = true;
    return input;
}

void EditProfileScreen::onDetails(const std::shared_ptr<ProfileDetails>& details) {
    if (!_form) return;
    // A null answer leaves the details given to the constructor in place, and the form is filled
    // from those.
    if (details) _details = details;
    if (_saveButton) _saveButton->setVisible(true);
    _form->setVisible(true);
    setKey(_form->getDescendantAs<TextField>("fullName"), "NAME_TAB");
    setKey(_form->getDescendantAs<TextField>("location"), "LOCATION_LABEL");
    setKey(_form->getDescendantAs<TextField>("description"), "PROFILE_DESCRIPTION_LABEL");
    makeInput("firstnameTextfield", FIRST_NAME_FIELD, 1, 0, _me ? _me->firstName().value_or("") : "");
    makeInput("lastnameTextfield", LAST_NAME_FIELD, 1, 0, _me ? _me->lastName().value_or("") : "");
    makeInput("locationTextfield", LOCATION_FIELD, 1, MAX_CHARACTERS_FOR_LOCATION, _me ? _me->location().value_or("") : "");
    // The blanks are trimmed before the text is shown, so the counter starts without them. save
    // reads the field as it stands and does not trim.
    const std::string description = trimmed(_details ? _details->getDescription() : std::string());
    if (auto input = makeInput("descriptionTextfield", DESCRIPTION_FIELD, 2, MAX_CHARACTERS_FOR_DESCRIPTION, description)) {
        const Guard alive = _buildLife.guard();
        input->setOnChangeCallback([this, alive](INativeText&) {
            if (!alive.expired()) updateCounter();
        });
    }
    // The change callback is attached after the starting text was set, so the first count has to
    // be written by hand.
    updateCounter();
    if (auto picture = _form->getDescendantAs<DisplayObjectContainer>("profileIMG.picture")) {
        UIUtils::loadProfilePictureInContainer(_user ? _user->getFacebookId() : "", _user ? _user->getUserId() : "",
                                               picture, &CachedAssetType::PROFILE_MEDIUM);
    }
    if (auto edit = _form->getDescendantAs<MovieClip>("editPicture")) {
        ButtonHelper::setupButton(edit);
        edit->addEventListener(MouseEvent::CLICK, [this] { changePicture(); }, _buildLife);
    }
    // Comes last, once the form is visible and filled, because the scroll controller is set up on
    // the content.
    attachScroll();
}

// Null before onDetails has made the inputs and after close, so callers have to check the result.
std::shared_ptr<INativeText> EditProfileScreen::input(const char* identifier) const {
    return _inputsMade ? Game::getNativeTextById(identifier) : nullptr;
}

std::shared_ptr<TextField> EditProfileScreen::counter() const {
    return _form ? _form->getDescendantAs<TextField>("characterCount") : nullptr;
}

std::string EditProfileScreen::textOf(const char* identifier) const {
    const auto field = input(identifier);
    return field ? field->text() : std::string();
}

void EditProfileScreen::updateCounter() {
    if (auto field = counter())
        field->setText(std::to_string(characters(textOf(DESCRIPTION_FIELD))) + "/" +
                       std::to_string(MAX_CHARACTERS_FOR_DESCRIPTION));
}

// Inputs that are not there are skipped, which makes the call harmless before the form is filled.
void EditProfileScreen::setInputsFrozen(bool frozen) {
    for (const char* id : INPUTS)
        if (auto field = input(id)) frozen ? field->freeze() : field->unfreeze();
}

// A controller left from an earlier call is detached first, so that two of them do not move the
// same content. Scrolling starts from the content's y under the header.
void EditProfileScreen::attachScroll() {
    if (_scroll) _scroll->removeScrollControll();
    _scroll = std::make_shared<ScrollController>();
    MobileUIUtils::setupVerticalScrollController(*_scroll, _content,
                                                 std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 _content->y(), true, 0, 90);
    _scroll->addEventListener(ScrollController::SCROLL_POSITION_CHANGE, [this] { onScrollMoved(); }, _buildLife);
    for (const char* stop : {ScrollController::SCROLL_MOVE_STOP, ScrollController::MOTION_STOPPED})
        _scroll->addEventListener(stop, [this] { onScrollStopped(); }, _buildLife);
}

void EditProfileScreen::onScrollMoved() {
    // Position changes with no vertical speed leave the inputs usable; only real movement freezes
    // them. onScrollStopped thaws them again.
    if (_scroll && (_scroll->speed().y != 0)) setInputsFrozen(true);
}

// Each input comes back over its field unless the scroll has carried its field under the header.
void EditProfileScreen::onScrollStopped() {
    // The scroll position is negative once the content has moved up, hence the sign change. At
    // -250 with a header height of 120, an input with y 100 has the limit 120 + 10 + 100 = 230 and
    // stays frozen, while one with y 200 has 330 and is thawed.
    const double scrolled = _scroll ? -_scroll->scrollPosition().y : 0;
    const double headerHeight = _header ? _header->height() : 0;
    for (const char* id : INPUTS)
        if (auto field = input(id))
            if (scrolled < headerHeight + 10 + field->y()) field->unfreeze();
}

// --- The picture

void EditProfileScreen::ensurePicker() {
    // One picker serves the whole build, because save takes the image data from this same object.
    // It is created at the first use and dropped by close, so without a picture change save finds
    // none.
    if (_imagePicker) return;
    const auto registry = NativeServiceRegistry::instance();
    const auto& picker = registry ? registry->imagePicker() : nullptr;
    if (picker) _imagePicker = picker->getInstance(IImagePicker::MAX_IMAGE_WIDTH, IImagePicker::MAX_IMAGE_HEIGHT);
}

// Freezes the inputs and stops scrolling while the popup is up; the listener for its removal
// undoes both. That listener is connected before the popup is set so that the removal cannot be
// missed.
void EditProfileScreen::changePicture() {
    setInputsFrozen(true);
    if (_scroll) _scroll->setVerticalScrollingEnabled(false);
    UIUtils::playClick();
    ScreenManager* s = ScreenManager::installedManager();
    if (!s) return;
    const Guard alive = _buildLife.guard();
    _popupRemoved = s->addEventListener(ScreenManagerEvent::POPUP_REMOVED, [this, alive] {
        if (alive.expired()) return;
        // Disconnecting here makes the listener serve one popup only; the next changePicture
        // connects a new one.
        _popupRemoved.disconnect();
        if (_scroll) _scroll->setVerticalScrollingEnabled(true);
        setInputsFrozen(false);
    }, _buildLife);
    // The choice runs once the popup is gone.
    const auto afterRemoval = [this, alive](void (EditProfileScreen::*step)()) {
        if (alive.expired()) return;
        // Waits for the next turn of the loop, and belongs to _buildLife so that a step still
        // queued when the screen closes is not run.
        Loop::current().callLater(0, [this, step] { (this->*step)(); }, _buildLife);
    };
    s->setCurrentPopUp(
        std::make_shared<ChangeProfilePicturePopup>([afterRemoval] { afterRemoval(&EditProfileScreen::takePhoto); },
                                                    [afterRemoval] { afterRemoval(&EditProfileScreen::pickImage); }),
        true);
}

void EditProfileScreen::takePhoto() {
    ensurePicker();
    if (!_imagePicker) return;
    if (ScreenManager* s = ScreenManager::installedManager()) s->showLoadingScreen();
    const Guard alive = _buildLife.guard();
    auto picker = _imagePicker;
    // The result counts only if the same build is alive and still uses this picker. The lambda
    // holds its own reference, which keeps the picker in existence until the answer comes.
    picker->takePhoto(true)->onResult([this, alive, picker](const Either& result) {
        if (!alive.expired() && picker == _imagePicker) afterPicker(result, false);
    });
}

void EditProfileScreen::pickImage() {
    ensurePicker();
    if (!_imagePicker) return;
    // Frozen again here because the removal of the popup may have thawed all inputs. afterPicker
    // thaws it when called with gallery set to true.
    if (auto description = input(DESCRIPTION_FIELD)) description->freeze();
    if (ScreenManager* s = ScreenManager::installedManager()) s->showLoadingScreen();
    std::optional<ScreenRect> anchor;
    if (auto edit = _form ? _form->getDescendantAs<DisplayObject>("editPicture") : nullptr)
        anchor = ScreenRect{edit->x() + edit->width() - 20, edit->y() + edit->height() / 2 + 20, 1, 1};
    const Guard alive = _buildLife.guard();
    auto picker = _imagePicker;
    picker->pickImage(true, anchor)->onResult([this, alive, picker](const Either& result) {
        if (!alive.expired() && picker == _imagePicker) afterPicker(result, true);
    });
}

// Shared end of both picker paths. A picture replaces the shown one, a cancel passes silently, and
// another failure brings up a popup; the loading screen goes away in all three cases.
void EditProfileScreen::afterPicker(const Either& result, bool gallery) {
    ScreenManager* s = ScreenManager::installedManager();
    if (result.isRight()) {
        auto container = _form ? _form->getDescendantAs<DisplayObjectContainer>("profileIMG.picture") : nullptr;
        auto shown = result.getRight().as<DisplayObject>();
        if (container && shown) {
            // Earlier pictures are hidden, not removed, and this has to run before addChild or the
            // new one would be hidden too.
            for (int i = 0; i < container->numChildren(); ++i) container->getChildAt(i)->setVisible(false);
            // Dividing by the current scale gives the natural size: a width of 300 at scale 0.5 is
            // 600, so the new scale is 200 / 600. Each axis is fitted on its own, and the lower
            // limits keep both divisions away from zero.
            const double w = std::max(1.0, shown->width() / std::max(1e-9, shown->scaleX()));
            const double h = std::max(1.0, shown->height() / std::max(1e-9, shown->scaleY()));
            shown->setScaleX(PICTURE_SIZE / w);
            shown->setScaleY(PICTURE_SIZE / h);
            container->addChild(shown);
            _chosenPicture = shown;
        }
    } else if (result.getLeft().toText() != ImagePickerFailure::CANCELLED && s) {
        s->showOneButtonPopupWithFuture(UIUtils::translate("USERNAME_ERROR_POPUP_TITLE"),
                                        UIUtils::translate("CHOOSE_PHOTO_ERROR"), UIUtils::translate("OK_BTN"));
    }
    if (s) s->removeLoadingScreen();
    if (gallery)
        if (auto description = input(DESCRIPTION_FIELD)) description->unfreeze();
    if (DeviceUtil::isiOS()) {
        auto pixel = std::make_shared<Bitmap>(std::make_shared<BitmapData>(1, 1, true, 0));
        addChild(pixel);
        // A weak reference, so the timer does not keep the bitmap in existence if it is dropped
        // earlier.
        std::weak_ptr<Bitmap> weak = pixel;
        Loop::current().callLater(IOS_REDRAW_MS, [weak] {
            if (auto p = weak.lock(); p && p->parent()) p->parent()->removeChild(p.get());
        }, _buildLife);
    }
}

// --- Saving and leaving

void EditProfileScreen::save() {
    UIUtils::playClick();
    ProfileController* profiles = ProfileController::instance();
    if (!profiles) return;
    const auto attachment = _imagePicker ? _imagePicker->imageData() : nullptr;
    // Taken from _life, not _buildLife: a rotation during the request ends the build, and the
    // answer must still be able to leave the screen.
    const Guard alive = _life.guard();
    profiles
        ->updateProfile(_details, textOf(DESCRIPTION_FIELD), textOf(FIRST_NAME_FIELD), textOf(LAST_NAME_FIELD),
                        textOf(LOCATION_FIELD), attachment)
        ->mapResult([](const Either& result) { return Errors::groupUsernameErrors(result); })
        ->onResult([alive](const Either& result) {
            if (alive.expired()) return;
            if (result.isLeft()) {
                Logger::warn(std::string(UPDATE_ERROR_LOG) + result.getLeft().toText());
                return;
            }
            if (Game* game = Game::current()) game->showPreviousScreen();
        });
}

// Serves both the header button and the native back callback.
void EditProfileScreen::cancel() {
    UIUtils::playClick();
    if (IScreenManager* s = IScreenManager::installed()) s->showPreviousScreen();
}

void EditProfileScreen::rebuild() {
    std::string texts[4];
    // Read before close, which disposes the native inputs; afterwards textOf would give empty
    // strings.
    for (int i = 0; i < 4; ++i) texts[i] = textOf(INPUTS[i]);
    if (auto stage = UIUtils::stage()) stage->setFocus(nullptr);
    close();
    build();
    prepareForTransitionAsComplete();
    for (int i = 0; i < 4; ++i)
        if (auto field = input(INPUTS[i])) field->setText(texts[i]);
    updateCounter();
    setInputsFrozen(false);
}

// Runs on removal, on destroy, in the destructor and within rebuild, so it has to bear being
// called twice: each step is skipped or has no effect once its member is empty. _life is left
// alone, so the stage listeners can build the screen again.
void EditProfileScreen::close() {
    _orientation.disconnect();
    _popupRemoved.disconnect();
    // Ended before anything is taken down, so that no callback of this build meets a half-cleared
    // screen.
    _buildLife.end();
    if (_scroll) _scroll->removeScrollControll();
    _scroll.reset();
    if (_inputsMade)
        for (const char* id : INPUTS) Game::disposeNativeText(id);
    _inputsMade = false;
    _loader.reset();
    removeChildren();
    _header.reset();
    _form.reset();
    _content.reset();
    _cancelButton.reset();
    _saveButton.reset();
    _topStrip.reset();
    _chosenPicture.reset();
    _imagePicker.reset();
    // Unregistered while the callback is still held. The reset after it lets the next build
    // register a new one.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback.reset();
    _built = false;
}

void EditProfileScreen::prepareForTransitionIn() { setInputsFrozen(true); }

void EditProfileScreen::prepareForTransitionAsComplete() {
    ScreenManager* s = ScreenManager::installedManager();
    // With a popup open the inputs stay frozen; for the change-photo popup, the listener set in
    // changePicture thaws them on its removal.
    if (s && s->currentPopUp()) return;
    setInputsFrozen(false);
}

void EditProfileScreen::prepareForTransitionOut() { setInputsFrozen(true); }

void EditProfileScreen::destroy() { close(); }

}  // namespace qx

/*
 * Shows the report form for one player and sends the report. Once on the stage, the screen builds
 * the form at once or first loads the player's details, and buildContent then wires the drop-down,
 * the native comment input and the send button. Turning the device throws the form away and builds
 * a new one, while _selected and _sent stay and the comment is carried over. Four lifetimes bound
 * the callbacks: _life for the screen, _formLife for one form, _optionsLife for an open drop-down
 * and _sendLife for the send button's listener.
 */
#include "profile/screens/ReportUserScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/Game.h"
#include "core/log/Logger.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "profile/ProfileController.h"
#include "pvp/PvPStatus.h"
#include "server/ProfileDetails.h"
#include "ui/FontManager.h"
#include "ui/INativeText.h"
#include "ui/ISoundManager.h"
#include "ui/IStageText.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfileDetailsLoaderView.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/DropDownLabelLayout.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/helpers/NativeTextInputHelper.h"
#include "ui/helpers/StateTextInputHelper.h"

// Built by the screen manager with the game (or null) and the reported player's id (or null).
QX_REGISTER_CLASS_WITH_ARGUMENTS(ReportUserScreen, "profile", [](const std::vector<qx::Value>& a) {
    auto status = a.size() > 0 ? a[0].as<qx::PvPStatus>() : nullptr;
    std::optional<std::string> id;
    // An empty id text counts as no id, so no details are loaded for it.
    if (a.size() > 1 && !a[1].isNull() && !a[1].toText().empty()) id = a[1].toText();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ReportUserScreen>(std::move(status), std::move(id)));
});
QX_REGISTER_INTERFACE(ReportUserScreen, ITransitionScreen);

namespace qx {

namespace {

// The first text is a translation key for the label on screen; the second goes into the report as
// it stands, whatever the player's language.
constexpr std::pair<const char*, const char*> REASONS[ReportUserScreen::REASON_COUNT] = {
    {"ABUSE_IN_CHAT", "Abuse in chat"},
    {"ABUSE_IN_PROFILE", "Abuse in profile"},
    {"ABUSE_IN_GAME", "Abuse in game"},
    {"ABUSE_OTHER", "Other"}};
constexpr int FRAME_CLOSED = 1;
constexpr int FRAME_OPEN = 2;
constexpr double DISABLED_ALPHA = 0.5;
constexpr double HEADER_GAP = 10;
constexpr double SEND_SLIDE = 100;

// Grows with every build of report content in the app's run.
int& inputCounter() {
    static int counter = 0;
    return counter;
}


// Counts UTF-8 characters rather than bytes by skipping continuation bytes, whose top two bits are
// 10. "é" is C3 A9: C3 counts, A9 & C0 is 80 and does not, so the result is 1.
std::size_t reportUserScreenCharacters(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

const char* ReportUserScreen::reasonKey(std::size_t index) { return index < REASON_COUNT ? REASONS[index].first : ""; }
const char* ReportUserScreen::reasonText(std::size_t index) { return index < REASON_COUNT ? REASONS[index].second : ""; }

ReportUserScreen::ReportUserScreen(std::shared_ptr<PvPStatus> pvpStatus, std::optional<std::string> profileId)
    : BasicScreen("report user", std::string("REPORT_USER")),
      _pvpStatus(std::move(pvpStatus)),
      _profileId(std::move(profileId)) {}

ReportUserScreen::~ReportUserScreen() {
    _life.end();
    if (!_inputId.empty()) Game::disposeNativeText(_inputId);
}

void ReportUserScreen::onAddedToStage(Event& event) {
    BasicScreen::onAddedToStage(event);
    // Details are loaded only when an id is all there is. A game already names the opponent, and
    // with neither of the two the form is built with an empty name and id.
    if (_pvpStatus || !_profileId) {
        buildContent();
        return;
    }
    const Guard alive = _life.guard();
    _loader = std::make_unique<ProfileDetailsLoaderView>(
        *_profileId, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
        [this, alive](const std::shared_ptr<ProfileDetails>& details) {
            // The answer may come after the screen has ended, so the guard is checked before any
            // member is touched.
            if (alive.expired()) return;
            _details = details;
            buildContent();
        });
    _loader->load();
}

// --- Building

void ReportUserScreen::buildContent() {
    // A loaded name wins if it is not empty, then the game's opponent name. The id goes the other
    // way round: the game first, then the details, then the id given to the constructor.
    if (_details && !_details->getName().empty())
        _name = _details->getName();
    else if (_pvpStatus)
        _name = _pvpStatus->getOpponentName();
    if (_pvpStatus)
        _reportedId = _pvpStatus->getOpponentId();
    else if (_details)
        _reportedId = _details->getId().value_or(_profileId.value_or(""));
    else
        _reportedId = _profileId.value_or("");

    // Ends the listeners, tweens and input callbacks of an earlier form before _form is replaced,
    // as they act on whatever _form and _placeholder hold.
    _formLife.end();
    _form = ClipLibrary::instance().create(FORM_LINKAGE);
    if (!_form) _form = std::make_shared<MovieClip>();
    _form->stop();
    UIUtils::scaleAndCenterToFit(*_form, true, false);
    _form->setY((_header ? _header->y() + _header->height() : 0) + HEADER_GAP);
    addChildAt(_form, 0);

    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(_form->getDescendantAs<TextField>("whyText"), "WHY_REPORTING", Value::object({{"name", _name}}), false,
                   false);
    if (auto drop = dropDown()) {
        drop->gotoAndStop(FRAME_CLOSED);
        // The layout is captured before the first reason is written, so that closeDropDown can go
        // back to the label as the clip has it.
        if (auto field = mainText()) _mainLayout.capture(*field);
        writeReason(mainText(), _selected);
        if (auto area = drop->getChildByName("clickArea"))
            area->addEventListener(MouseEvent::CLICK, [this] { tapDropDown(); }, _formLife);
    }
    buildComment("");
    if (auto send = _form->getDescendantAs<MovieClip>("sendButton")) {
        if (ITranslationManager* t = UIUtils::translationManager())
            t->setText(send->getDescendantAs<TextField>("textfield"), "REPORT_SONG_SEND_REPORT");
        ButtonHelper::setupButton(send);
        Tween::to(send, 0.2, {{"y", send->y() + SEND_SLIDE}}, {.owner = _formLife.guard()});
        // A form rebuilt after a report was sent gets no listener, which keeps the limit of one
        // report across a turn of the device.
        if (!_sent) listenToSend();
    }
    if (auto more = _form->getChildByName("moreInfo")) {
        more->setAlpha(0);
        Tween::to(more, 0.4, {{"alpha", 1}}, {.owner = _formLife.guard()});
    }
    // The new input is still empty here, so the send button starts disabled.
    onCommentChanged();
}

void ReportUserScreen::buildComment(const std::string& text) {
    // Each build disposes the input of the build before it.
    if (!_inputId.empty()) Game::disposeNativeText(_inputId);
    if (_placeholder) _placeholder->destroy();
    _placeholder.reset();
    // The counter is shared by all screens of this class and only grows, so a new input never
    // takes the identifier of an earlier one; the first is the placeholder key followed by 1.
    _inputId = std::string(PLACEHOLDER_KEY) + std::to_string(++inputCounter());
    auto outline = _form->getDescendantAs<MovieClip>("commentText");
    auto field = outline ? outline->getDescendantAs<TextField>("text") : nullptr;
    if (!field) return;
    TextFormat format = field->defaultTextFormat();
    // Shrinks the size to four fifths, rounded to a whole number: 30 becomes 24. A format without
    // a size is left alone. This comes before the helper and the native input are given the field.
    if (format.size) format.size = static_cast<int>(std::lround(*format.size * 0.8));
    field->setDefaultTextFormat(format);
    _placeholder = std::make_unique<NativeTextInputHelper>(field, PLACEHOLDER_KEY, 0.5);
    StateTextInputHelper::setup(outline, nullptr);
    StateTextInputHelper::addFocusEvents(outline, field);
    // The native input's callbacks can outlive this form, so each of them checks the guard of
    // _formLife before it uses the screen.
    const Guard alive = _formLife.guard();
    auto native = Game::replaceTextFieldInstance(field, _inputId, [this, alive](INativeText&) {
        if (!alive.expired() && _placeholder) _placeholder->onFocusIn();
    });
    if (!native) return;
    native->setMaxChars(0);
    _placeholder->setNativeText(native);
    native->setOnFocusOutCallback([this, alive] {
        if (!alive.expired() && _placeholder) _placeholder->onFocusOut();
    });
    native->setOnChangeCallback([this, alive](INativeText&) {
        if (!alive.expired()) onCommentChanged();
    });
    if (!text.empty()) {
        native->setText(text);
        field->setText("");
    }
}

void ReportUserScreen::removeContent() {
    _formLife.end();
    _optionsLife.end();
    _sendLife.end();
    if (_placeholder) _placeholder->destroy();
    _placeholder.reset();
    if (!_inputId.empty()) Game::disposeNativeText(_inputId);
    if (_form) UIUtils::removeFromParent(_form);
    _form.reset();
    _mainLayout.clear();
}

std::shared_ptr<INativeText> ReportUserScreen::input() const {
    return _inputId.empty() ? nullptr : Game::getNativeTextById(_inputId);
}

std::string ReportUserScreen::comment() const {
    auto field = input();
    // A missing input reads as an empty comment, which leaves the send button disabled.
    return field ? field->text() : std::string();
}

std::shared_ptr<MovieClip> ReportUserScreen::dropDown() const {
    return _form ? _form->getDescendantAs<MovieClip>("dropDown") : nullptr;
}

std::shared_ptr<TextField> ReportUserScreen::mainText() const {
    auto drop = dropDown();
    return drop ? drop->getDescendantAs<TextField>("mainText") : nullptr;
}

void ReportUserScreen::writeReason(const std::shared_ptr<TextField>& field, std::size_t reason) {
    DropDownLabelLayout::write(field, UIUtils::translate(reasonKey(reason)));
}

// --- The comment and the send button

bool ReportUserScreen::isSendEnabled() const {
    auto send = _form ? _form->getDescendantAs<MovieClip>("sendButton") : nullptr;
    // The enabled state is read back from the button itself, so the alpha of exactly 1 that
    // onCommentChanged sets matters: an alpha tween on this button would make it count as disabled
    // while it runs.
    return send && send->mouseEnabled() && send->alpha() == 1;
}

void ReportUserScreen::onCommentChanged() {
    auto send = _form ? _form->getDescendantAs<MovieClip>("sendButton") : nullptr;
    if (!send) return;
    // Ten characters are enough, nine are not. Spaces count too, as the text is not trimmed.
    const bool enough = reportUserScreenCharacters(comment()) >= MIN_COMMENT_CHARS;
    send->setAlpha(enough ? 1 : DISABLED_ALPHA);
    send->setMouseEnabled(enough);
    send->setMouseChildren(enough);
}

void ReportUserScreen::listenToSend() {
    // Ending the old lifetime first leaves one listener however often this is called, so one tap
    // cannot run tapSend twice.
    _sendLife.end();
    if (auto send = _form ? _form->getChildByName("sendButton") : nullptr)
        send->addEventListener(MouseEvent::CLICK, [this] { tapSend(); }, _sendLife);
}

void ReportUserScreen::tapSend() {
    if (_sent || !_form) return;
    // With the options open, a tap on send just closes them; sending takes another tap.
    if (isDropDownOpen()) {
        closeDropDown();
        return;
    }
    if (!isSendEnabled()) return;
    // One report per visit.
    _sent = true;
    // _sent alone already stops a second report, also for direct calls to tapSend; ending the
    // lifetime takes the listener off as well.
    _sendLife.end();
    ProfileController* profiles = ProfileController::instance();
    if (!profiles) return;
    const std::string text = comment();
    FuturePtr sent = profiles->reportProfile(_pvpStatus, _reportedId, reasonText(_selected),
                                             text.empty() ? std::nullopt : std::optional<std::string>(text));
    if (!sent) return;
    // A report the server did not take can be sent again.
    const Guard alive = _life.guard();
    sent->onError([this, alive] {
        if (alive.expired()) return;
        _sent = false;
        if (_form) listenToSend();
    });
}

// --- The drop-down

bool ReportUserScreen::isDropDownOpen() const {
    auto drop = dropDown();
    // The clip's frame is the only record of the open state, so every opening and closing has to
    // go through gotoAndStop.
    return drop && drop->currentFrame() != FRAME_CLOSED;
}

void ReportUserScreen::tapDropDown() {
    UIUtils::playClick();
    if (isDropDownOpen())
        closeDropDown();
    else
        openDropDown();
}

void ReportUserScreen::openDropDown() {
    auto drop = dropDown();
    if (!drop) return;
    // The native input would cover the options.
    if (auto field = input()) {
        field->freeze();
        if (auto stageText = field->stageText()) stageText->setVisible(false);
    }
    drop->gotoAndStop(FRAME_OPEN);
    _optionsLife.end();
    _offered.clear();
    // The chosen reason is left out, so button numbers and reason indexes differ. With reason 1
    // selected, _offered is {0, 2, 3}; button2 shows reason 2 and calls chooseOption(2), which
    // reads _offered[1], again 2.
    for (std::size_t i = 0; i < REASON_COUNT; ++i)
        if (i != _selected) _offered.push_back(i);
    for (std::size_t n = 0; n < _offered.size(); ++n) {
        auto button = drop->getDescendantAs<MovieClip>("button" + std::to_string(n + 1));
        if (!button) continue;
        writeReason(button->getDescendantAs<TextField>("textfield"), _offered[n]);
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [this, n] {
            UIUtils::playClick();
            chooseOption(n + 1);
        }, _optionsLife);
    }
}

void ReportUserScreen::chooseOption(std::size_t optionNumber) {
    if (!isDropDownOpen() || optionNumber < 1 || optionNumber > _offered.size()) return;
    // The reason is taken before closeDropDown, which empties _offered and writes the label from
    // _selected.
    _selected = _offered[optionNumber - 1];
    closeDropDown();
}

void ReportUserScreen::closeDropDown() {
    auto drop = dropDown();
    if (!drop) return;
    _optionsLife.end();
    _offered.clear();
    drop->gotoAndStop(FRAME_CLOSED);
    if (auto field = mainText(); field && _mainLayout.isCaptured()) {
        // The built layout is put back before the write, so the new reason is not laid out on top
        // of what the previous one left.
        _mainLayout.restore(*field);
        writeReason(field, _selected);
    }
    // Undoes the freeze and the hiding done in openDropDown, so the comment can be edited again.
    if (auto field = input()) {
        field->unfreeze();
        if (auto stageText = field->stageText()) stageText->setVisible(true);
    }
}

// --- Turning and leaving

void ReportUserScreen::prepareForTransitionIn() {
    // Assigning the connection replaces the one held before; prepareForTransitionOut drops it by
    // assigning an empty one, so turns are followed only between the two calls.
    _orientationListener = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); });
}

void ReportUserScreen::prepareForTransitionOut() { _orientationListener = ScopedConnection(); }

void ReportUserScreen::onOrientationChanged() {
    if (!_form) return;
    // The comment has to be read before removeContent, which disposes the input that holds it. The
    // header comes before the form, because buildContent places the form below it.
    const std::string kept = comment();
    removeContent();
    createHeader();
    buildContent();
    if (!kept.empty())
        if (auto field = input()) {
            field->setText(kept);
            if (auto outline = _form->getDescendantAs<MovieClip>("commentText"))
                if (auto text = outline->getDescendantAs<TextField>("text")) text->setText("");
        }
    // buildContent left the button disabled for an empty input, so the state is worked out again
    // from the restored comment.
    onCommentChanged();
}

void ReportUserScreen::destroy() {
    _orientationListener = ScopedConnection();
    _loader.reset();
    removeContent();
    // From here on a late details answer or a failed report finds its guard expired and does
    // nothing.
    _life.end();
    BasicScreen::destroy();
}

}  // namespace qx

/*
 * Wraps one NativeTextInput, which init creates, and turns its signals into events of this object.
 * Gaining the focus also subscribes to the keyboard service, and that subscription lasts until the
 * keyboard has hidden, the input is disposed or this object is destroyed, so it can outlive the
 * focus. Two Lifetime members keep the input's listeners and the keyboard's apart, because they
 * start and end at different moments. One focus hook is shared by all instances and is told of
 * each gain and loss of focus after the event has been dispatched. Before init, getters return a
 * fallback and setters do nothing.
 */
#include "ui/MobileStageText.h"

#include "core/native/IKeyboardManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/InstanceResets.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/SoftKeyboardEvent.h"
#include "platform/display/TextEvent.h"
#include "platform/textinput/NativeTextInput.h"

namespace qx {

namespace {

// A function-local static is built on first use, so the hook can be set from other static
// initialisers whatever order they run in.
MobileStageText::FocusHook& focusHook() {
    static MobileStageText::FocusHook hook;
    return hook;
}

const InstanceResets::Registration mobileStageTextResetRegistration(InstanceResets::Game, &MobileStageText::resetInstance);

}  // namespace

void MobileStageText::setFocusHook(FocusHook hook) { focusHook() = std::move(hook); }

// Clears only the shared hook; existing inputs keep their native input and their listeners.
void MobileStageText::resetInstance() { focusHook() = nullptr; }

MobileStageText::MobileStageText() = default;

// The handlers in both lifetimes capture this, so they are cut off before any member is destroyed.
MobileStageText::~MobileStageText() {
    _inputListeners.end();
    _keyboardListeners.end();
}

// Can be called again: the old input's listeners end first, then the assignment destroys that
// input and the new one starts with its own settings, taking nothing over from the old one.
void MobileStageText::init(bool multiline) {
    _inputListeners.end();
    _input = std::make_unique<NativeTextInput>(multiline);
    _input->focusIn().add([this] { focused(); }, _inputListeners);
    _input->focusOut().add([this] { blurred(); }, _inputListeners);
    _input->changed().add([this] { dispatchEvent(std::make_shared<TextEvent>(TextEvent::CHANGE, "", false, false)); },
                          _inputListeners);
    _input->keyDown().add(
        [this](NativeTextInput::KeyPress& press) {
            // The press waits for the listeners' verdict: when dispatchEvent returns false, the
            // refusal is handed back to the native input, which is why press is taken by
            // reference.
            auto e = std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, press.keyCode);
            if (!dispatchEvent(e)) press.preventDefault();
        },
        _inputListeners);
    _input->mouseFocusChange().add(
        [this](NativeTextInput::FocusChange& change) {
            auto e = std::make_shared<FocusEvent>(FocusEvent::MOUSE_FOCUS_CHANGE, false, true);
            if (!dispatchEvent(e)) change.preventDefault();
        },
        _inputListeners);
}

// Without a registry or keyboard service this returns early and no soft-keyboard events are sent.
// Otherwise the previous subscriptions end first, so that gaining the focus twice does not send
// each event twice.
void MobileStageText::watchKeyboard() {
    auto registry = NativeServiceRegistry::instance();
    const auto& keyboard = registry ? registry->keyboardManager() : nullptr;
    if (!keyboard) return;
    _keyboardListeners.end();
    auto send = [this](const char* type) { dispatchEvent(std::make_shared<SoftKeyboardEvent>(type)); };
    keyboard->keyboardWillShow().add([send] { send(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATING); }, _keyboardListeners);
    keyboard->keyboardDidShow().add([send] { send(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE); }, _keyboardListeners);
    keyboard->keyboardDidHide().add(
        [this, send] {
            // Listening stops here and not in blurred(), so the deactivate event still goes out
            // when the focus leaves before the keyboard does. It stops before the event is sent: a
            // listener that focuses the input again makes new subscriptions, and ending them
            // afterwards would drop those too.
            _keyboardListeners.end();
            send(SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE);
        },
        _keyboardListeners);
}

// The keyboard is watched before FOCUS_IN goes out, so keyboard notices raised while its listeners
// run are not missed.
void MobileStageText::focused() {
    watchKeyboard();
    dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_IN));
    // The hook is copied before the call, so it may replace or clear the shared one while it runs.
    if (auto hook = focusHook()) hook(true);
}

void MobileStageText::blurred() {
    dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_OUT));
    if (auto hook = focusHook()) hook(false);
}

// Every member but init needs the input that init makes.
#define QX_INPUT_GET(expr, fallback) return _input ? _input->expr : fallback
// Expands to an if without braces or a closing semicolon, so use it only as a whole statement. A
// value set before init is dropped, not kept for later: setText("abc") followed by init leaves the
// new input without that text.
#define QX_INPUT_SET(expr) \
    if (_input) _input->expr

bool MobileStageText::editable() const { QX_INPUT_GET(editable(), false); }
void MobileStageText::setEditable(bool on) { QX_INPUT_SET(setEditable(on)); }
std::string MobileStageText::text() const { QX_INPUT_GET(text(), std::string()); }
void MobileStageText::setText(const std::string& text) { QX_INPUT_SET(setText(text)); }
void MobileStageText::setClearButtonMode(const std::string& mode) { QX_INPUT_SET(setClearButtonMode(mode)); }
std::string MobileStageText::fontFamily() const { QX_INPUT_GET(fontFamily(), std::string()); }
void MobileStageText::setFontFamily(const std::string& family) { QX_INPUT_SET(setFontFamily(family)); }
int MobileStageText::fontSize() const { QX_INPUT_GET(fontSize(), 0); }
void MobileStageText::setFontSize(int size) { QX_INPUT_SET(setFontSize(size)); }
// The fallback 0 is also the value of black, so it does not tell a missing input from a black one.
std::uint32_t MobileStageText::color() const { QX_INPUT_GET(color(), 0u); }
void MobileStageText::setColor(std::uint32_t rgb) { QX_INPUT_SET(setColor(rgb)); }
std::string MobileStageText::fontWeight() const { QX_INPUT_GET(fontWeight(), std::string()); }
void MobileStageText::setFontWeight(const std::string& weight) { QX_INPUT_SET(setFontWeight(weight)); }
std::string MobileStageText::fontPosture() const { QX_INPUT_GET(fontPosture(), std::string()); }
void MobileStageText::setFontPosture(const std::string& posture) { QX_INPUT_SET(setFontPosture(posture)); }
bool MobileStageText::displayAsPassword() const { QX_INPUT_GET(displayAsPassword(), false); }
void MobileStageText::setDisplayAsPassword(bool on) { QX_INPUT_SET(setDisplayAsPassword(on)); }
int MobileStageText::maxChars() const { QX_INPUT_GET(maxChars(), 0); }
void MobileStageText::setMaxChars(int count) { QX_INPUT_SET(setMaxChars(count)); }
bool MobileStageText::multiline() const { QX_INPUT_GET(multiline(), false); }
std::string MobileStageText::restrict() const { QX_INPUT_GET(restrict(), std::string()); }
void MobileStageText::setRestrict(const std::string& pattern) { QX_INPUT_SET(setRestrict(pattern)); }
std::string MobileStageText::returnKeyLabel() const { QX_INPUT_GET(returnKeyLabel(), std::string()); }
void MobileStageText::setReturnKeyLabel(const std::string& label) { QX_INPUT_SET(setReturnKeyLabel(label)); }
std::string MobileStageText::textAlign() const { QX_INPUT_GET(textAlign(), std::string()); }
void MobileStageText::setTextAlign(const std::string& align) { QX_INPUT_SET(setTextAlign(align)); }
std::string MobileStageText::softKeyboardType() const { QX_INPUT_GET(softKeyboardType(), std::string()); }
void MobileStageText::setSoftKeyboardType(const std::string& type) { QX_INPUT_SET(setSoftKeyboardType(type)); }
std::string MobileStageText::autoCapitalize() const { QX_INPUT_GET(autoCapitalize(), std::string()); }
void MobileStageText::setAutoCapitalize(const std::string& mode) { QX_INPUT_SET(setAutoCapitalize(mode)); }
bool MobileStageText::autoCorrect() const { QX_INPUT_GET(autoCorrect(), false); }
void MobileStageText::setAutoCorrect(bool on) { QX_INPUT_SET(setAutoCorrect(on)); }
std::string MobileStageText::locale() const { QX_INPUT_GET(locale(), std::string()); }
void MobileStageText::setLocale(const std::string& locale) { QX_INPUT_SET(setLocale(locale)); }
void MobileStageText::assignFocus() { QX_INPUT_SET(assignFocus()); }
void MobileStageText::selectRange(int anchorIndex, int activeIndex) { QX_INPUT_SET(selectRange(anchorIndex, activeIndex)); }
int MobileStageText::selectionActiveIndex() const { QX_INPUT_GET(selectionActiveIndex(), 0); }
int MobileStageText::selectionAnchorIndex() const { QX_INPUT_GET(selectionAnchorIndex(), 0); }
Stage* MobileStageText::stage() const { QX_INPUT_GET(stage(), nullptr); }
void MobileStageText::setStage(Stage* stage) { QX_INPUT_SET(setStage(stage)); }
// The extra parentheses are needed: the preprocessor would otherwise split the macro argument at
// the commas inside the braces.
Rectangle MobileStageText::viewPort() const { QX_INPUT_GET(viewPort(), (Rectangle{0, 0, 0, 0})); }
void MobileStageText::setViewPort(const Rectangle& rect) { QX_INPUT_SET(setViewPort(rect)); }
// Before init this returns false and leaves the bitmap untouched.
bool MobileStageText::drawViewPortToBitmapData(BitmapData& bitmap) {
    QX_INPUT_GET(drawViewPortToBitmapData(bitmap), false);
}
bool MobileStageText::visible() const { QX_INPUT_GET(visible(), false); }

#undef QX_INPUT_GET
#undef QX_INPUT_SET

// A second call, or one before init, does nothing. The input object is kept after disposal, so
// later getters still reach it and do not return their fallbacks.
void MobileStageText::dispose() {
    if (!_input || _input->disposed()) return;
    // Read before disposal, since the answer decides whether the hook must hear that the focus is
    // gone; without that call the hook's last word would be true.
    const bool hadFocus = _input->hasFocus();
    _input->dispose();
    _keyboardListeners.end();
    if (hadFocus)
        if (auto hook = focusHook()) hook(false);
}

// An empty result means success or that there is no input yet; the error is returned only when the
// native input refuses the change.
std::optional<Error> MobileStageText::setVisible(bool on) {
    if (!_input) return std::nullopt;
    if (!_input->setVisible(on)) return disposedError();
    return std::nullopt;
}

}  // namespace qx

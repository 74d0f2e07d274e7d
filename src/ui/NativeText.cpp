/*
 * Connects a placeholder in the display tree to a native text input. init() creates the input,
 * stage events attach and detach it, and render() turns the placeholder's position and scaled size
 * into the input's viewport. The input is reached through _st, which is null until init() has run;
 * calls that need it do nothing before then. Input events reach the owner's callbacks through
 * listeners that setupEventListeners() connects. freeze() hides the live input, usually behind a
 * picture of it, and unfreeze() brings it back.
 */
#include "ui/NativeText.h"

#include <algorithm>
#include <cmath>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/IKeyboardManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/TextCase.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SoftKeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"
#include "ui/EnterPressedAction.h"
#include "ui/IKeyboardDownState.h"
#include "ui/IStageText.h"
#include "ui/IStageTextFactory.h"
#include "ui/MobileUIUtils.h"

namespace qx {

NativeText::~NativeText() = default;

// Has to come before the setters that act on the input: they skip a null _st without a word, so a
// text set earlier is lost.
void NativeText::init(unsigned numberOfLines) {
    _stageArrival = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAddedToStage(); });
    _stageDeparture = addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onRemovedFromStage(); });
    _numberOfLines = numberOfLines;
    _st = IStageTextFactory::create();
    // Counts of 0 and 1 both pass false here; 2 is the first to pass true.
    _st->init(numberOfLines > 1);
}

// Works once; later calls return at the flag. The two stage listeners stay connected, but their
// handlers do nothing once _disposed is set.
void NativeText::dispose() {
    if (_disposed) return;
    // Passing true is what disconnects the click-out listener.
    setBlurOnClickOut(true);
    for (auto& c : _inputListeners) c.disconnect();
    _lowerCaseListener.disconnect();
    // The pointer is kept, so stageText() still returns the disposed input.
    if (_st) _st->dispose();
    _disposed = true;
}

// Applies the keys one by one, converting each value to the type its setter takes. Anything but an
// object is ignored. With {"maxChars": 12, "foo": 1} the limit becomes 12 and "foo" is logged as
// an error.
void NativeText::setProperties(const Value& properties) {
    if (!_st || !properties.isObject()) return;
    for (const std::string& key : properties.keys()) {
        const Value v = properties.get(key);
        if (key == "softKeyboardType")
            _st->setSoftKeyboardType(v.toText());
        else if (key == "returnKeyLabel")
            _st->setReturnKeyLabel(v.toText());
        else if (key == "restrict")
            _st->setRestrict(v.toText());
        else if (key == "displayAsPassword")
            _st->setDisplayAsPassword(v.toBool());
        else if (key == "autoCapitalize")
            _st->setAutoCapitalize(v.toText());
        else if (key == "autoCorrect")
            _st->setAutoCorrect(v.toBool());
        else if (key == "maxChars")
            _st->setMaxChars(static_cast<int>(v.toNumber()));
        else if (key == "editable")
            _st->setEditable(v.toBool());
        else if (key == "textAlign")
            _st->setTextAlign(v.toText());
        else if (key == "locale")
            _st->setLocale(v.toText());
        else if (key == "clearButtonMode")
            _st->setClearButtonMode(v.toText());
        else
            // A programming error: reported, and the other keys still apply.
            Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL,
                                "NativeText.setProperties: the native input has no property " + key);
    }
}

// The product is cut to whole pixels: 25 at ratio 1.5 is 37.5 and is stored as 37. The ratio is
// read at this moment, so it must be set before the size.
void NativeText::setHeight(double height) {
    _height = static_cast<int>(height * _scaleRatio);
    render();
}

void NativeText::setWidth(double width) {
    _width = static_cast<int>(width * _scaleRatio);
    render();
}

void NativeText::assignFocus() {
    if (_st) _st->assignFocus();
}

std::string NativeText::text() const { return _st ? _st->text() : std::string(); }

void NativeText::setText(const std::string& text) {
    if (_st) _st->setText(text);
}

int NativeText::maxChars() const { return _st ? _st->maxChars() : 0; }

void NativeText::setMaxChars(int count) {
    if (_st) _st->setMaxChars(count);
}

void NativeText::setTextColor(std::uint32_t rgb) {
    if (_st) _st->setColor(rgb);
}

void NativeText::setAutoCorrect(bool on) {
    if (_st) _st->setAutoCorrect(on);
}

// Fields that are not given leave the input as it is. An empty font name, a size of 0 and a colour
// of 0 count as not given, so black has to go through setTextColor().
void NativeText::setTextFormat(const TextFormat& format) {
    _textFormat = format;
    if (!_st) return;
    if (format.font && !format.font->empty()) _st->setFontFamily(*format.font);
    // Text grows with the box: size 15 at ratio 1.5 is 22.5, passed on as 22.
    if (format.size && *format.size != 0) _st->setFontSize(static_cast<int>(*format.size * _scaleRatio));
    if (format.color && *format.color != 0) _st->setColor(*format.color);
    if (format.align) _st->setTextAlign(IStageText::alignName(format.align));
    render();
}

// The position is relative to the parent, so without one there is no stage position to compute.
// Fractions are dropped toward zero: 10.8 becomes 10 and -3.7 becomes -3.
void NativeText::render() {
    if (!parent() || !_st || _disposed) return;
    const Point p = parent()->localToGlobal({Sprite::x(), Sprite::y()});
    _st->setViewPort({std::trunc(p.x), std::trunc(p.y), static_cast<double>(_width), static_cast<double>(_height)});
}

// Leaves the viewport alone when the placeholder lies at or below the reported keyboard-down
// position. With that position at y 600, a placeholder at 600 is skipped and one at 599 is
// rendered. With no state installed, or no position reported, it renders.
void NativeText::renderIfUpState() {
    if (!parent()) return;
    if (IKeyboardDownState* state = IKeyboardDownState::installed()) {
        if (auto down = state->keyboardDownPosition()) {
            const Point p = parent()->localToGlobal({Sprite::x(), Sprite::y()});
            if (p.y >= down->y) return;
        }
    }
    render();
}

// Turning it on twice keeps one listener. Before init() the request is dropped, not remembered.
void NativeText::setForceLowerCase(bool on) {
    if (!on) {
        _lowerCaseListener.disconnect();
        return;
    }
    if (!_st || _lowerCaseListener.connected()) return;
    _lowerCaseListener = _st->addEventListener(TextEvent::CHANGE, [this] { lowerCase(); }, guard());
}

void NativeText::lowerCase() {
    // Off the input while it rewrites the text, so the rewrite is not taken for typing.
    _lowerCaseListener.disconnect();
    // Read before the text is replaced and put back afterwards, so the caret stays where the user
    // was typing: "ABc" with the caret at 2 becomes "abc" with the caret at 2.
    const int anchor = _st->selectionAnchorIndex();
    const int active = _st->selectionActiveIndex();
    _st->setText(TextCase::toLower(_st->text()));
    _st->selectRange(anchor, active);
    // Without connecting again, only the first change would be lowered.
    _lowerCaseListener = _st->addEventListener(TextEvent::CHANGE, [this] { lowerCase(); }, guard());
}

void NativeText::freeze(bool replaceWithBitmaps) {
    if (_disposed || _frozen || !_st) return;
    const Rectangle vp = _st->viewPort();
    // An empty viewport gives no picture to draw. Returning before _frozen is set leaves the input
    // live, so a size must have been rendered first.
    if (vp.width <= 0 || vp.height <= 0) return;
    _frozen = true;
    if (replaceWithBitmaps && _st->stage()) {
        auto picture = std::make_shared<BitmapData>(static_cast<int>(vp.width), static_cast<int>(vp.height), true, 0);
        _st->drawViewPortToBitmapData(*picture);
        _snapshot = std::make_shared<Bitmap>(picture);
        addChild(_snapshot);
        _snapshot->setX(0);
        _snapshot->setY(0);
        // The viewport is in stage pixels but the child is measured in the placeholder's units:
        // 150 pixels at ratio 1.5 are shown as 100.
        _snapshot->setWidth(_width / _scaleRatio);
        _snapshot->setHeight(_height / _scaleRatio);
    }
    _st->setVisible(false);
}

void NativeText::unfreeze() {
    if (_disposed || !_frozen) return;
    _frozen = false;
    // There is no snapshot after freeze(false), or when the input had no stage.
    if (_snapshot) {
        removeChild(_snapshot);
        _snapshot.reset();
    }
    // The error comes back as a value. _frozen is already false by now, so calling unfreeze()
    // again does not retry.
    if (auto error = _st->setVisible(true)) {
        if (error->errorID() == IStageText::ERROR_DISPOSED)
            Logger::warn("Couldn't set StageText visible on NativeText.unfreeze because the StageText was already disposed");
        else
            Logger::deprecatedError(error->message());
    }
}

// Only adds listeners: false leaves one that is already connected in place, and repeated calls do
// not double any.
void NativeText::setupEventListeners(bool focusIn, bool focusOut, bool keyDown, bool keyboardActivate,
                                     bool keyboardActivating, bool keyboardDeactivate, bool textChange) {
    if (!_st) return;
    // Each event type needs its own slot number; a second type on a used slot would be skipped as
    // already connected.
    auto subscribe = [this](std::size_t slot, bool wanted, const char* type, auto handler) {
        if (!wanted || _inputListeners[slot].connected()) return;
        _inputListeners[slot] = _st->addEventListener(type, std::move(handler), guard());
    };
    subscribe(0, focusIn, FocusEvent::FOCUS_IN, [this] { onFocusIn(); });
    subscribe(1, focusOut, FocusEvent::FOCUS_OUT, [this] { onFocusOut(); });
    subscribe(2, keyDown, KeyboardEvent::KEY_DOWN, [this](Event& e) { onKeyDown(e); });
    subscribe(3, keyboardActivate, SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE, [this](Event& e) {
        // The callback is looked up when the event fires, so it can be set or replaced after
        // subscribing.
        if (_onKeyboardActivate) _onKeyboardActivate(e, *this);
    });
    subscribe(4, keyboardActivating, SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATING, [this](Event& e) {
        if (_onKeyboardActivating) _onKeyboardActivating(e, *this);
    });
    subscribe(5, keyboardDeactivate, SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE,
              [this](Event& e) { onKeyboardDeactivateEvent(e); });
    subscribe(6, textChange, TextEvent::CHANGE, [this] { onChange(); });
}

// Keeping the focus works by cancelling the input's MOUSE_FOCUS_CHANGE event. Call it after
// init(), since the listener can only be connected to an existing input.
void NativeText::setBlurOnClickOut(bool on) {
    _blurOnClickOut = on;
    if (on) {
        _clickOutListener.disconnect();
        return;
    }
    if (!_st || _disposed || _clickOutListener.connected()) return;
    _clickOutListener = _st->addEventListener(FocusEvent::MOUSE_FOCUS_CHANGE, [](Event& e) { e.preventDefault(); }, guard());
}

void NativeText::onAddedToStage() {
    if (!_st || _disposed) return;
    _st->setStage(stage());
    // A frozen input stays hidden, so returning to the stage does not bring it up over its
    // snapshot.
    if (!_frozen) _st->setVisible(true);
    render();
}

// _frozen is left as it is, so a freeze outlasts leaving the stage.
void NativeText::onRemovedFromStage() {
    if (!_st || _disposed) return;
    _st->setVisible(false);
    _st->setStage(nullptr);
}

void NativeText::showParentState(const char* label, const char* warning) {
    auto* clip = dynamic_cast<MovieClip*>(parent());
    if (!clip || !_defaultEventBehavior) return;
    // The label is checked before the jump; a missing one is only logged. A clip named "field"
    // appears in the warning as [object MovieClip field].
    if (clip->frameOfLabel(label))
        clip->gotoAndStop(std::string_view(label));
    else
        Logger::warn(warning, "[object MovieClip" + (clip->name().empty() ? "" : " " + clip->name()) + "]");
}

void NativeText::onFocusIn() {
    if (dynamic_cast<MovieClip*>(parent()) && _defaultEventBehavior) {
        showParentState("clicked", "No symbol found for clicked state");
        setTextColor(FOCUS_TEXT_COLOR);
    }
    // Runs after the frame and colour changes, so the callback can override them.
    if (_onFocus) _onFocus(*this);
}

// Called on both focus loss and keyboard deactivation, because either listener can be left out in
// setupEventListeners().
void NativeText::resetFullScreen() {
    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->keyboardManager())
        registry->keyboardManager()->resetFullScreen(MobileUIUtils::isExtraTallScreen());
}

void NativeText::onFocusOut() {
    resetFullScreen();
    showParentState("normal", "No symbol found for normal state");
    if (_onFocusOutCallback) _onFocusOutCallback();
}

// Handles Enter only, and only under a MovieClip parent; other keys keep their default effect.
void NativeText::onKeyDown(Event& e) {
    auto* clip = dynamic_cast<MovieClip*>(parent());
    if (!clip) return;
    auto* key = dynamic_cast<KeyboardEvent*>(&e);
    if (!key) return;
    if (std::find(ENTER_KEY_CODES.begin(), ENTER_KEY_CODES.end(), key->keyCode()) == ENTER_KEY_CODES.end()) return;
    // An action found for the clip wins, and the callback is then not called.
    if (auto action = EnterPressedAction::get(clip))
        action();
    else if (_onEnterPressedCallback)
        _onEnterPressedCallback();
    // Reached for Enter even when there is neither an action nor a callback.
    e.preventDefault();
}

void NativeText::onChange() {
    if (_onChangeCallback) _onChangeCallback(*this);
}

void NativeText::onKeyboardDeactivateEvent(Event& e) {
    resetFullScreen();
    if (_onKeyboardDeactivate) _onKeyboardDeactivate(e, *this);
}

}  // namespace qx

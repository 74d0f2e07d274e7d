/*
 * Wraps a Qt line edit or plain text edit as a text input laid over a stage's view port. Setters
 * store their value in Impl and then style or place the widget; styling waits until the input has
 * been placed and has a stage. Keys, focus changes and presses elsewhere arrive through one event
 * filter on the application and leave as signals. The focus signals follow the input's own focused
 * flag, not Qt's focus, and the two are kept in step by setFocused, blur and the filter. Disposal
 * is final: the widget is deleted and later changes of text, stage or view port are ignored.
 */
#include "platform/textinput/NativeTextInput.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/Application.h"
#include "platform/ApplicationWindow.h"
#include "platform/GuiRuntime.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Stage.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/FontResolver.h"
#include "platform/text/TextFormat.h"
#include "platform/textinput/RestrictPattern.h"

namespace qx {

namespace {

int nextId() {
    static int id = 0;
    return ++id;
}

// The key codes the game reads: Enter 13, letters as their upper-case characters, the usual
// control keys; other keys by their character, or 0.
int keyCodeOf(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Delete: return 46;
        default: break;
    }
    const int k = e.key();
    // Qt numbers plain character keys by their upper-case character, so A is 65 with or without
    // Shift. Its special keys start at 0x01000000, so one not listed above, such as F1, gives 0.
    return k > 0 && k < 0x01000000 ? k : 0;
}

Qt::Alignment alignmentOf(const std::string& align) {
    if (align == "center") return Qt::AlignHCenter | Qt::AlignVCenter;
    if (align == "right" || align == "end") return Qt::AlignRight | Qt::AlignVCenter;
    if (align == "justify") return Qt::AlignJustify | Qt::AlignVCenter;
    // Also the result for "start", "left" and unknown names.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Whether the typed text holds a character that counts (control characters do not).
bool printable(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() != 0x7F; });
}

}  // namespace

// Derives from QObject so that it can be an event filter, the context of the widget's signal
// connections and the target of queued calls.
struct NativeTextInput::Impl : QObject {
    bool multiline = false;
    // Becomes null by itself if Qt deletes the widget along with its parent window, hence the null
    // tests before use.
    QPointer<QWidget> widget;
    // The constructor sets either line or area, and both point to the same object as widget. Code
    // that differs between the two kinds tests these pointers.
    QLineEdit* line = nullptr;
    QPlainTextEdit* area = nullptr;
    std::string id;

    std::string fontFamily;
    int fontSize = 12;
    std::uint32_t color = 0;
    std::string fontWeight = "normal";
    std::string fontPosture = "normal";
    std::string textAlign = "start";
    bool editable = true;
    bool password = false;
    // 0 means no limit. Lengths are counted in UTF-16 units, so an emoji outside the basic plane
    // takes two.
    int maxChars = 0;
    RestrictPattern restrict;
    std::string returnKeyLabel = "default";
    std::string softKeyboardType = "default";
    std::string autoCapitalize = "none";
    bool autoCorrect = false;
    std::string locale = "en";
    std::string clearButtonMode = "whileEditing";

    Stage* stage = nullptr;
    std::weak_ptr<Object> stageRef;
    Rectangle viewPort{0, 0, 0, 0};
    bool visible = true;
    // The input's own view of its focus. It can be true while the widget lacks Qt's focus, for
    // example when focus is assigned to a hidden input or the window is inactive.
    bool focused = false;
    bool disposed = false;
    // Raised while code changes the text, so that userChanged does not report it as typing.
    bool settingText = false;
    // The time and target of the last outside press handled, by which the filter knows the same
    // press when it reaches a parent widget.
    ulong lastPressTime = ~0UL;
    const QObject* lastPressTarget = nullptr;

    Signal<> focusIn, focusOut, changed;
    Signal<KeyPress&> keyDown;
    Signal<FocusChange&> mouseFocusChange;
    ScopedConnection viewChanged;
    // The stage taking the keyboard (its setFocus) takes it from this input.
    ScopedConnection stageFocus;

    QString qtext() const { return line ? line->text() : area ? area->toPlainText() : QString(); }

    // Includes children because a press in the multi-line edit lands on its inner viewport widget,
    // not on the edit itself.
    bool ownsObject(const QObject* o) const {
        for (const QObject* p = o; p; p = p->parent())
            if (p == widget.data()) return true;
        return false;
    }

    // True just for the application's own stage. On another stage, or none, the widget is a
    // frameless top-level window without the window's scale.
    bool onWindow() const {
        Application* app = Application::instance();
        return stage && app && detail::applicationWindow() && &app->stage() == stage;
    }

    // What the caller has asked for. Whether the widget really shows also depends on the view
    // port, see place().
    bool shown() const { return !disposed && stage && visible; }

    // The style waits for the input's first placing: until then the widget is not shown, and
    // each font set on it would lay its text out for nothing (a font engine at each size).
    bool placedOnce = false;
    // Set while the input has no stage: nothing draws it, and its next stage takes the style.
    bool styleOwed = false;

    void applyStyle() {
        // Nothing needs to be recorded here: the first place() call styles the widget anyway.
        if (!widget || !placedOnce) return;
        if (!stage) {
            styleOwed = true;
            return;
        }
        styleOwed = false;
        const double scale = onWindow() ? detail::windowScale() : 1.0;
        QFont font = widget->font();
        // An embedded font's name draws with the face the font table gives it, as the stage's
        // own texts do; any other name is a device font's.
        const auto face = fontFamily.empty() ? std::nullopt : FontRegistry::instance().face(fontFamily);
        if (face)
            font.setFamily(QString::fromStdString(face->family));
        else if (!fontFamily.empty())
            font.setFamily(QString::fromStdString(fontFamily));
        // The size is in stage pixels: 12 at a window scale of 1.5 becomes 18. Qt needs a pixel
        // size above zero, hence the lower bound.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize * scale))));
        TextFormat asked;
        asked.font = fontFamily;
        asked.bold = fontWeight == "bold";
        font.setWeight(static_cast<QFont::Weight>(FontResolver::weight(FontRegistry::instance(), asked)));
        font.setItalic(fontPosture == "italic" || (face && face->italic));
        widget->setFont(font);
        // Padded to six hex digits, so 0x3366 becomes #003366 and not a short form with another
        // meaning.
        widget->setStyleSheet(QString("background: transparent; border: none; color: #%1;")
                                  .arg(color & 0xFFFFFF, 6, 16, QChar('0')));
        if (line) line->setAlignment(alignmentOf(textAlign));
        if (area) {
            // A plain text edit has no alignment of its own, so it is set through the document.
            // Changing a copy of the present option keeps its other settings, such as the wrap
            // mode.
            QTextOption option = area->document()->defaultTextOption();
            option.setAlignment(alignmentOf(textAlign) & Qt::AlignHorizontal_Mask);
            area->document()->setDefaultTextOption(option);
        }
    }

    // Brings the widget's parent, style, geometry and visibility in line with the fields. Called
    // after changes to stage, view port or visibility, and when the window's view changes.
    void place() {
        if (!widget) return;
        QWidget* parent = onWindow() ? detail::applicationWindow() : nullptr;
        // Must be set before applyStyle() runs, which returns early while it is false.
        const bool first = !std::exchange(placedOnce, true);
        if (widget->parentWidget() != parent) {
            // Qt hides a widget when its parent changes and resets its window flags, so the
            // frameless flags are set again for a top-level widget, and setVisible() at the end
            // must follow.
            widget->setParent(parent);
            if (!parent) widget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
            // A new parent can mean another scale, so the font size has to be worked out again.
            // Without a stage this merely marks the style as owed.
            applyStyle();
        } else if (first || (stage && styleOwed)) {
            applyStyle();
        }
        // On the window the view port is converted from stage to window coordinates; elsewhere it
        // is used as it is.
        const Rectangle r = parent ? detail::stageToWindow(viewPort) : viewPort;
        widget->setGeometry(static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                            std::max(0, static_cast<int>(std::lround(r.width))),
                            std::max(0, static_cast<int>(std::lround(r.height))));
        widget->setVisible(shown() && viewPort.width > 0 && viewPort.height > 0);
    }

    void setFocused(bool on) {
        // Dropping repeats lets several paths report the same change while listeners hear of it
        // once.
        if (focused == on || disposed) return;
        // Set before the signal, so a listener that asks hasFocus() gets the new state.
        focused = on;
        if (on)
            focusIn.dispatch();
        else
            focusOut.dispatch();
    }

    void blur() {
        // This may already reach setFocused(false) through the filter's FocusOut case. The call
        // below covers a widget that did not hold Qt's focus.
        if (widget) widget->clearFocus();
        setFocused(false);
    }

    void userChanged() {
        if (settingText || disposed) return;
        // A line edit enforces its own maximum length. A text area is trimmed here, which catches
        // pasted text that the key check does not see: with a limit of 5, "abc" plus a pasted
        // "defg" ends as "abcde".
        if (area && maxChars > 0) {
            const QString t = area->toPlainText();
            if (t.size() > maxChars) {
                // Replacing the text emits textChanged again; the flag stops that from coming back
                // in here.
                settingText = true;
                area->setPlainText(t.left(maxChars));
                area->moveCursor(QTextCursor::End);
                settingText = false;
            }
        }
        changed.dispatch();
    }

    // Returns true just for keys to be swallowed. Focus changes and mouse presses are watched and
    // still travel on to their targets.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (disposed) return false;
        if (watched == widget.data()) {
            switch (e->type()) {
                case QEvent::KeyPress: return keyPressed(*static_cast<QKeyEvent*>(e));
                case QEvent::FocusIn: {
                    // A device's input takes the focus from a touch (a click here) or from
                    // assignFocus. Qt also hands it over by itself (a window shown or activated,
                    // a widget shown again that had it when hidden): the input gives that back.
                    const auto reason = static_cast<QFocusEvent*>(e)->reason();
                    if (reason == Qt::MouseFocusReason || focused)
                        setFocused(true);
                    else
                        QMetaObject::invokeMethod(this, [this] {
                            // Queued, so it judges the state after the current call has finished.
                            // assignFocus() raises the flag only after its setFocus() has brought
                            // the event here, and by the time this runs the flag is true and the
                            // focus stays.
                            if (!focused && !disposed && widget) widget->clearFocus();
                        }, Qt::QueuedConnection);
                    break;
                }
                case QEvent::FocusOut: {
                    const auto reason = static_cast<QFocusEvent*>(e)->reason();
                    // Switching windows or opening a popup menu takes Qt's focus for a while, but
                    // the input counts as focused throughout. When the focus returns, the FocusIn
                    // case finds the flag still set and lets it stay.
                    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) setFocused(false);
                    break;
                }
                default: break;
            }
            return false;
        }
        // The widget test skips the window objects through which Qt also delivers a press.
        if (e->type() == QEvent::MouseButtonPress && focused && watched->isWidgetType() && !ownsObject(watched)) {
            const auto* me = static_cast<QMouseEvent*>(e);
            // A press travels up through the parents of the widget it hit: handled once.
            if (me->timestamp() == lastPressTime && lastPressTarget && ownsAncestor(lastPressTarget, watched)) return false;
            lastPressTime = me->timestamp();
            lastPressTarget = watched;
            // A listener can set defaultPrevented to keep the focus in the input despite the
            // press.
            FocusChange change;
            mouseFocusChange.dispatch(change);
            if (!change.defaultPrevented) blur();
        }
        return false;
    }

    static bool ownsAncestor(const QObject* child, const QObject* ancestor) {
        for (const QObject* p = child; p; p = p->parent())
            if (p == ancestor) return true;
        return false;
    }

    // True when the key is swallowed.
    bool keyPressed(const QKeyEvent& e) {
        // Listeners hear of the key first, even one that the restriction or the length limit then
        // refuses.
        KeyPress press;
        press.keyCode = keyCodeOf(e);
        press.text = e.text().toStdString();
        keyDown.dispatch(press);
        // A listener may have disposed the input, which deletes the widget, so the key must not go
        // on to it.
        if (press.defaultPrevented || disposed) return true;
        // Keys without a printable character, such as arrows and Backspace, skip the checks below,
        // so a full text can still be edited.
        if (!printable(e.text())) return false;
        if (!restrict.acceptsAll(press.text)) return true;
        if (area && maxChars > 0) {
            // Typing over a selection replaces it, so a full text area still takes the key.
            // userChanged() trims whatever ends up too long.
            const bool replacing = area->textCursor().hasSelection();
            if (!replacing && area->toPlainText().size() >= maxChars) return true;
        }
        return false;
    }
};

NativeTextInput::NativeTextInput(bool multiline) : _impl(std::make_unique<Impl>()) {
    // Qt widgets can be created only once an application object exists, so this comes before them.
    GuiRuntime::ensure();
    Impl& d = *_impl;
    d.multiline = multiline;
    d.id = "qxNativeTextInput" + std::to_string(nextId());
    if (multiline) {
        d.area = new QPlainTextEdit();
        d.widget = d.area;
        d.area->setFrameShape(QFrame::NoFrame);
        d.area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        d.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        d.area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // This signal also fires for changes made by code, which is why settingText exists. The
        // line edit's textEdited below fires for user edits alone.
        QObject::connect(d.area, &QPlainTextEdit::textChanged, &d, [&d] { d.userChanged(); });
    } else {
        d.line = new QLineEdit();
        d.widget = d.line;
        d.line->setFrame(false);
        QObject::connect(d.line, &QLineEdit::textEdited, &d, [&d] { d.userChanged(); });
    }
    d.widget->setObjectName(QString::fromStdString(d.id));
    d.widget->setAttribute(Qt::WA_TranslucentBackground);
    d.widget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // One application-wide filter sees the widget's own keys and focus and the presses elsewhere.
    qApp->installEventFilter(&d);
    d.applyStyle();
    // A new window view can change both scale and position, so font and geometry are both renewed.
    // Inputs off the window do not depend on it.
    d.viewChanged = detail::windowViewChanged().add([&d] {
        if (d.onWindow()) {
            d.applyStyle();
            d.place();
        }
    });
}

NativeTextInput::~NativeTextInput() { dispose(); }

bool NativeTextInput::multiline() const { return _impl->multiline; }

std::string NativeTextInput::text() const { return _impl->qtext().toStdString(); }

// Does not dispatch changed, and does not filter the text through the restrict pattern.
void NativeTextInput::setText(const std::string& text) {
    Impl& d = *_impl;
    if (d.disposed) return;
    d.settingText = true;
    QString t = QString::fromStdString(text);
    if (d.line) {
        d.line->setText(t);
    } else if (d.area) {
        // A line edit cuts the text to its maximum length by itself; the area needs it done here.
        if (d.maxChars > 0) t = t.left(d.maxChars);
        d.area->setPlainText(t);
    }
    d.settingText = false;
}

bool NativeTextInput::editable() const { return _impl->editable; }
void NativeTextInput::setEditable(bool on) {
    _impl->editable = on;
    if (_impl->line) _impl->line->setReadOnly(!on);
    if (_impl->area) _impl->area->setReadOnly(!on);
}

std::string NativeTextInput::fontFamily() const { return _impl->fontFamily; }
// Like the other style setters, stores the value and restyles from all the fields together, so the
// order in which they are called does not matter.
void NativeTextInput::setFontFamily(const std::string& family) {
    _impl->fontFamily = family;
    _impl->applyStyle();
}

int NativeTextInput::fontSize() const { return _impl->fontSize; }
void NativeTextInput::setFontSize(int size) {
    _impl->fontSize = size;
    _impl->applyStyle();
}

std::uint32_t NativeTextInput::color() const { return _impl->color; }
void NativeTextInput::setColor(std::uint32_t rgb) {
    _impl->color = rgb & 0xFFFFFF;
    _impl->applyStyle();
}

std::string NativeTextInput::fontWeight() const { return _impl->fontWeight; }
void NativeTextInput::setFontWeight(const std::string& weight) {
    _impl->fontWeight = weight;
    _impl->applyStyle();
}

std::string NativeTextInput::fontPosture() const { return _impl->fontPosture; }
void NativeTextInput::setFontPosture(const std::string& posture) {
    _impl->fontPosture = posture;
    _impl->applyStyle();
}

std::string NativeTextInput::textAlign() const { return _impl->textAlign; }
void NativeTextInput::setTextAlign(const std::string& align) {
    _impl->textAlign = align;
    _impl->applyStyle();
}

bool NativeTextInput::displayAsPassword() const { return _impl->password; }
void NativeTextInput::setDisplayAsPassword(bool on) {
    _impl->password = on;
    if (_impl->line) _impl->line->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

int NativeTextInput::maxChars() const { return _impl->maxChars; }
void NativeTextInput::setMaxChars(int count) {
    _impl->maxChars = std::max(0, count);
    // 32767 is QLineEdit's default limit and stands for no limit here. Lowering the limit makes Qt
    // cut the line's present text; for a text area the limit is applied by setText(), keyPressed()
    // and userChanged().
    if (_impl->line) _impl->line->setMaxLength(_impl->maxChars > 0 ? _impl->maxChars : 32767);
}

std::string NativeTextInput::restrict() const { return _impl->restrict.pattern(); }
// Takes effect from the next typed key; text already present is left as it is.
void NativeTextInput::setRestrict(const std::string& pattern) { _impl->restrict = RestrictPattern(pattern); }

std::string NativeTextInput::returnKeyLabel() const { return _impl->returnKeyLabel; }
void NativeTextInput::setReturnKeyLabel(const std::string& label) { _impl->returnKeyLabel = label; }
std::string NativeTextInput::softKeyboardType() const { return _impl->softKeyboardType; }
void NativeTextInput::setSoftKeyboardType(const std::string& type) { _impl->softKeyboardType = type; }
std::string NativeTextInput::autoCapitalize() const { return _impl->autoCapitalize; }
void NativeTextInput::setAutoCapitalize(const std::string& mode) { _impl->autoCapitalize = mode; }
bool NativeTextInput::autoCorrect() const { return _impl->autoCorrect; }
void NativeTextInput::setAutoCorrect(bool on) { _impl->autoCorrect = on; }
std::string NativeTextInput::locale() const { return _impl->locale; }
void NativeTextInput::setLocale(const std::string& locale) { _impl->locale = locale; }
void NativeTextInput::setClearButtonMode(const std::string& mode) {
    _impl->clearButtonMode = mode;
    // Qt's clear button is either on or off, so both of these modes turn it on and the others turn
    // it off.
    if (_impl->line) _impl->line->setClearButtonEnabled(mode == "always" || mode == "whileEditing");
}

void NativeTextInput::assignFocus() {
    Impl& d = *_impl;
    if (d.disposed || !d.widget) return;
    // A hidden widget is not given Qt's focus, yet the input still becomes focused and dispatches
    // focusIn below.
    if (d.widget->isVisible()) {
        d.widget->activateWindow();
        d.widget->setFocus(Qt::OtherFocusReason);
    }
    d.setFocused(true);
}

bool NativeTextInput::hasFocus() const { return _impl->focused; }

void NativeTextInput::selectRange(int anchorIndex, int activeIndex) {
    Impl& d = *_impl;
    if (d.disposed) return;
    const int length = static_cast<int>(d.qtext().size());
    anchorIndex = std::clamp(anchorIndex, 0, length);
    activeIndex = std::clamp(activeIndex, 0, length);
    if (d.line) {
        if (anchorIndex == activeIndex)
            d.line->setCursorPosition(activeIndex);
        else
            d.line->setSelection(anchorIndex, activeIndex - anchorIndex);
    } else if (d.area) {
        QTextCursor c = d.area->textCursor();
        c.setPosition(anchorIndex);
        // Moving with KeepAnchor leaves the anchor where the line above put it, so the selection
        // keeps its direction.
        c.setPosition(activeIndex, QTextCursor::KeepAnchor);
        d.area->setTextCursor(c);
    }
}

int NativeTextInput::selectionAnchorIndex() const {
    const Impl& d = *_impl;
    if (d.line) {
        // QLineEdit does not report an anchor, so it is taken as the end where the cursor is not:
        // a selection from 2 to 5 with the cursor at 2 has its anchor at 5.
        if (!d.line->hasSelectedText()) return d.line->cursorPosition();
        const int start = d.line->selectionStart(), end = d.line->selectionEnd();
        return d.line->cursorPosition() == start ? end : start;
    }
    return d.area ? d.area->textCursor().anchor() : 0;
}

int NativeTextInput::selectionActiveIndex() const {
    const Impl& d = *_impl;
    if (d.line) return d.line->cursorPosition();
    return d.area ? d.area->textCursor().position() : 0;
}

void NativeTextInput::setStage(Stage* stage) {
    Impl& d = *_impl;
    if (d.disposed) return;
    // Done before the stage is replaced, so focusOut listeners still find the old one in stage().
    if (!stage && d.focused) d.blur();
    if (stage != d.stage) {
        // Subscribes only when the stage really changes. Without a stage an empty connection takes
        // the old one's place.
        d.stageFocus = stage ? stage->focusAssigned().add([&d] {
            if (d.focused) d.blur();
        }) : Connection();
    }
    d.stage = stage;
    d.place();
}

Stage* NativeTextInput::stage() const { return _impl->stage; }

Rectangle NativeTextInput::viewPort() const { return _impl->viewPort; }

void NativeTextInput::setViewPort(const Rectangle& rect) {
    Impl& d = *_impl;
    if (d.disposed) return;
    d.viewPort = rect;
    d.place();
}

// The result tells whether the request was accepted, not whether the widget now shows; isShown()
// answers that.
bool NativeTextInput::setVisible(bool on) {
    Impl& d = *_impl;
    if (d.disposed) return false;
    d.visible = on;
    d.place();
    return true;
}

bool NativeTextInput::visible() const { return _impl->visible; }

bool NativeTextInput::isShown() const { return _impl->shown() && _impl->widget && _impl->widget->isVisible(); }

bool NativeTextInput::drawViewPortToBitmapData(BitmapData& bitmap) const {
    const Impl& d = *_impl;
    if (d.disposed || !d.stage || !d.widget) return false;
    // Fractions are dropped, so a view port 100.7 wide needs a bitmap exactly 100 wide.
    const int w = static_cast<int>(d.viewPort.width), h = static_cast<int>(d.viewPort.height);
    if (w <= 0 || h <= 0 || bitmap.width() != w || bitmap.height() != h) return false;
    // On a scaled window the widget's size differs from the view port's, and the picture is then
    // resized to fit the bitmap.
    QImage image = d.widget->grab(QRect(QPoint(0, 0), d.widget->size())).toImage();
    if (image.width() != w || image.height() != h)
        image = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    PixelBuffer out = bitmap.pixels();
    if (out.isEmpty()) return false;
    for (int y = 0; y < std::min(h, out.height); ++y)
        std::memcpy(out.row(y), image.constScanLine(y), sizeof(std::uint32_t) * std::min(w, out.width));
    bitmap.pixelsChanged();
    return true;
}

void NativeTextInput::dispose() {
    Impl& d = *_impl;
    if (d.disposed) return;
    // Cleared directly and not through setFocused(), so disposing a focused input dispatches no
    // focusOut.
    d.focused = false;
    // Set before the widget goes, so the filter and userChanged() ignore events that its deletion
    // causes. It also makes the destructor's call do nothing after an explicit one.
    d.disposed = true;
    d.viewChanged.disconnect();
    d.stageFocus.disconnect();
    // The application object may already be gone when an input is destroyed late.
    if (qApp) qApp->removeEventFilter(&d);
    if (d.widget) {
        QObject::disconnect(d.widget, nullptr, &d, nullptr);
        // The QPointer turns null with this, while the two plain pointers to the same object must
        // be cleared by hand.
        delete d.widget.data();
    }
    d.line = nullptr;
    d.area = nullptr;
}

bool NativeTextInput::disposed() const { return _impl->disposed; }

Signal<>& NativeTextInput::focusIn() { return _impl->focusIn; }
Signal<>& NativeTextInput::focusOut() { return _impl->focusOut; }
Signal<NativeTextInput::KeyPress&>& NativeTextInput::keyDown() { return _impl->keyDown; }
Signal<>& NativeTextInput::changed() { return _impl->changed; }
Signal<NativeTextInput::FocusChange&>& NativeTextInput::mouseFocusChange() { return _impl->mouseFocusChange; }

std::string NativeTextInput::nativeId() const { return _impl->id; }

}  // namespace qx

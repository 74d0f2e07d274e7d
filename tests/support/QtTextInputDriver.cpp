/*
 * Delivers synthetic Qt key, mouse and focus events synchronously through sendEvent. Calls that
 * take an input look its widget up afresh by object name, which has to equal the input's native
 * id; without a match they send nothing or return false. Typing on the keyboard goes to the focus
 * widget instead.
 */
#include "support/QtTextInputDriver.h"

// Before the toolkit's headers, whose "slots" keyword would clash with it.
#include "platform/textinput/NativeTextInput.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

namespace qx::test {

namespace {

QWidget* widgetOf(const NativeTextInput& input) {
    const QString name = QString::fromStdString(input.nativeId());
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}

void key(QWidget* w, int qtKey, const QString& text) {
    if (!w) return;
    QKeyEvent down(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(w, &up);
}

void key(const NativeTextInput& input, int qtKey, const QString& text) { key(widgetOf(input), qtKey, text); }

// Qt's codes for Latin letters are those of the capitals: 'a' gives 0x41 (Qt::Key_A), '1' stays
// 0x31. The typed case survives only in the event's text.
int keyOf(QChar c) { return c.isLetter() ? c.toUpper().unicode() : c.unicode(); }

}  // namespace

void QtTextInputDriver::type(const NativeTextInput& input, const std::string& text) {
    for (const QChar c : QString::fromStdString(text)) key(input, keyOf(c), QString(c));
}

void QtTextInputDriver::typeOnKeyboard(const std::string& text, bool enter) {
    // A window shown or activated takes its focus once the toolkit has handled its events.
    QApplication::processEvents();
    // Focus is read again for each character, so if a key moves it, the rest goes to the new
    // widget.
    for (const QChar c : QString::fromStdString(text)) key(QApplication::focusWidget(), keyOf(c), QString(c));
    if (enter) key(QApplication::focusWidget(), Qt::Key_Return, "\r");
}

void QtTextInputDriver::pressEnter(const NativeTextInput& input) { key(input, Qt::Key_Return, "\r"); }

void QtTextInputDriver::pressBackspace(const NativeTextInput& input) { key(input, Qt::Key_Backspace, "\b"); }

void QtTextInputDriver::pressElsewhere() {
    static ulong time = 1;
    // A parentless widget, so the press does not propagate to the input; only something watching
    // application-wide, such as an event filter, can relate the two.
    static const auto other = std::make_unique<QWidget>();
    const QPointF p(1, 1);
    QMouseEvent press(QEvent::MouseButtonPress, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    press.setTimestamp(++time);
    QApplication::sendEvent(other.get(), &press);
}

void QtTextInputDriver::focusIn(const NativeTextInput& input, bool byClick) {
    QWidget* w = widgetOf(input);
    if (!w) return;
    // Sending this event does not itself change QApplication::focusWidget(), which
    // hasKeyboardFocus reads.
    QFocusEvent in(QEvent::FocusIn, byClick ? Qt::MouseFocusReason : Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(w, &in);
}

bool QtTextInputDriver::hasKeyboardFocus(const NativeTextInput& input) {
    QApplication::processEvents();
    QWidget* w = widgetOf(input);
    return w && QApplication::focusWidget() == w;
}

bool QtTextInputDriver::widgetShown(const NativeTextInput& input) {
    QWidget* w = widgetOf(input);
    return w && w->isVisible();
}

}  // namespace qx::test

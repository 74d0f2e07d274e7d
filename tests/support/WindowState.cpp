/*
 * Changes the application window's state and sends it Qt's activation events directly, so a
 * headless test needs no window system. The window is looked up afresh on each call.
 */
#include "support/WindowState.h"

// Ours first: Qt's keyword macros would spoil the signal header.
#include "platform/ApplicationWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace qx::test {

bool WindowState::minimized() {
    const QWidget* window = detail::applicationWindow();
    return window && window->isMinimized();
}

bool WindowState::restore() {
    QWidget* window = detail::applicationWindow();
    if (!window) return false;
    // Clears the minimised bit alone, so a maximised window comes back maximised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    QEvent activate(QEvent::WindowActivate);
    // sendEvent runs the handlers before it returns, so the event can live on the stack.
    QCoreApplication::sendEvent(window, &activate);
    return true;
}

bool WindowState::loseFocus() {
    QWidget* window = detail::applicationWindow();
    if (!window) return false;
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(window, &deactivate);
    return true;
}

bool WindowState::takeFocus() {
    QWidget* window = detail::applicationWindow();
    if (!window) return false;
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activate);
    return true;
}

}  // namespace qx::test

#include "support/WindowKeys.h"

// Ours first: Qt's keyword macros would spoil the signal header.
#include "platform/ApplicationWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace qx::test {

bool WindowKeys::press(Key key) {
    QWidget* window = detail::applicationWindow();
    if (!window) return false;
    const int code = key == Key::Escape ? Qt::Key_Escape : Qt::Key_F8;
    QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &down);
    QCoreApplication::sendEvent(window, &up);
    return true;
}

}  // namespace qx::test

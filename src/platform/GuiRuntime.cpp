#include "platform/GuiRuntime.h"

#include <QApplication>
#include <memory>

namespace qx {

void GuiRuntime::ensure() {
    if (QCoreApplication::instance()) return;
    // Lives until the process ends; Qt keeps pointers to argc and argv.
    static int argc = 1;
    static char name[] = "quavix";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A widget application, so that native text inputs can be made too. Kept for the rest of
    // the process: destroyed at exit it would outlive Qt globals that its input devices need.
    static QApplication* app = std::make_unique<QApplication>(argc, argv).release();
    (void)app;
}

}  // namespace qx

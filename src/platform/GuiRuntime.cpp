#include "platform/GuiRuntime.h"

#include <QGuiApplication>
#include <memory>

namespace qx {

void GuiRuntime::ensure() {
    if (QCoreApplication::instance()) return;
    // Lives until the process ends; Qt keeps pointers to argc and argv.
    static int argc = 1;
    static char name[] = "quavix";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept for the rest of the process, as the text engine keeps its own: destroyed at exit, it
    // would leave the font caches of every text field drawn through it behind.
    static QGuiApplication* app = std::make_unique<QGuiApplication>(argc, argv).release();
    (void)app;
}

}  // namespace qx

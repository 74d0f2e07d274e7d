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
    // Made in the initializer, so that it is destroyed before the Qt globals it creates.
    static const auto app = std::make_unique<QApplication>(argc, argv);
}

}  // namespace qx

#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace qx {

bool UrlOpener::open(const std::string& url) {
    // Without a GUI application (headless tools and tests) there is no system to ask.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

}  // namespace qx

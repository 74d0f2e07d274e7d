#include "platform/FileDialog.h"

#include <memory>

#include "platform/Loop.h"

#include <QApplication>
#include <QFileDialog>

namespace qx {

namespace {

constexpr const char* IMAGE_FILTER = "Pictures (*.png *.jpg *.jpeg *.gif)";

FileDialog::Chooser& installedChooser() {
    static FileDialog::Chooser chooser;
    return chooser;
}

}  // namespace

void FileDialog::setChooser(Chooser chooser) { installedChooser() = std::move(chooser); }

void FileDialog::openImageFile(const std::string& title, Done done) {
    if (const Chooser& chooser = installedChooser()) {
        chooser(title, IMAGE_FILTER, std::move(done));
        return;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        Loop::current().callLater(0, [done = std::move(done)] { done(std::nullopt); }, Guard());
        return;
    }
    auto* dialog = new QFileDialog(nullptr, QString::fromStdString(title), QString(), QString(IMAGE_FILTER));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, [done, answered](const QString& file) {
        if (*answered) return;
        *answered = true;
        done(file.toStdString());
    });
    QObject::connect(dialog, &QFileDialog::finished, [done, answered](int) {
        if (*answered) return;
        *answered = true;
        done(std::nullopt);
    });
    dialog->open();
}

}  // namespace qx

#include "platform/SystemLocale.h"

#include <QLocale>

namespace qx {

std::string SystemLocale::defaultName() { return QLocale::system().bcp47Name().toStdString(); }

}  // namespace qx

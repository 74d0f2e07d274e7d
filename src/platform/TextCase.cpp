#include "platform/TextCase.h"

#include <QString>

namespace qx {

namespace {
QString fromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

std::string TextCase::toUpper(std::string_view utf8) { return fromUtf8(utf8).toUpper().toStdString(); }

std::string TextCase::toLower(std::string_view utf8) { return fromUtf8(utf8).toLower().toStdString(); }

}  // namespace qx

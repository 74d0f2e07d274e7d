/*
 * Hashes the bytes in one pass with Qt's digest of the chosen algorithm and returns it as text.
 */
#include "platform/CryptographicHash.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>

namespace qx {

std::string CryptographicHash::hex(Algorithm algorithm, std::string_view bytes) {
    // MD5 is the fallback: an enumerator added without its own line below would be hashed as MD5.
    QCryptographicHash::Algorithm qt = QCryptographicHash::Md5;
    if (algorithm == Algorithm::Sha1) qt = QCryptographicHash::Sha1;
    if (algorithm == Algorithm::Sha256) qt = QCryptographicHash::Sha256;
    // The view carries its length, so zero bytes inside the input are hashed too.
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), qt);
    return digest.toHex().toStdString();
}

}  // namespace qx

#include "platform/audio/MediaBackend.h"

#include <QByteArray>
#include <QtGlobal>

namespace qx {

void MediaBackend::choose() {
    static const bool chosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", QByteArray("ffmpeg"));
        return true;
    }();
    (void)chosen;
}

}  // namespace qx

#pragma once

namespace qx {

// Chooses Qt Multimedia's media backend before its first use: the FFmpeg one unless the
// QT_MEDIA_BACKEND environment variable names another (Qt 6.4's GStreamer decoder fails to
// negotiate the formats of MP3 and AAC files).
class MediaBackend {
public:
    MediaBackend() = delete;
    // Call before making any Qt Multimedia object.
    static void choose();
};

}  // namespace qx

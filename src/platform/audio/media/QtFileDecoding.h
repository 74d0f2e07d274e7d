#pragma once

#include <memory>
#include <string>

#include "platform/audio/IMediaModule.h"

class QAudioDecoder;
class QObject;
class QTimer;

namespace qx {

// Decodes one audio file into 16-bit samples through Qt Multimedia's decoder (in the media
// module). Reports once, on a later pass of Qt's event loop; a decoding that stalls for
// STALL_MS fails. Dropped while it reports, it lets its Qt objects go once the report is over.
class QtFileDecoding : public IMediaDecoding {
public:
    // Time without any news from the decoder after which it counts as stalled.
    static constexpr int STALL_MS = 10000;

    QtFileDecoding(const std::string& path, std::string source, IMediaModule::Decoded done);
    ~QtFileDecoding() override;
    QtFileDecoding(const QtFileDecoding&) = delete;
    QtFileDecoding& operator=(const QtFileDecoding&) = delete;

private:
    void onBuffer();
    void onFinished();
    void onError();
    void finish(std::shared_ptr<AudioClip> clip, const std::string& error);

    std::string _source;
    IMediaModule::Decoded _done;
    QObject* _context = nullptr;
    QAudioDecoder* _decoder = nullptr;
    QTimer* _watchdog = nullptr;
    std::shared_ptr<AudioClip> _clip = std::make_shared<AudioClip>();
    bool _finished = false;
    bool _reporting = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qx

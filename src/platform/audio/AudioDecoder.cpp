#include "platform/audio/AudioDecoder.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include <QObject>
#include <QTimer>

#include "platform/FileSystem.h"
#include "platform/Lifetime.h"
#include "platform/audio/IMediaModule.h"
#include "platform/audio/MediaBackend.h"

namespace qx {

namespace {

std::uint32_t bigEndian32(std::string_view b, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// Whether an MPEG audio frame (MP3, or AAC in ADTS) starts at.
bool frameSyncAt(std::string_view b, std::size_t at) {
    return at + 1 < b.size() && static_cast<unsigned char>(b[at]) == 0xFF &&
           (static_cast<unsigned char>(b[at + 1]) & 0xE0) == 0xE0;
}

// Why the bytes cannot be an MP3 or AAC file, or empty when they may be one. The media backend
// does not report every broken file, so the plain cases are caught here.
std::string formatProblem(std::string_view b) {
    if (b.size() >= 8 && b.substr(4, 4) == "ftyp") {
        // MP4: the top-level boxes must fit in the file and hold the movie header.
        bool movie = false;
        std::size_t at = 0;
        while (at + 8 <= b.size()) {
            std::uint64_t size = bigEndian32(b, at);
            const std::string_view type = b.substr(at + 4, 4);
            if (size == 1) {
                if (at + 16 > b.size()) return "the data is cut";
                size = (static_cast<std::uint64_t>(bigEndian32(b, at + 8)) << 32) | bigEndian32(b, at + 12);
            } else if (size == 0) {
                size = b.size() - at;
            }
            if (size < 8) return "the file structure is invalid";
            if (at + size > b.size()) return "the data is cut";
            if (type == "moov") movie = true;
            at += static_cast<std::size_t>(size);
        }
        if (at != b.size()) return "the data is cut";
        return movie ? std::string() : "the file has no movie header";
    }
    std::size_t at = 0;
    if (b.size() >= 10 && b.substr(0, 3) == "ID3") {
        const auto byte = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(b[i]) & 0x7F); };
        at = 10 + (byte(6) << 21 | byte(7) << 14 | byte(8) << 7 | byte(9));
    }
    if (frameSyncAt(b, at)) return {};
    return "not an MP3 or AAC file";
}

// Checks the bytes, writes them to a file for the media backend (its stream source is unreliable
// on some backends) and decodes them once the backend is up.
class BackendAudioDecoder : public AudioDecoder {
public:
    BackendAudioDecoder(std::string bytes, std::string source, Done done)
        : _source(std::move(source)), _done(std::move(done)), _context(std::make_unique<QObject>()) {
        std::string problem;
        if (bytes.empty()) {
            problem = "no audio data in " + _source;
        } else if (const std::string format = formatProblem(bytes); !format.empty()) {
            problem = "cannot decode " + _source + ": " + format;
        } else {
            FileSystem::Failure failure;
            if (auto path = FileSystem::writeTempFile(bytes, &failure))
                _file = *path;
            else
                problem = "cannot decode " + _source + ": " + failure.message;
        }
        if (!problem.empty()) {
            QTimer::singleShot(0, _context.get(), [this, problem] { finish(nullptr, problem); });
            return;
        }
        MediaBackend::whenStarted([this] { start(); }, _lifetime.guard());
    }
    ~BackendAudioDecoder() override {
        _lifetime.end();
        _decoding.reset();
        if (!_file.empty()) FileSystem::remove(_file);
    }

private:
    void start() {
        IMediaModule* module = MediaBackend::module();
        if (!module) {
            QTimer::singleShot(0, _context.get(), [this] {
                finish(nullptr, "cannot decode " + _source + ": the media backend is not available");
            });
            return;
        }
        _decoding = module->decodeFile(_file, _source, [this](std::shared_ptr<AudioClip> clip, const std::string& error) {
            finish(std::move(clip), error);
        });
    }
    void finish(AudioClipPtr clip, const std::string& error) {
        if (!_done) return;
        Done done = std::move(_done);
        _done = nullptr;
        done(std::move(clip), error);
    }

    std::string _source;
    Done _done;
    std::string _file;
    std::unique_ptr<QObject> _context;
    std::unique_ptr<IMediaDecoding> _decoding;
    Lifetime _lifetime;
};

}  // namespace

std::unique_ptr<AudioDecoder> AudioDecoder::decode(std::string bytes, std::string source, Done done) {
    return std::make_unique<BackendAudioDecoder>(std::move(bytes), std::move(source), std::move(done));
}

}  // namespace qx

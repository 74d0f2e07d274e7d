#pragma once

#include <memory>
#include <string>

#include "core/log/ErrorType.h"
#include "platform/Event.h"

namespace qx {

class Song;

// A clip problem that the game tracks: its error type, the URL (or the native error text, ":"
// and the URL) and, once a song raises it again, the song.
class SoundProblemEvent : public Event {
public:
    static constexpr const char* PROBLEM = "SoundProblemEvent.PROBLEM";

    SoundProblemEvent(ErrorType errorType, std::string url, std::shared_ptr<Song> song = nullptr)
        : Event(PROBLEM), errorType(std::move(errorType)), url(std::move(url)), song(std::move(song)) {}

    // A copy with all three fields.
    std::shared_ptr<SoundProblemEvent> clone() const { return std::make_shared<SoundProblemEvent>(errorType, url, song); }

    ErrorType errorType;
    std::string url;
    std::shared_ptr<Song> song;
};

}  // namespace qx

/*
 * Subscribes to a sound's events on construction and turns each one into a short text, so that a
 * test can compare what was raised, and in which order, with a plain list of strings.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/IOErrorEvent.h"
#include "platform/Lifetime.h"
#include "platform/ProgressEvent.h"
#include "quiz/ISound.h"
#include "quiz/SoundProblemEvent.h"

namespace qx::test {

// Records what a clip player raises as "open", "progress:<loaded>/<total>", "complete",
// "ioError:<text>" and "problem:<error id>:<url>".
class ClipRecorder {
public:
    explicit ClipRecorder(ISound& sound) {
        sound.addEventListener(ISound::OPEN, [this] { events.push_back("open"); }, _life);
        sound.addEventListener(ISound::PROGRESS, [this](ProgressEvent& e) {
            events.push_back("progress:" + std::to_string(e.bytesLoaded()) + "/" + std::to_string(e.bytesTotal()));
            progressEvents.push_back(&e);
        }, _life);
        sound.addEventListener(ISound::COMPLETE, [this] { events.push_back("complete"); }, _life);
        sound.addEventListener(ISound::IO_ERROR, [this](IOErrorEvent& e) { events.push_back("ioError:" + e.text()); }, _life);
        sound.addEventListener(SoundProblemEvent::PROBLEM, [this](SoundProblemEvent& e) {
            events.push_back("problem:" + std::to_string(e.errorType.id()) + ":" + e.url);
        }, _life);
    }
    // Whether an event starting with prefix was raised.
    bool has(const std::string& prefix) const {
        // Searching backwards from position 0 tests just the start of the text, so "progress:"
        // matches "progress:5/10" while "5/10" does not.
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) return true;
        return false;
    }

    std::vector<std::string> events;
    // Addresses of the raised events, not owned here, in the same order as the "progress:" texts.
    std::vector<const Event*> progressEvents;

private:
    // Declared last and so destroyed first, ahead of the vectors the listeners write to.
    Lifetime _life;
};

}  // namespace qx::test

#pragma once

#include <array>
#include <string>

namespace qx::test {

// Faults that the layout check (support/TextLayoutCheck.h) finds on the tour's screens and that
// are not mended yet, held back from failing the flows that look at those screens (each is
// printed instead): what the fault is ("shrunk", "crosses", "covered", ...) and the end of the
// text's path, in every language and on every device. Each one mended leaves the list.
struct HeldBackLayoutFault {
    const char* what;
    // The end of the text's path; none: any text.
    const char* path;
    // What else the fault names (the drawing over or under the text, a button); none: anything.
    const char* also = nullptr;
};

// A fault found and not mended yet is listed here, e.g. {"shrunk beside room", "nameText"}.
inline constexpr std::array<HeldBackLayoutFault, 2> HELD_BACK_LAYOUT_FAULTS{{
    // A result row's song title keeps its first 20 characters and "...", whatever the room.
    {"cut beside room", "songName"},
    // Those 20 characters and "..." shrink to three quarters of the other rows' titles on
    // phones: the room before the player's time holds about 19 of them at the title's size.
    {"shrunk below its peers", "songName"},
}};

// Whether a fault of textLayoutFaults or safeAreaFaults is one held back.
inline bool heldBackLayoutFault(const std::string& fault) {
    for (const HeldBackLayoutFault& held : HELD_BACK_LAYOUT_FAULTS)
        if (fault.rfind(std::string(held.what) + ": ", 0) == 0 &&
            (!held.path || fault.find("." + std::string(held.path) + ")") != std::string::npos ||
             fault.find("(" + std::string(held.path) + ")") != std::string::npos) &&
            (!held.also || fault.find(held.also) != std::string::npos))
            return true;
    return false;
}

}  // namespace qx::test

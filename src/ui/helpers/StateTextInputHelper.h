#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qx {

class MovieClip;
class TextField;

// The three looks of an editor outline around an input: normal (frame 1), clicked (frame 2)
// and wrong (frame 3), with an optional header label that turns into a red error message. A line
// feed typed in the outline's "text" field runs the outline's Enter action and is refused.
class StateTextInputHelper {
public:
    static constexpr std::uint32_t NORMAL_HEADER_COLOR = 0x625863;
    static constexpr std::uint32_t WRONG_HEADER_COLOR = 0xED3A4F;

    StateTextInputHelper() = delete;

    // Stops the outline and gives it the three looks; the header (may be null) keeps its text
    // now as its caption.
    static void setup(const std::shared_ptr<MovieClip>& outline, const std::shared_ptr<TextField>& headerTextField);
    // Focus in the field shows the clicked look, focus out the normal one (after setup).
    static void addFocusEvents(const std::shared_ptr<MovieClip>& outline, const std::shared_ptr<TextField>& textField);

    // Whether setup ran on the outline (screens test it before calling a look).
    static bool isSetUp(const MovieClip* outline);
    // The looks; nothing for an outline not set up.
    static void setNormalState(const std::shared_ptr<MovieClip>& outline);
    static void setClickedState(const std::shared_ptr<MovieClip>& outline);
    // The header shows the upper-cased translation of the key, in red, without resizing.
    static void setWrongState(const std::shared_ptr<MovieClip>& outline, const std::string& translationKey);
    // The header's caption at setup; empty without a header.
    static std::string defaultText(const MovieClip* outline);

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx

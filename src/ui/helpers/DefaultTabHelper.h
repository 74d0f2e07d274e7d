#pragma once

#include <memory>
#include <string>

namespace qx {

class MovieClip;

// A tab: "unselected" (drawn by the frame "normal") or "selected" (the frame "selected"), with a
// translated upper-case label drawn again whenever the tab reaches its first, second or last
// frame (each keyframe holds its own text field "textfield"). The screen owns the selection.
class DefaultTabHelper {
public:
    static constexpr const char* UNSELECTED = "unselected";
    static constexpr const char* SELECTED = "selected";

    DefaultTabHelper() = delete;

    // Sets the tab up, "unselected"; a click on it selects it.
    static void setupButton(const std::shared_ptr<MovieClip>& tab, const std::string& translationKey,
                            bool resize = false);
    // The operations of a tab set up here.
    static void select(const std::shared_ptr<MovieClip>& tab);
    static void unselect(const std::shared_ptr<MovieClip>& tab);
    // Its state; empty for a clip that is not a tab.
    static std::string getState(const MovieClip* tab);
    // Fills the label of the frame shown and sets the tab's pressed look.
    static void renderText(const std::shared_ptr<MovieClip>& tab);

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx

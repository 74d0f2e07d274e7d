#pragma once

#include <functional>
#include <optional>
#include <string>

namespace qx {

// The system's file chooser, opened without blocking the loop. Tests install a chooser that
// answers instead of the window.
class FileDialog {
public:
    // The chosen file's path; none when the player closed the chooser.
    using Done = std::function<void(std::optional<std::string> path)>;
    using Chooser = std::function<void(const std::string& title, const std::string& filter, Done done)>;

    FileDialog() = delete;

    // Asks for one existing picture file (PNG, JPEG, GIF); done is called once, later, on the
    // loop. Without a window and without an installed chooser, done hears nothing chosen.
    static void openImageFile(const std::string& title, Done done);
    // Installs a chooser that answers instead of the system's (null restores it).
    static void setChooser(Chooser chooser);
};

}  // namespace qx

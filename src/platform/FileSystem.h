#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Files and folders of the machine: whole-file reads, replacing writes that never leave a torn
// file, removal, free space and creation times. Files are made readable by the user only
// (0600) and folders private (0700). Failures are values: the system's error number and text.
class FileSystem {
public:
    FileSystem() = delete;

    // Why an operation failed: the system's error number (0 when it has none) and its text.
    struct Failure {
        int code = 0;
        std::string message;
    };

    // The per-user data folder of an app: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
    static std::string userDataDirectory(const std::string& appName);
    // The system's folder for temporary files.
    static std::string tempDirectory();
    // The read-only folder of the files shipped with the app.
    static std::string applicationDirectory();

    // Whether a file or folder exists at path.
    static bool exists(const std::string& path);
    // Whether path is a folder.
    static bool isDirectory(const std::string& path);
    // Whether path is a folder without entries.
    static bool isEmptyDirectory(const std::string& path);
    // Whether path is a regular file that can be opened for reading.
    static bool isReadableFile(const std::string& path);

    // The whole content of a file.
    static std::optional<std::string> readFile(const std::string& path, Failure* failure = nullptr);
    // Replaces a file's content: the bytes go to a new file beside it, are flushed to disk and
    // renamed over it, so the file holds either its old or its new content. Missing parent
    // folders are created.
    static bool writeFileAtomic(const std::string& path, std::string_view bytes, Failure* failure = nullptr);
    // Writes the bytes into a new, uniquely named file in the temporary folder; its path, or
    // nothing when it could not be made or written (a partly written file is deleted).
    static std::optional<std::string> writeTempFile(std::string_view bytes, Failure* failure = nullptr);
    // Whether path names a file that writeTempFile made.
    static bool isTempFilePath(const std::string& path);
    // The suffix of the file a replacing write fills before its rename; it ends with six
    // random characters.
    static constexpr std::string_view PENDING_WRITE_MARK = "~";

    // Creates a folder and its missing parents.
    static bool makeDirectories(const std::string& path, Failure* failure = nullptr);
    // Deletes a file or an empty folder; true when nothing is left at path.
    static bool remove(const std::string& path, Failure* failure = nullptr);
    // Deletes a file, or a folder with everything in it; true when nothing is left at path.
    static bool removeAll(const std::string& path, Failure* failure = nullptr);

    // One entry of a folder: its name and whether it is a folder itself (links are not followed).
    struct DirectoryEntry {
        std::string name;
        bool isDirectory = false;
    };
    // The entries of a folder, by name.
    static std::optional<std::vector<DirectoryEntry>> listDirectory(const std::string& path, Failure* failure = nullptr);

    // Free bytes for the user on the volume that holds path (or its nearest existing parent).
    static std::optional<std::uint64_t> availableBytes(const std::string& path);
    // When the file was created, in milliseconds since the epoch (its last change where the
    // volume keeps no creation time).
    static std::optional<double> creationTimeMs(const std::string& path);
};

}  // namespace qx

#pragma once

#include <optional>
#include <string>

#include "localserver/ApiMessage.h"

namespace qx::localserver {

// The server's whole state kept as one JSON file, "state.json" in the data folder. A save writes
// "state.json.tmp", flushes it to the disk, renames it over the file and flushes the folder, so a
// kill at any moment leaves either the previous whole state or the new one.
class StateFile {
public:
    static constexpr const char* FILE_NAME = "state.json";

    // No folder: nothing is kept (the state lives in memory only).
    explicit StateFile(std::string folder);

    bool persistent() const { return !_folder.empty(); }
    std::string path() const;
    // The stored state; none when there is no file yet. An unreadable file is an error (its text).
    std::optional<Json> load(std::string& error) const;
    // Writes state atomically; false with error on failure (the old file stays).
    bool save(const Json& state, std::string& error) const;
    // Moves the file aside, whole, to "state.unusable-<UTC time>.json" in the same folder (with
    // "-2", "-3"... when that name is taken); false with error when it cannot be moved.
    bool setAside(double nowSeconds, std::string& keptAs, std::string& error) const;

private:
    std::string _folder;
};

}  // namespace qx::localserver

#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qx::test {

// A new, empty folder under the system's temporary folder, deleted with everything in it
// when the object ends.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qx-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~TempDirectory() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // The folder's path.
    const std::string& path() const { return _path; }
    // A path inside the folder.
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

}  // namespace qx::test

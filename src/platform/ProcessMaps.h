#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx {

// The shared libraries this process has mapped, as the system lists them.
class ProcessMaps {
public:
    ProcessMaps() = delete;

    // The path of every shared library mapped now, once each, in the order first mapped; empty
    // where the system tells nothing.
    static std::vector<std::string> libraries();
    // Of those, the audio and video codec libraries and the media backends that load them.
    static std::vector<std::string> codecLibraries();
    // Whether path names a codec library or a media backend plugin.
    static bool isCodecLibrary(std::string_view path);
    // The libraries listed in the text of a maps file.
    static std::vector<std::string> librariesIn(std::string_view maps);
};

}  // namespace qx

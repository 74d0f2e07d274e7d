/*
 * Checks how the text of a process's memory maps is reduced to a list of shared libraries, and
 * which of them count as codec libraries. librariesIn() works on a text handed to it, so its rules
 * are checked on a fixed one, while libraries() and codecLibraries() look at the running test
 * process. isCodecLibrary() is given nothing but a path.
 */
#include "platform/ProcessMaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qx {
namespace {

TEST(ProcessMapsTest, TheLibrariesOfAMapsTextOnceEachInTheOrderFirstMapped) {
    // The program, the mapping without a path, the font and the stack are no libraries. libQt6Core
    // has two mappings but is listed once, and " (deleted)" is cut from the path of libavcodec.
    // libsoup.source.txt contains ".so" too, but more letters follow it, and it is left out.
    const std::string maps =
        "55d0c000-55d0d000 r--p 00000000 fd:01 1234   /work/build/quavix\n"
        "7f00a000-7f00b000 r--p 00000000 fd:01 11     /usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2\n"
        "7f00b000-7f00c000 r-xp 00001000 fd:01 11     /usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2\n"
        "7f00c000-7f00d000 rw-p 00000000 00:00 0 \n"
        "7f00d000-7f00e000 r--p 00000000 fd:01 12     /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n"
        "7f00e000-7f00f000 r--p 00000000 fd:01 13     /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqoffscreen.so\n"
        "7f00f000-7f010000 r--p 00000000 fd:01 14     /usr/lib/x86_64-linux-gnu/libavcodec.so.59 (deleted)\n"
        "7f010000-7f011000 r--p 00000000 fd:01 15     /usr/lib/x86_64-linux-gnu/libsoup.source.txt\n"
        "7ffd0000-7ffd1000 rw-p 00000000 00:00 0      [stack]\n";
    EXPECT_EQ(ProcessMaps::librariesIn(maps), (std::vector<std::string>{
                                                  "/usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2",
                                                  "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqoffscreen.so",
                                                  "/usr/lib/x86_64-linux-gnu/libavcodec.so.59",
                                              }));
    EXPECT_TRUE(ProcessMaps::librariesIn("").empty());
}

TEST(ProcessMapsTest, CodecLibrariesAreTheMediaBackendsAndTheCodecsTheyLoad) {
    struct Case {
        const char* path;
        bool codec;
    };
    // libva.so.2 and libva-drm.so.2 count but libvalue.so.1 does not, so sharing the first letters
    // is not enough. Image libraries such as libpng and the jpeg plugin are not codecs in this
    // sense.
    for (const Case c : {
             Case{"/usr/lib/x86_64-linux-gnu/libavcodec.so.59.37.100", true},
             Case{"/usr/lib/x86_64-linux-gnu/libswresample.so.4", true},
             Case{"/usr/lib/x86_64-linux-gnu/qt6/plugins/multimedia/libffmpegmediaplugin.so", true},
             Case{"/usr/lib/x86_64-linux-gnu/libgstreamer-1.0.so.0", true},
             Case{"/usr/lib/x86_64-linux-gnu/libsndfile.so.1.0.35", true},
             Case{"/usr/lib/x86_64-linux-gnu/libvorbisenc.so.2", true},
             Case{"/usr/lib/x86_64-linux-gnu/libva-drm.so.2", true},
             Case{"/usr/lib/x86_64-linux-gnu/libva.so.2", true},
             Case{"/work/build/src/platform/libqx_media.so", true},
             Case{"/usr/lib/x86_64-linux-gnu/libQt6Core.so.6", false},
             Case{"/usr/lib/x86_64-linux-gnu/libQt6Network.so.6", false},
             Case{"/usr/lib/x86_64-linux-gnu/libpng16.so.16", false},
             Case{"/usr/lib/x86_64-linux-gnu/libz.so.1", false},
             Case{"/usr/lib/x86_64-linux-gnu/libvalue.so.1", false},
             Case{"/usr/lib/x86_64-linux-gnu/qt6/plugins/imageformats/libqjpeg.so", false},
         }) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ProcessMaps::isCodecLibrary(c.path), c.codec);
    }
}

TEST(ProcessMapsTest, ThisProcessMapsQtAndTheCLibrary) {
    const auto libraries = ProcessMaps::libraries();
    // Looks for a part of the path, since the folder and the version after ".so" differ between
    // systems.
    auto mapped = [&](const std::string& name) {
        return std::any_of(libraries.begin(), libraries.end(),
                           [&](const std::string& path) { return path.find(name) != std::string::npos; });
    };
    EXPECT_TRUE(mapped("libQt6Core.so"));
    EXPECT_TRUE(mapped("libc.so"));
    // The list may be empty, as nothing here needs a codec library to be mapped; the check is that
    // both functions agree on whatever is listed.
    for (const auto& path : ProcessMaps::codecLibraries()) EXPECT_TRUE(ProcessMaps::isCodecLibrary(path));
}

}  // namespace
}  // namespace qx

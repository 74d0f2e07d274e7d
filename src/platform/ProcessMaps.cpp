/*
 * Reads the process's memory map and reduces it to distinct shared-object paths, then on request
 * to those whose directory or file name marks them as media code. Parsing is separate from
 * reading, so it works on any text in the maps format. Nothing is cached: each listing reads the
 * map again.
 */
#include "platform/ProcessMaps.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <set>

namespace qx {

namespace {

// The file name of a path.
std::string_view baseName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A shared object's file: "libname.so", "libname.so.6", "plugin.so.avx2".
bool isSharedObject(std::string_view path) {
    const std::string_view name = baseName(path);
    const auto so = name.find(".so");
    // The ".so" must end the name or be followed by a dot: "libc.so.6" passes, "x.sock" does not.
    return so != std::string_view::npos && (so + 3 == name.size() || name[so + 3] == '.');
}

}  // namespace

std::vector<std::string> ProcessMaps::librariesIn(std::string_view maps) {
    std::vector<std::string> out;
    // A library usually has several mappings, hence several lines. The set drops the repeats while
    // the vector keeps the order; std::less<> allows lookups by string_view without a copy.
    std::set<std::string, std::less<>> seen;
    while (!maps.empty()) {
        const auto end = maps.find('\n');
        std::string_view line = maps.substr(0, end);
        // Advances before any continue below, so a skipped line cannot stall the loop; a last line
        // without a newline leaves the view empty.
        maps = end == std::string_view::npos ? std::string_view() : maps.substr(end + 1);
        // address perms offset dev inode path: the path starts at the first '/' after the inode.
        const auto slash = line.find('/');
        // Anonymous memory and entries such as [heap] have no path.
        if (slash == std::string_view::npos) continue;
        std::string_view path = line.substr(slash);
        // Linux adds this ten-character mark when the mapped file has been unlinked. Left on, the
        // space after ".so" would fail the check below.
        if (path.ends_with(" (deleted)")) path.remove_suffix(10);
        if (!isSharedObject(path) || seen.contains(path)) continue;
        seen.emplace(path);
        out.emplace_back(path);
    }
    return out;
}

std::vector<std::string> ProcessMaps::libraries() {
    std::ifstream in("/proc/self/maps");
    // If the file cannot be opened, the text is empty and so is the resulting list.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return librariesIn(text);
}

std::vector<std::string> ProcessMaps::codecLibraries() {
    std::vector<std::string> out;
    for (auto& path : libraries())
        if (isCodecLibrary(path)) out.push_back(std::move(path));
    return out;
}

bool ProcessMaps::isCodecLibrary(std::string_view path) {
    // Plugins are recognised by directory, whatever their file name.
    if (path.find("/plugins/multimedia/") != std::string_view::npos) return true;
    // FFmpeg, GStreamer, the sound-file library and the audio and video codecs they load.
    static constexpr std::array<std::string_view, 40> prefixes = {
        "libavcodec",  "libavformat", "libavutil",  "libavfilter", "libavdevice", "libswresample", "libswscale",
        "libpostproc", "libgst",      "libsndfile", "libFLAC",     "libvorbis",   "libopus",       "libogg",
        "libmpg123",   "libmp3lame",  "libtwolame", "libshine",    "libspeex",    "libgsm",        "libcodec2",
        "libtheora",   "libvpx",      "libx264",    "libx265",     "libxvidcore", "libdav1d",      "libaom",
        "librav1e",    "libSvtAv1",   "libopenjp2", "libjxl",      "libzvbi",     "libsoxr",       "libopenmpt",
        "libgme",      "libva",       "libvdpau",   "libmfx",      "libqx_media",
    };
    const std::string_view name = baseName(path);
    // The array size must equal the number of entries: a spare slot would be an empty prefix,
    // which matches every name.
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) {
        if (!name.starts_with(p)) return false;
        // "libva.so.2", "libva-drm.so.2", "libvorbisenc.so.2", not "libvalue.so".
        const char next = name.size() > p.size() ? name[p.size()] : '\0';
        return p != "libva" || next == '.' || next == '-';
    });
}

}  // namespace qx

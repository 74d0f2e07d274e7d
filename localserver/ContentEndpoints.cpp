// Content storage: the catalogue's clips and pictures (made at build time) and placeholder artwork.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "localserver/EndpointTable.h"
#include "localserver/Pictures.h"
#include "localserver/TextChecks.h"
#include "localserver/UploadedPictures.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

constexpr std::string_view CLIPS = "content/clips/";
constexpr std::string_view ART = "content/art/";
constexpr std::string_view BANNERS = "content/carousel/";
// The picture storage's folders of covers and album pictures, as the client addresses them
// below its root.
constexpr std::string_view PICTURE_STORAGE[] = {"images/facebook/", "images/facebookBig/", "albums/"};

// "content/clips/<songId>.mp3" or ".m4a", for the catalogue's songs only.
ApiReply clip(EndpointContext& c) {
    const std::string file = c.request.path.substr(CLIPS.size());
    const auto name = contentFileName(file);
    if (!name || (name->extension != "mp3" && name->extension != "m4a") || !c.catalogue.song(std::string(name->stem)))
        return ApiReply::notFound(c.request.path);
    std::ifstream in(std::filesystem::path(c.clipsFolder) / file, std::ios::binary);
    if (!in) return ApiReply::notFound(c.request.path);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return ApiReply::bytes(bytes.str(), name->extension == "mp3" ? "audio/mpeg" : "audio/mp4");
}

// The built picture of the catalogue playlist or song that the file name names (the build's
// clips folder's "art/"); empty for any other name.
std::string builtPicture(const EndpointContext& c, const std::string& file) {
    const std::string built = c.catalogue.builtPictureOf(file);
    if (built.empty()) return {};
    std::ifstream in(std::filesystem::path(c.clipsFolder) / "art" / built, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return in ? bytes.str() : std::string();
}

// "content/art/<name>.png": the built picture of a catalogue playlist or song, else a picture
// of its own colour for the name.
ApiReply picture(EndpointContext& c, std::string_view prefix) {
    const auto name = contentFileName(std::string_view(c.request.path).substr(prefix.size()));
    if (!name || name->extension != "png") return ApiReply::notFound(c.request.path);
    const std::string file = c.request.path.substr(prefix.size());
    if (std::string built = builtPicture(c, file); !built.empty()) return ApiReply::bytes(std::move(built), "image/png");
    return ApiReply::bytes(placeholderPicture(std::string(name->stem), 256), "image/png");
}

ApiReply art(EndpointContext& c) { return picture(c, ART); }

// "content/carousel/<name>.png": a 1280 x 260 banner of the server's carousel slides.
ApiReply banner(EndpointContext& c) {
    const auto name = contentFileName(std::string_view(c.request.path).substr(BANNERS.size()));
    if (!name || name->extension != "png") return ApiReply::notFound(c.request.path);
    return ApiReply::bytes(bannerPicture(std::string(name->stem), 1280, 260), "image/png");
}

// The next concert of each artist asked, null for an artist without one.
ApiReply bandsInTown(EndpointContext& c) {
    const Json artists = c.requireJson("artists");
    if (!artists.is_array()) EndpointContext::fail("INVALID_INPUT", "artists is a list");
    Json data = Json::object();
    for (const Json& artist : artists)
        if (artist.is_string()) data[artist.get<std::string>()] = c.catalogue.concert(artist.get<std::string>());
    return ApiReply::json(Json{{"data", std::move(data)}});
}

}  // namespace

void addContentEndpoints(EndpointTable& table) {
    table.add("api/v3/songs/bandsintown", Access::Open, bandsInTown);
    table.addPrefix(std::string(BANNERS), Access::Open, banner);
    table.addPrefix(std::string(CLIPS), Access::Open, clip);
    table.addPrefix(std::string(ART), Access::Open, art);
    // The picture storage's covers and album pictures, by the file names the catalogue gives.
    for (const std::string_view folder : PICTURE_STORAGE)
        table.addPrefix(std::string(folder), Access::Open, [folder](EndpointContext& c) { return picture(c, folder); });
    UploadedPictures::addEndpoints(table);
}

}  // namespace qx::localserver

// Content storage: the catalogue's clips (made at build time) and placeholder artwork.
#include <filesystem>
#include <fstream>
#include <sstream>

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

// "content/art/<name>.png": a picture of its own colour for every name.
ApiReply art(EndpointContext& c) {
    const auto name = contentFileName(std::string_view(c.request.path).substr(ART.size()));
    if (!name || name->extension != "png") return ApiReply::notFound(c.request.path);
    return ApiReply::bytes(placeholderPicture(std::string(name->stem), 256), "image/png");
}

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
    UploadedPictures::addEndpoints(table);
}

}  // namespace qx::localserver

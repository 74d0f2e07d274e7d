/*
 * Stores pictures in the game state as hex text and turns them back into bytes when their address
 * is requested. keep checks size and type before it writes; serve checks the key, reads through
 * bytesOf and works out the type again from the bytes.
 */
#include "localserver/UploadedPictures.h"

#include "localserver/TextChecks.h"

namespace qx::localserver {

namespace {

constexpr const char* SECTION = "uploadedPictures";
constexpr char HEX[] = "0123456789abcdef";

// Looks at the leading bytes alone; an empty result means no known picture type, which keep
// refuses.
std::string typeOf(const std::string& bytes) {
    if (bytes.size() >= 4 && bytes.compare(0, 4, "\x89PNG") == 0) return "image/png";
    if (bytes.size() >= 3 && bytes.compare(0, 3, "GIF") == 0) return "image/gif";
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) return "image/jpeg";
    return {};
}

std::string toHex(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, so that b >> 4 stays within 0 to 15; a negative char would index outside HEX.
    for (unsigned char b : bytes) {
        out.push_back(HEX[b >> 4]);
        out.push_back(HEX[b & 15]);
    }
    return out;
}

std::string fromHex(const std::string& hex) {
    std::string out;
    out.reserve(hex.size() / 2);
    // Expects the lowercase digits toHex writes: "89" gives 8 * 16 + 9 = 137.
    const auto value = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(value(hex[i]) * 16 + value(hex[i + 1])));
    return out;
}

ApiReply serve(EndpointContext& c) {
    const std::string key = c.request.path.substr(std::string(UploadedPictures::PATH).size());
    // A key given to keep has to have this form too, or its address answers not found.
    if (!isLowerHex(key, 8, 64)) return ApiReply::notFound(c.request.path);
    const auto bytes = UploadedPictures::bytesOf(c, key);
    if (!bytes) return ApiReply::notFound(c.request.path);
    return ApiReply::bytes(*bytes, typeOf(*bytes));
}

}  // namespace

std::string UploadedPictures::keep(EndpointContext& c, const std::string& key, const std::string& bytes) {
    if (bytes.size() > MAX_BYTES) EndpointContext::fail("FILE_TOO_BIG", "the picture is too big");
    const std::string type = typeOf(bytes);
    if (type.empty()) EndpointContext::fail("INVALID_INPUT", "the file is no picture");
    // JSON strings hold text, not raw bytes, hence the hex, which doubles the size. A second
    // picture under the same key replaces the first.
    c.game.section(SECTION)[key] = Json{{"type", type}, {"data", toHex(bytes)}};
    return c.rootUrl + PATH + key;
}

std::optional<std::string> UploadedPictures::bytesOf(EndpointContext& c, const std::string& key) {
    Json& kept = c.game.section(SECTION);
    if (!kept.contains(key)) return std::nullopt;
    return fromHex(kept[key].value("data", ""));
}

void UploadedPictures::addEndpoints(EndpointTable& table) {
    table.addPrefix(PATH, EndpointTable::Access::Open, serve);
}

}  // namespace qx::localserver

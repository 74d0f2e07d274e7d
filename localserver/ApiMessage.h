#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "localserver/IndexedOrderedMap.h"

namespace qx::localserver {

// JSON with the members of each object in insertion order (the server's key order carries
// meaning), found through an index.
using Json = nlohmann::basic_json<IndexedOrderedMap>;

// One request as the server reads it: the path without its leading "/" or query, and the form
// fields of the body merged over the query items (form-encoded POSTs and GETs alike).
struct ApiRequest {
    std::string method = "POST";
    std::string path;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string body;
    std::string contentType;
    // The file parts of a multipart form: the part's name and its bytes.
    std::vector<std::pair<std::string, std::string>> files;

    // Decodes an "a=1&b=two" text (form body or query) into fields, in order.
    static std::vector<std::pair<std::string, std::string>> decodeForm(const std::string& encoded);
    // Builds a form POST (tests and tools).
    static ApiRequest form(std::string path, const std::vector<std::pair<std::string, std::string>>& fields);
    static std::string encodeForm(const std::vector<std::pair<std::string, std::string>>& fields);
    // Splits a "multipart/form-data" body into its text fields and its file parts (those with a
    // file name); false when the content type has no boundary or the body is malformed.
    static bool decodeMultipart(const std::string& body, const std::string& contentType,
                                std::vector<std::pair<std::string, std::string>>& fields,
                                std::vector<std::pair<std::string, std::string>>& files);
    // Whether text is well-formed UTF-8 (what JSON texts hold).
    static bool isUtf8(const std::string& text);
    // The bytes of a file part; none when absent.
    std::optional<std::string> file(const std::string& name) const;

    bool has(const std::string& name) const;
    // The field's text; none when absent.
    std::optional<std::string> field(const std::string& name) const;
    // The field's text, empty when absent.
    std::string text(const std::string& name) const { return field(name).value_or(std::string()); }
};

// The member of a JSON object; null when the object has none or is no object, so that a read
// of the state never stops at a missing key.
const Json& memberOf(const Json& object, const std::string& key);

// One reply: a status, a content type and the bytes.
struct ApiReply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    // Set on the server's error form ({"error": code, "message": text}): the state is left as it was.
    bool isError = false;
    // Set on a reply that has nothing to give yet: the HTTP side may hold the request and ask
    // the server again after a push for waitPlayer, up to a time limit (a long-poll), one held
    // request per player and device (waitDevice).
    bool wait = false;
    std::string waitPlayer;
    std::string waitDevice;

    static ApiReply json(const Json& value);
    // The server's error form, answered with status 200 as the client reads it.
    static ApiReply error(const std::string& code, const std::string& message);
    // 404 with a JSON error, for a path the server does not know.
    static ApiReply notFound(const std::string& path);
    static ApiReply bytes(std::string data, std::string contentType);
};

// Ends a handler with the server's error form (caught by the server, never beyond it).
struct ApiFailure {
    std::string code;
    std::string message;
};

}  // namespace qx::localserver

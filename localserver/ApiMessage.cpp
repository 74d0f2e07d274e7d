/*
 * Turns raw request text into named fields and file parts, and builds the replies that go back.
 * Form text is split first and percent-decoded afterwards, piece by piece; encodeForm does the
 * reverse, and form() uses it to make a request whose body and fields agree. Multipart bodies take
 * a separate path that cuts at the boundary and sorts parts by whether they carry a file name.
 * Lookups scan the pairs in order, so the first of several equal names wins. The reply builders
 * start from ApiReply's defaults and change only what differs.
 */
#include "localserver/ApiMessage.h"

#include <algorithm>
#include <cctype>

namespace qx::localserver {

namespace {

// Returns -1 for a character that is no hex digit; percentDecode tests for that before it combines
// two digits.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Form encoding writes a space as a plus, so a real plus has to arrive as %2B.
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A.
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            // Steps over the two digits; the loop's own increment passes the percent sign.
            i += 2;
        } else {
            // An incomplete or invalid escape is kept as it stands: "100%" stays "100%" and "%zz"
            // stays "%zz".
            out.push_back(c);
        }
    }
    return out;
}

std::string percentEncode(const std::string& text) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: isalnum must not get a negative value, and the shift below must
    // give an index from 0 to 15. Byte 0xE9 becomes "%E9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(DIGITS[c >> 4]);
            out.push_back(DIGITS[c & 15]);
        }
    }
    return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ApiRequest::decodeForm(const std::string& encoded) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t at = 0;
    // The last item sets end to the text's size, so at becomes size + 1 and the loop stops. An
    // empty text takes one turn and adds nothing.
    while (at <= encoded.size()) {
        std::size_t end = encoded.find('&', at);
        if (end == std::string::npos) end = encoded.size();
        const std::string item = encoded.substr(at, end - at);
        // Skips the gaps left by doubled, leading or trailing separators, as in "a=1&&b=2".
        if (!item.empty()) {
            // Only the first "=" separates, so "a=b=c" gives the name "a" and the value "b=c".
            // Splitting before decoding keeps an encoded "&" or "=" as part of the value.
            const std::size_t eq = item.find('=');
            if (eq == std::string::npos)
                out.emplace_back(percentDecode(item), std::string());
            else
                out.emplace_back(percentDecode(item.substr(0, eq)), percentDecode(item.substr(eq + 1)));
        }
        at = end + 1;
    }
    return out;
}

namespace {

// The value of a parameter ("name", "filename", "boundary") in a header value; none when absent.
std::optional<std::string> parameter(const std::string& header, const std::string& name) {
    std::size_t at = 0;
    while ((at = header.find(name + "=", at)) != std::string::npos) {
        // A match counts only at the start or after a space or semicolon; otherwise a search for
        // "name" would stop inside "filename=".
        if (at > 0 && header[at - 1] != ' ' && header[at - 1] != ';') {
            at += name.size();
            continue;
        }
        std::size_t start = at + name.size() + 1;
        if (start < header.size() && header[start] == '"') {
            const std::size_t end = header.find('"', start + 1);
            // A quoted value without its closing quote counts as absent.
            if (end == std::string::npos) return std::nullopt;
            return header.substr(start + 1, end - start - 1);
        }
        const std::size_t end = header.find(';', start);
        return header.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    return std::nullopt;
}

}  // namespace

// Parts are appended as they are read, so a false return can leave earlier parts in fields and
// files; use them only when the result is true.
bool ApiRequest::decodeMultipart(const std::string& body, const std::string& contentType,
                                 std::vector<std::pair<std::string, std::string>>& fields,
                                 std::vector<std::pair<std::string, std::string>>& files) {
    const auto boundary = parameter(contentType, "boundary");
    if (contentType.find("multipart/form-data") == std::string::npos || !boundary || boundary->empty()) return false;
    const std::string delimiter = "--" + *boundary;
    std::size_t at = body.find(delimiter);
    if (at == std::string::npos) return false;
    // Each turn begins with at on the first character of a delimiter.
    while (true) {
        at += delimiter.size();
        // Two dashes right after the delimiter mark the end of the body; a line break means
        // another part follows.
        if (body.compare(at, 2, "--") == 0) return true;
        if (body.compare(at, 2, "\r\n") != 0) return false;
        at += 2;
        const std::size_t headersEnd = body.find("\r\n\r\n", at);
        if (headersEnd == std::string::npos) return false;
        const std::string headers = body.substr(at, headersEnd - at);
        // The line break before the next delimiter belongs to the delimiter, not to the value, so
        // file bytes come out without an added ending. The search starts after the blank line,
        // which lets an empty value work.
        const std::size_t next = body.find("\r\n" + delimiter, headersEnd + 4);
        if (next == std::string::npos) return false;
        std::string value = body.substr(headersEnd + 4, next - headersEnd - 4);
        std::optional<std::string> name;
        bool isFile = false;
        std::size_t line = 0;
        while (line < headers.size()) {
            // The last header line has no line break after it; find then gives npos and min turns
            // that into the end of the headers.
            const std::size_t end = std::min(headers.find("\r\n", line), headers.size());
            const std::string header = headers.substr(line, end - line);
            std::string lower = header;
            // The lower-case copy serves only to recognise the header; the parameters are read
            // from the original so that names keep their case.
            for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (lower.rfind("content-disposition:", 0) == 0) {
                name = parameter(header, "name");
                isFile = parameter(header, "filename").has_value();
            }
            line = end + 2;
        }
        if (!name) return false;
        (isFile ? files : fields).emplace_back(*name, std::move(value));
        // Skips the line break so that at is on the delimiter again, as the loop expects.
        at = next + 2;
    }
}

bool ApiRequest::isUtf8(const std::string& text) {
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = at + text.size();
    while (at < end) {
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        int more = 0;
        // least is the smallest code point that needs this many bytes. C0 80 decodes to 0, below
        // 0x80, and is refused as overlong.
        unsigned int code = 0, least = 0;
        if ((lead & 0xE0) == 0xC0) {
            more = 1, code = lead & 0x1Fu, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2, code = lead & 0x0Fu, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3, code = lead & 0x07u, least = 0x10000;
        } else {
            return false;
        }
        // The sequence takes more + 1 bytes, so a text cut off in the middle of a character fails
        // here before anything past its end is read.
        if (end - at <= more) return false;
        for (int i = 1; i <= more; ++i) {
            if ((at[i] & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC gives 2, then 130, then 8364, which is
            // U+20AC.
            code = (code << 6) | (at[i] & 0x3Fu);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        at += more + 1;
    }
    return true;
}

std::optional<std::string> ApiRequest::file(const std::string& name) const {
    for (const auto& [part, bytes] : files)
        if (part == name) return bytes;
    return std::nullopt;
}

std::string ApiRequest::encodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out.push_back('&');
        out += percentEncode(name) + "=" + percentEncode(value);
    }
    return out;
}

ApiRequest ApiRequest::form(std::string path, const std::vector<std::pair<std::string, std::string>>& fields) {
    ApiRequest request;
    request.path = std::move(path);
    request.fields = fields;
    request.body = encodeForm(fields);
    request.contentType = "application/x-www-form-urlencoded";
    return request;
}

// A field sent with an empty value is present; text() cannot tell that from a missing one.
bool ApiRequest::has(const std::string& name) const { return field(name).has_value(); }

std::optional<std::string> ApiRequest::field(const std::string& name) const {
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    return std::nullopt;
}

const Json& memberOf(const Json& object, const std::string& key) {
    // One shared null that lives as long as the program, so the returned reference stays valid and
    // calls can be nested. A member that is found is referenced in place and lives only as long as
    // its object.
    static const Json none;
    if (!object.is_object()) return none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

ApiReply ApiReply::json(const Json& value) {
    ApiReply reply;
    // A text that is no UTF-8 (a path or a message quoting what a request sent) never stops a reply.
    reply.body = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return reply;
}

ApiReply ApiReply::error(const std::string& code, const std::string& message) {
    ApiReply reply = json(Json{{"error", code}, {"message", message}});
    reply.isError = true;
    return reply;
}

// Unlike error(), this changes the HTTP status too.
ApiReply ApiReply::notFound(const std::string& path) {
    ApiReply reply = json(Json{{"error", "NOT_FOUND"}, {"message", "no such path: " + path}});
    reply.status = 404;
    reply.isError = true;
    return reply;
}

ApiReply ApiReply::bytes(std::string data, std::string contentType) {
    ApiReply reply;
    reply.body = std::move(data);
    reply.contentType = std::move(contentType);
    return reply;
}

}  // namespace qx::localserver

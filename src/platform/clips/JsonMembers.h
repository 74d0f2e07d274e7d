#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// The members of a JSON text's top-level object, found in one linear pass that checks the whole
// text is JSON without building its values: a member's value stays text, for a full reader to
// read when it is needed. One member object may be split into members of its own as well.
//
// The pass accepts only what every strict reader accepts, and refuses (no value) the cases it
// leaves to one: a text that is not an object, keys with escapes or bytes outside ASCII, a key
// twice in one object, nesting deeper than MAX_DEPTH, numbers of over 200 digits before the point
// or an exponent of over two digits, lone surrogates and bytes that are not UTF-8, a byte-order
// mark.
class JsonMembers {
public:
    struct Member {
        std::string key;
        std::string_view value;  // the value's text, within the text given
    };
    struct Outline {
        std::vector<Member> members;
        // The members of the member named as split, when its value is an object.
        std::optional<std::vector<Member>> split;
    };

    static constexpr int MAX_DEPTH = 256;

    // text's outline; split names the member whose object is split too (none: no member).
    static std::optional<Outline> outline(std::string_view text, std::string_view split = {});
};

}  // namespace qx

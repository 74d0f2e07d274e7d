#pragma once

#include <string>
#include <string_view>

namespace qx {

// Folds the Latin letters of UTF-8 texts to plain letters: a precomposed letter with a
// diacritic becomes its base letter (é, ñ, å, ǖ), the circled and full-width Latin letters
// become plain ones, the letters with a stroke and a few special letters their plain forms
// (ø, ł, đ, ð, ı, ſ, ƒ), and the Latin ligatures and digraph letters letter pairs (æ, œ, ß, þ,
// ĳ, ǳ, ǆ, ǉ, ǌ). Other ligatures, letters of other scripts and combining accents written as
// characters of their own stay as they are. Case is kept.
class DiacriticsFolder {
public:
    std::string fold(std::string_view utf8) const;
};

}  // namespace qx

#pragma once

#include <cstdint>
#include <string_view>

namespace qx {

// The plural forms a count takes in the shipped languages, by the common rules of each for whole
// numbers. A translation of a counted text holds its usual form under its key and the other forms
// under the key followed by "_ONE" or "_FEW" (UIUtils::translateCount).
enum class PluralForm {
    // The form of 1 (and, in Russian, 21, 31 ... but not 11; in French also 0).
    One,
    // Russian and Polish: 2 to 4, 22 to 24 ... but not 12 to 14.
    Few,
    // Everything else: the key's own text.
    Other,
};

// The ordinal forms of a rank in the shipped languages, by CLDR's ordinal rules: English's "1st",
// "2nd", "3rd" and "4th", French's "1er" and "2e"; the other languages write every rank alike.
enum class OrdinalForm {
    // English 1, 21, 101 (not 11); French 1.
    One,
    // English 2, 22 (not 12).
    Two,
    // English 3, 23 (not 13).
    Few,
    Other,
};

class PluralCategory {
public:
    PluralCategory() = delete;

    // The form of count in language (a code such as "ru" or "pt-BR"); the languages without
    // plural forms (Chinese, Korean, Indonesian) always take Other.
    static PluralForm of(std::string_view language, std::int64_t count);
    // The suffix of the form's key: "_ONE", "_FEW", or empty for Other.
    static std::string_view keySuffix(PluralForm form);
    // The ordinal form of a rank in language.
    static OrdinalForm ordinalOf(std::string_view language, std::int64_t rank);
    // The suffix of an ordinal form's key: "_ONE", "_TWO", "_FEW", or empty for Other.
    static std::string_view keySuffix(OrdinalForm form);
};

}  // namespace qx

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

class PluralCategory {
public:
    PluralCategory() = delete;

    // The form of count in language (a code such as "ru" or "pt-BR"); the languages without
    // plural forms (Chinese, Korean, Indonesian) always take Other.
    static PluralForm of(std::string_view language, std::int64_t count);
    // The suffix of the form's key: "_ONE", "_FEW", or empty for Other.
    static std::string_view keySuffix(PluralForm form);
};

}  // namespace qx

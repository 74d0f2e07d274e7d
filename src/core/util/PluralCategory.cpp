/*
 * Chooses the plural or ordinal form of a whole number by language and turns it into a translation
 * key suffix. The form comes from of or ordinalOf, and the keySuffix overload for its enum gives
 * the suffix. No state is shared, and a language without its own rule still gets a form.
 */
#include "core/util/PluralCategory.h"

#include <string>

namespace qx {

PluralForm PluralCategory::of(std::string_view language, std::int64_t count) {
    // "pt-BR" and "pt_BR" both give "pt"; without a separator the whole code stays. Case matters:
    // "RU" misses the Russian rule.
    const std::string code(language.substr(0, language.find_first_of("-_")));
    // Adding 1 before negating keeps the lowest int64 from overflowing; -5 becomes 4 + 1 = 5.
    const std::uint64_t n = count < 0 ? static_cast<std::uint64_t>(-(count + 1)) + 1 : static_cast<std::uint64_t>(count);
    const std::uint64_t last = n % 10, lastTwo = n % 100;
    if (code == "zh" || code == "ko" || code == "id" || code == "ja") return PluralForm::Other;
    if (code == "ru") {
        if (last == 1 && lastTwo != 11) return PluralForm::One;
        if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return PluralForm::Few;
        return PluralForm::Other;
    }
    if (code == "pl") {
        // Tests the whole number, not its last digit, so 21 is Other here but One in Russian.
        if (n == 1) return PluralForm::One;
        if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return PluralForm::Few;
        return PluralForm::Other;
    }
    if (code == "fr" || code == "pt") return n <= 1 ? PluralForm::One : PluralForm::Other;
    return n == 1 ? PluralForm::One : PluralForm::Other;
}

std::string_view PluralCategory::keySuffix(PluralForm form) {
    switch (form) {
        case PluralForm::One: return "_ONE";
        case PluralForm::Few: return "_FEW";
        case PluralForm::Other: return "";
    }
    return "";
}

OrdinalForm PluralCategory::ordinalOf(std::string_view language, std::int64_t rank) {
    const std::string code(language.substr(0, language.find_first_of("-_")));
    const std::uint64_t n = rank < 0 ? static_cast<std::uint64_t>(-(rank + 1)) + 1 : static_cast<std::uint64_t>(rank);
    const std::uint64_t last = n % 10, lastTwo = n % 100;
    if (code == "en") {
        // 121 is One, but 111 has lastTwo 11 and falls through to Other.
        if (last == 1 && lastTwo != 11) return OrdinalForm::One;
        if (last == 2 && lastTwo != 12) return OrdinalForm::Two;
        if (last == 3 && lastTwo != 13) return OrdinalForm::Few;
        return OrdinalForm::Other;
    }
    if (code == "fr") return n == 1 ? OrdinalForm::One : OrdinalForm::Other;
    return OrdinalForm::Other;
}

std::string_view PluralCategory::keySuffix(OrdinalForm form) {
    switch (form) {
        case OrdinalForm::One: return "_ONE";
        case OrdinalForm::Two: return "_TWO";
        case OrdinalForm::Few: return "_FEW";
        case OrdinalForm::Other: return "";
    }
    return "";
}

}  // namespace qx

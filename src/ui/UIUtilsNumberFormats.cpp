#include "ui/UIUtils.h"

#include <optional>
#include <string>

#include "platform/NumberFormatter.h"
#include "ui/ISettingsController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtilsState.h"

namespace qx {

namespace {

UIUtilsState& uiUtilsNumberFormatsState() { return UIUtilsState::get(); }

// The number formatter of the current language with that many decimals, made at first use;
// one listener of the next change of language drops it and the others.
const NumberFormatter& numberFormatter(std::optional<NumberFormatter>& kept, int fractionDigits) {
    UIUtilsState& s = uiUtilsNumberFormatsState();
    if (!kept) {
        kept.emplace(s.translations ? s.translations->getCurrentHalvexLocale() : "en-US", fractionDigits);
        if (s.settings && !s.languageListener.connected()) {
            s.languageListener = s.settings->updatedLanguage().addOnce([] {
                uiUtilsNumberFormatsState().formatter.reset();
                uiUtilsNumberFormatsState().tenthsFormatter.reset();
                uiUtilsNumberFormatsState().languageListener.disconnect();
            });
        }
    }
    return *kept;
}

}  // namespace

std::string UIUtils::getFormattedNumber(double number) { return numberFormatter(uiUtilsNumberFormatsState().formatter, 0).format(number); }

std::string UIUtils::formatPercent(double percent) {
    const std::string number = numberFormatter(uiUtilsNumberFormatsState().formatter, 0).format(percent);
    const std::string text = translate("PERCENT", Value::object({{"num", number}}));
    // Without the language's form (no table holds it), the common one.
    return text.find(number) == std::string::npos ? number + "%" : text;
}

std::string UIUtils::formatAnswerTime(double milliseconds) {
    const std::string seconds = numberFormatter(uiUtilsNumberFormatsState().tenthsFormatter, 1).format(milliseconds / 1000);
    return translate("PARTY_SECONDS_ABBREV", Value::object({{"num", seconds}}));
}

std::optional<std::string> UIUtils::intToRoman(int value) {
    static const char* const numerals[] = {"I", "II", "III", "IV", "V"};
    if (value < 0 || value > 4) return std::nullopt;
    return numerals[value];
}

}  // namespace qx

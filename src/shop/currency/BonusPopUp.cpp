/*
 * Builds the text popup for a granted bonus. The registered factory reads type and amount from its
 * arguments and returns null with a warning for a type that has no description key; otherwise the
 * constructor passes the translated title, description and button text to the one-button popup.
 */
#include "shop/currency/BonusPopUp.h"

#include "core/log/Logger.h"
#include "core/value/ClassName.h"
#include "ui/UIUtils.h"

// A bonus type without a description shows no popup.
QX_REGISTER_CLASS_WITH_ARGUMENTS(BonusPopUp, "shop.currency", [](const std::vector<qx::Value>& a) -> qx::ObjectPtr {
    // A missing or non-text type becomes empty text, which has no key and so ends in the warning;
    // a missing amount counts as 0.
    const std::string type = a.empty() || !a[0].isText() ? std::string() : a[0].toText();
    if (!qx::BonusPopUp::descriptionKey(type)) {
        qx::Logger::warn("BonusPopUp", "no bonus popup for the type \"" + type + "\"");
        return nullptr;
    }
    const int amount = static_cast<int>(a.size() > 1 ? a[1].toInt(0) : 0);
    return std::make_shared<qx::BonusPopUp>(type, amount);
});

namespace qx {

std::optional<std::string> BonusPopUp::descriptionKey(const std::string& type) {
    if (type == "coin") return "BONUS_POPUP_DESCRIPTION_COIN";
    if (type == "powerup") return "BONUS_POPUP_DESCRIPTION_POWERUP";
    return std::nullopt;
}

std::string BonusPopUp::description(const std::string& type, int amount) {
    const auto key = descriptionKey(type);
    if (!key) return {};
    std::string text = UIUtils::translate(*key);
    // The 8 is the length of "{amount}"; a translation without it is left unchanged.
    if (const auto at = text.find("{amount}"); at != std::string::npos) text.replace(at, 8, std::to_string(amount));
    return text;
}

BonusPopUp::BonusPopUp(const std::string& type, int amount)
    : OneButtonPopup(UIUtils::translate("BONUS_POPUP_TITLE"), description(type, amount),
                     UIUtils::translate("BONUS_POPUP_BUTTON"), nullptr) {}

}  // namespace qx

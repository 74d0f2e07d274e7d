/*
 * Turns daily-bonus rewards and streak tiers into translated text. A title starts from a reward
 * type: when the type stands in ITEM_TEXTS, its key and amount go to the TranslationManager, and
 * otherwise the title is built from the streak key, the genre name or the bare amount and type.
 * The streak functions choose note counts by tier and write them into up to three fields passed by
 * the caller. Nothing is kept between calls, so they can run in any order.
 */
#include "dailyBonus/DailyBonusTextUtils.h"

#include <array>
#include <string_view>

#include "core/util/TextUtil.h"
#include "core/value/Value.h"
#include "dailyBonus/DailyBonusItem.h"
#include "platform/display/TextField.h"
#include "quiz/Genre.h"
#include "ui/FontManager.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

namespace {

using Field = std::shared_ptr<TextField>;

// The translation key and placeholder of the amount types that have one.
struct AmountText {
    const char* type;
    const char* key;
    // Has to match the name inside the translated text of key, which is why the minute texts carry
    // "nb" and the others "num".
    const char* placeholder;
};
// The order counts: plain reward titles search just the first REWARD_TEXTS rows, so a row inserted
// among the first four pushes one of those types out of their reach.
constexpr std::array<AmountText, 7> ITEM_TEXTS = {{{DailyBonusItem::TYPE_COINS, "PARTY_NUM_COINS", "num"},
                                                   {DailyBonusItem::TYPE_POWERUPS, "PARTY_NUM_POWERUPS", "num"},
                                                   {DailyBonusItem::TYPE_TICKETS, "PARTY_NUM_TICKETS", "num"},
                                                   {DailyBonusItem::TYPE_VIP, "PARTY_NUM_DAYS_VIP", "num"},
                                                   {DailyBonusItem::TYPE_VIP_MINUTES, "NB_MINS", "nb"},
                                                   {DailyBonusItem::TYPE_GOLD_RUSH, "NB_MINS", "nb"},
                                                   {DailyBonusItem::TYPE_PARTY_TIME, "NB_MINS", "nb"}}};
// Of those, the ones a plain reward's title uses.
constexpr std::size_t REWARD_TEXTS = 4;

// Searches the first count rows by string content; count must not exceed the table's size. The
// pointer returned refers to the constant table, so it stays valid.
const AmountText* amountTextOf(const std::string& type, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (type == ITEM_TEXTS[i].type) return &ITEM_TEXTS[i];
    // Null tells the caller to build the title in another way.
    return nullptr;
}

// For the coins row and an amount of 50 this asks for "PARTY_NUM_COINS" with num = 50.
std::string translated(const AmountText& text, int amount) {
    return TranslationManager::instance().getText(text.key, Value::object({{text.placeholder, amount}}));
}

std::string amountAndType(int amount, const std::string& type) { return std::to_string(amount) + " " + type; }

void note(const Field& field, const char* key, int notes) {
    if (field) TranslationManager::instance().setText(field, key, Value::object({{"numNotes", notes}}));
}

void clear(const Field& field) {
    if (field) field->setText("");
}

// The three notes of tiers 3 to 6: the counts of fifth, fourth and third notes.
void threeNotes(const Field& text0, const Field& text1, const Field& text2, int fifth, int fourth, int third) {
    // All three fields or none: with one missing, the others keep their old text instead of
    // showing part of a tier.
    if (!text0 || !text1 || !text2) return;
    note(text0, "STREAK_NOTES_5TH", fifth);
    note(text1, "STREAK_NOTES_4TH", fourth);
    note(text2, "STREAK_NOTES_3RD", third);
}

}  // namespace

// With isTraded the trade's currency and value are looked up first; a currency outside the table
// falls through to the card's own reward below, with the reward's own amount.
std::string DailyBonusTextUtils::getTitleTextForItem(DailyBonusItem& item, bool isTraded) {
    const auto& reward = item.reward();
    const std::string type = isTraded ? item.tradeCurrency() : reward->type();
    const int amount = isTraded ? item.tradeValue() : reward->amount();
    if (const AmountText* text = amountTextOf(type, ITEM_TEXTS.size())) return translated(*text, amount);
    // Any other type: the card's own reward decides.
    const std::string ownType = reward->type();
    // For a streak reward the amount is the tier, not a quantity: amount 3 gives the text of
    // "STREAK_BOOST_3RD".
    if (ownType == DailyBonusItem::TYPE_STREAK)
        return TranslationManager::instance().getText(getStreakTitleKey(reward->amount()));
    // A playlist title is the genre's name without the amount; a card without a genre gets the
    // fixed, untranslated word.
    if (ownType == DailyBonusItem::TYPE_KNOWN_PLAYLIST) return item.genre() ? item.genre()->getName() : "playlist";
    return amountAndType(reward->amount(), ownType);
}

// The minute types lie beyond the first four rows, so here they come out as amount and type name,
// while getTitleTextForItem translates them.
std::string DailyBonusTextUtils::getTitleTextForReward(const DailyBonusItemReward& reward) {
    const std::string type = reward.type();
    if (const AmountText* text = amountTextOf(type, REWARD_TEXTS)) return translated(*text, reward.amount());
    return amountAndType(reward.amount(), type);
}

std::string DailyBonusTextUtils::getStreakTitleKey(int streakNum) {
    static constexpr std::array<const char*, 6> KEYS = {"STREAK_BOOST_1ST", "STREAK_BOOST_2ND", "STREAK_BOOST_3RD",
                                                        "STREAK_BOOST_4TH", "STREAK_BOOST_5TH", "STREAK_BOOST_6TH"};
    // Checked before the subtraction, which would turn tier 0 into a huge index. Tier 4 reads
    // index 3, "STREAK_BOOST_4TH".
    if (streakNum < 1 || streakNum > 6) return ERROR_MARKER;
    return KEYS[static_cast<std::size_t>(streakNum - 1)];
}

void DailyBonusTextUtils::setupStreakTextfields(int streakNum, const Field& text0, const Field& text1,
                                                const Field& text2) {
    switch (streakNum) {
    case 1: setupTextStreak1(text0, text1, text2); break;
    case 2: setupTextStreak2(text0, text1, text2); break;
    case 3: setupTextStreak3(text0, text1, text2); break;
    case 4: setupTextStreak4(text0, text1, text2); break;
    case 5: setupTextStreak5(text0, text1, text2); break;
    case 6: setupTextStreak6(text0, text1, text2); break;
    default: break;
    }
}

// The lowest tier has a single line; the other two fields are emptied so that no notes of a higher
// tier stay in them.
void DailyBonusTextUtils::setupTextStreak1(const Field& text0, const Field& text1, const Field& text2) {
    if (text0) TranslationManager::instance().setText(text0, "STREAK_ONE");
    clear(text1);
    clear(text2);
}

// Needs the first two fields and changes nothing without them; the third is optional and is
// emptied.
void DailyBonusTextUtils::setupTextStreak2(const Field& text0, const Field& text1, const Field& text2) {
    if (!text0 || !text1) return;
    note(text0, "STREAK_NOTES_5TH", 1);
    note(text1, "STREAK_NOTES_4TH", 1);
    clear(text2);
}

// From tier 2 up the note counts add up to the tier: 1 + 1 + 1 = 3 here, 2 + 1 + 1 = 4 for the
// next and 3 + 2 + 1 = 6 for the last.
void DailyBonusTextUtils::setupTextStreak3(const Field& text0, const Field& text1, const Field& text2) {
    threeNotes(text0, text1, text2, 1, 1, 1);
}

void DailyBonusTextUtils::setupTextStreak4(const Field& text0, const Field& text1, const Field& text2) {
    threeNotes(text0, text1, text2, 2, 1, 1);
}

void DailyBonusTextUtils::setupTextStreak5(const Field& text0, const Field& text1, const Field& text2) {
    threeNotes(text0, text1, text2, 2, 2, 1);
}

void DailyBonusTextUtils::setupTextStreak6(const Field& text0, const Field& text1, const Field& text2) {
    threeNotes(text0, text1, text2, 3, 2, 1);
}

std::string DailyBonusTextUtils::padWithZeros(std::int64_t num, int digits) { return TextUtil::padWithZeros(num, digits); }

void DailyBonusTextUtils::writeTitleForItem(const std::shared_ptr<TextField>& field, DailyBonusItem& item) {
    if (!field) return;
    // The text goes in before the adjustment, which has to fit the title just written. The default
    // isTraded applies, so this writes the card's own title.
    FontManager::setFormatedText(field, getTitleTextForItem(item));
    TranslationManager::adjustLocalizedTextfield(field, true);
}

}  // namespace qx

#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qx {

class DailyBonusItem;
class DailyBonusItemReward;
class TextField;

// The texts the daily-bonus views share: card and reward titles, the streak boost tiers and
// their notes, and numbers padded with zeros.
class DailyBonusTextUtils {
public:
    DailyBonusTextUtils() = delete;

    // What a streak tier outside 1 to 6 gives; no translation table holds it.
    static constexpr const char* ERROR_MARKER = "<Error>";

    // A card's title, or with isTraded the title of what it trades for.
    static std::string getTitleTextForItem(DailyBonusItem& item, bool isTraded = false);
    // Writes the card's title into the field (font fallback kept), fitted and vertically centred.
    static void writeTitleForItem(const std::shared_ptr<TextField>& field, DailyBonusItem& item);
    // A plain reward's title, as shown on the cards of a pick.
    static std::string getTitleTextForReward(const DailyBonusItemReward& reward);
    // The translation key of a streak tier; the error marker outside 1 to 6.
    static std::string getStreakTitleKey(int streakNum);
    // The notes of a streak tier in up to three fields; a tier outside 1 to 6, or missing fields
    // that the tier needs, leave them as they are.
    static void setupStreakTextfields(int streakNum, const std::shared_ptr<TextField>& text0,
                                      const std::shared_ptr<TextField>& text1 = nullptr,
                                      const std::shared_ptr<TextField>& text2 = nullptr);
    static void setupTextStreak1(const std::shared_ptr<TextField>& text0, const std::shared_ptr<TextField>& text1,
                                 const std::shared_ptr<TextField>& text2);
    static void setupTextStreak2(const std::shared_ptr<TextField>& text0, const std::shared_ptr<TextField>& text1,
                                 const std::shared_ptr<TextField>& text2);
    static void setupTextStreak3(const std::shared_ptr<TextField>& text0, const std::shared_ptr<TextField>& text1,
                                 const std::shared_ptr<TextField>& text2);
    static void setupTextStreak4(const std::shared_ptr<TextField>& text0, const std::shared_ptr<TextField>& text1,
                                 const std::shared_ptr<TextField>& text2);
    static void setupTextStreak5(const std::shared_ptr<TextField>& text0, const std::shared_ptr<TextField>& text1,
                                 const std::shared_ptr<TextField>& text2);
    static void setupTextStreak6(const std::shared_ptr<TextField>& text0, const std::shared_ptr<TextField>& text1,
                                 const std::shared_ptr<TextField>& text2);
    // The number with "0" in front up to digits characters.
    static std::string padWithZeros(std::int64_t num, int digits = 2);
};

}  // namespace qx

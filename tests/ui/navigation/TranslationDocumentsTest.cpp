#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/util/DateHelper.h"
#include "platform/FileSystem.h"
#include "platform/text/FontRegistry.h"
#include "support/TraditionalChinese.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {
namespace {

std::set<std::string> placeholdersOf(const std::string& text) {
    static const std::regex placeholder(R"(\{[A-Za-z_][A-Za-z0-9_]*\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TranslationManager::Table englishTable() {
    auto table = TranslationManager::readDocument(TranslationManager::defaultDirectory() + "/en.xml");
    return table ? *table : TranslationManager::Table{};
}

TEST(TranslationDocumentsTest, EveryLanguageHoldsEnglishKeysWithItsPlaceholders) {
    const TranslationManager::Table english = englishTable();
    ASSERT_FALSE(english.empty());
    for (const std::string& code : TranslationManager::SUPPORTED_LOCALE) {
        SCOPED_TRACE(code);
        const std::string path = TranslationManager::defaultDirectory() + "/" + code + ".xml";
        const auto bytes = FileSystem::readFile(path);
        ASSERT_TRUE(bytes);
        EXPECT_TRUE(bytes->starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

        // The raw document: one key and one non-empty translation per entry, no key twice.
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(bytes->c_str()));
        const pugi::xml_node root = document.document_element();
        EXPECT_STREQ(root.name(), "entries");
        std::set<std::string> seen;
        for (pugi::xml_node entry : root.children()) {
            EXPECT_STREQ(entry.name(), "entry");
            const std::string key = entry.child("key").child_value();
            EXPECT_TRUE(seen.insert(key).second) << "twice: " << key;
            EXPECT_NE(std::string(entry.child("translation").child_value()), "") << key;
        }

        const auto table = TranslationManager::readDocument(path);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->size(), english.size());
        for (const auto& [key, text] : english) {
            auto it = table->find(key);
            if (it == table->end()) {
                ADD_FAILURE() << "missing " << key;
                continue;
            }
            EXPECT_EQ(placeholdersOf(it->second), placeholdersOf(text)) << key << ": " << it->second;
        }
        for (const auto& [key, text] : *table) EXPECT_TRUE(english.count(key)) << "not in English: " << key;
    }
}

// A line with a count that a player can meet at 0, 1 or a few has the forms the languages need
// (English and French "_ONE", Polish and Russian "_FEW" as well); the lines below read alike for
// every count (abbreviations, percentages, ranks, a count in brackets) or name one thing.
TEST(TranslationDocumentsTest, EveryCountedLineHasTheFormsItsLanguagesNeed) {
    const std::set<std::string> alike{
        "CAN_RECHALLENGE_IN", "COINS_EARNED", "FINAL_PURCHASE_POWERUPS_BONUS_DESC", "INCLUDES_N_FREE_POWERUP",
        "MASTERY_THANK_YOU_TEXT", "MUSIC_COMP_TEXT", "NB_DAY", "NB_HOUR", "NB_MIN", "ONE_MONTH", "ONE_WEEK",
        "PARTY_COMING_UP_FILTERED", "PARTY_COMING_UP_NUMBER", "PARTY_DAYS_ABBREV", "PARTY_ENDED_FILTERED",
        "PARTY_ENDED_NUMBER", "PARTY_HOURS_ABBREV", "PARTY_LIVE_NOW_FILTERED", "PARTY_LIVE_NOW_NUMBER",
        "PARTY_NUM_BONUS_XP", "PARTY_RANK_MESSAGE_PAST", "PARTY_RANK_MESSAGE_PAST_LOCAL", "PARTY_RANK_NUMBER",
        "PARTY_SECONDS_ABBREV", "PERCENT", "RANK_NB", "SHORT_MINUTES", "SHORT_N_DAYS_AGO", "SHORT_N_HOURS_AGO",
        "SHORT_N_MINS_AGO", "SHORT_N_WEEKS_AGO", "VIP_MOBILE_SHOP_DESCRIPTION_PLUS", "YOUR_MUSIC_COMP_POPUP_TITLE"};
    const TranslationManager::Table english = englishTable();
    ASSERT_FALSE(english.empty());
    auto form = [](const std::string& key) { return key.ends_with("_ONE") || key.ends_with("_FEW") || key.ends_with("_TWO"); };
    for (const auto& [key, text] : english) {
        if (form(key) || alike.count(key)) continue;
        bool counted = false;
        for (const char* name : {"{count}", "{nb}", "{num}", "{amount}", "{n}"}) counted = counted || text.find(name) != std::string::npos;
        if (!counted) continue;
        EXPECT_TRUE(english.count(key + "_ONE") && english.count(key + "_FEW")) << "a counted line without its forms: " << key;
    }
    for (const std::string& key : alike) EXPECT_TRUE(english.count(key)) << "no longer in the table: " << key;
}

// A counted line takes the form of its count in each language: "1 mastered playlist" but "2
// mastered playlists", French counts 0 with one, Russian 21 with one and 2 to 4 with few.
TEST(TranslationDocumentsTest, ACountedLineTakesTheFormOfItsCount) {
    TranslationManager& translations = TranslationManager::instance();
    translations.init();
    const struct {
        const char* language;
        const char* key;
        const char* name;
        Value count;
        const char* text;
    } cases[] = {
        {"en", "NB_MASTERED_PLAYLISTS", "nb", Value(1), "1 mastered playlist"},
        {"en", "NB_MASTERED_PLAYLISTS", "nb", Value(0), "0 mastered playlists"},
        {"en", "INVITE_MORE_FRIENDS", "count", Value(1), "Invite 1 more friend"},
        {"fr", "NB_MASTERED_PLAYLISTS", "nb", Value(0), "0 playlist maîtrisée"},
        {"fr", "NB_MASTERED_PLAYLISTS", "nb", Value(2), "2 playlists maîtrisées"},
        {"pl", "NB_MASTERED_PLAYLISTS", "nb", Value(3), "3 opanowane playlisty"},
        {"pl", "NB_MASTERED_PLAYLISTS", "nb", Value(5), "5 opanowanych playlist"},
        {"ru", "N_COINS", "n", Value("21"), "21 монета"},
        {"ru", "N_COINS", "n", Value("1,002"), "1,002 монеты"},
        {"ru", "N_COINS", "n", Value(11), "11 монет"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key + " " + c.count.toText());
        translations.importTextForLocale(c.language);
        EXPECT_EQ(translations.getText(c.key, Value::object({{c.name, c.count}})), c.text);
    }
    translations.importTextForLocale("en");
}

TEST(TranslationDocumentsTest, EveryTextCanBeDrawn) {
    const FontRegistry& fonts = FontRegistry::instance();
    for (const std::string& code : TranslationManager::SUPPORTED_LOCALE) {
        const auto table = TranslationManager::readDocument(TranslationManager::defaultDirectory() + "/" + code + ".xml");
        ASSERT_TRUE(table) << code;
        for (const auto& [key, text] : *table)
            EXPECT_TRUE(fonts.hasGlyphs("Booster Next FY Bold", text) || fonts.deviceHasGlyphs(text))
                << code << " " << key << ": " << text;
    }
    for (const auto& [code, name] : TranslationManager::LOCALE_NAMES)
        EXPECT_TRUE(fonts.hasGlyphs("Booster Next FY Bold", name) || fonts.deviceHasGlyphs(name)) << code;
}

// A particle the filled-in word decides is written in its paired form right after a placeholder
// ("{username}(이)야", "{coinAmount}(으)로"), so the word chooses it; a bare one reads wrong after
// half the words.
TEST(TranslationDocumentsTest, KoreanParticlesAfterAPlaceholderArePaired) {
    const auto table = TranslationManager::readDocument(TranslationManager::defaultDirectory() + "/ko.xml");
    ASSERT_TRUE(table);
    static const std::regex placeholder(R"(\{[A-Za-z_][A-Za-z0-9_]*\}['"\])]?)");
    // Longest first; one ends the particle when no Hangul syllable (lead bytes EA to ED) or "(" follows.
    static const std::vector<std::string> bareParticles = {"이라는", "이에요", "으로", "라는", "예요", "이야", "을", "를", "야",
                                                           "로", "과", "와", "은", "는", "이", "가"};
    for (const auto& [key, text] : *table)
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
            const std::string after = text.substr(static_cast<std::size_t>(it->position() + it->length()));
            for (const std::string& particle : bareParticles) {
                if (!after.starts_with(particle)) continue;
                const auto next = after.size() > particle.size() ? static_cast<unsigned char>(after[particle.size()]) : 0u;
                EXPECT_TRUE(next == '(' || (next >= 0xEA && next <= 0xED)) << key << ": " << text;
                break;
            }
        }
}

// The store names a product as a title ("Un mes de VIP", Russian "Монеты: 500"): in a language
// with capitals the purchase question starts with it, where neither its capital nor its case reads
// wrong ("Купить Монеты: 500" did both).
TEST(TranslationDocumentsTest, ThePurchaseQuestionStartsWithTheProductsTitle) {
    for (const std::string& code : TranslationManager::SUPPORTED_LOCALE) {
        if (code == "zh" || code == "ko") continue;
        const auto table = TranslationManager::readDocument(TranslationManager::defaultDirectory() + "/" + code + ".xml");
        ASSERT_TRUE(table) << code;
        EXPECT_TRUE(table->at("STORE_SANDBOX_CONFIRM_TEXT").starts_with("{product}"))
            << code << ": " << table->at("STORE_SANDBOX_CONFIRM_TEXT");
    }
}

// The words of a text: runs of Latin (with its accented letters) or Cyrillic letters.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // ASCII letters, U+00C0 to U+024F (leads C3 to C9) and Cyrillic (leads D0, D1).
        const bool letter = (lead < 0x80 && std::isalpha(lead)) || (lead >= 0xC3 && lead <= 0xC9) || lead == 0xD0 || lead == 0xD1;
        if (letter) word += text.substr(i, length);
        else if (!word.empty()) words.push_back(std::exchange(word, {}));
        i += length;
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// Every language speaks to the player in one register, the familiar one where its table uses
// it, and without taking the player or the opponent for a man: Russian never "Вы", "Ваш" or a
// "-те" imperative ("Попробуйте"), Polish never a past form that marks a gender ("Poznałeś",
// "Pokonałem"), Italian never a welcome, a rank, a state or "a lui" that does ("Benvenuto",
// "Sei arrivato", "Già iscritto", "Giocatore non VIP").
TEST(TranslationDocumentsTest, EveryTableAddressesThePlayerInItsRegisterWithoutAGender) {
    const struct {
        const char* code;
        std::vector<std::string> words;
        std::vector<std::string> endings;
        std::vector<std::string> phrases;
        std::vector<std::string> plurals;  // where the text speaks to two players at once
    } cases[] = {
        {"ru", {"Вы", "вы", "Вас", "вас", "Вам", "вам", "Вами", "вами", "ВАШ", "ВЫ"}, {"йте", "ите", "йтесь", "итесь"}, {}, {"Вы оба", "вам обоим"}},
        {"pl", {"sam", "sama", "Wyzwany"}, {"łeś", "łaś", "łem", "łam", "łbyś"}, {}, {}},
        {"it", {"Benvenuto", "Benvenuta", "Bentornato", "Bentornata", "iscritto", "iscritta", "abbonato", "abbonata"}, {},
         {"a lui", "Sei stato", "Sei stata", "Sei arrivato", "Sei arrivata", "sicuro?", "sicura?", "appena arrivato", "essere sfidato", "Giocatore non VIP"}, {}},
    };
    for (const auto& c : cases) {
        const auto table = TranslationManager::readDocument(TranslationManager::defaultDirectory() + "/" + c.code + ".xml");
        ASSERT_TRUE(table) << c.code;
        for (const auto& [key, text] : *table) {
            std::string spoken = text;
            for (const std::string& plural : c.plurals)
                for (std::size_t at = spoken.find(plural); at != std::string::npos; at = spoken.find(plural)) spoken.erase(at, plural.size());
            for (const std::string& word : wordsOf(spoken)) {
                const bool possessive = word.starts_with("Ваш") || word.starts_with("ваш");
                const bool listed = std::find(c.words.begin(), c.words.end(), word) != c.words.end();
                const bool ending = std::any_of(c.endings.begin(), c.endings.end(), [&](const std::string& e) {
                    return word.size() > e.size() && word.ends_with(e);
                });
                EXPECT_FALSE(listed || ending || (std::string(c.code) == "ru" && possessive))
                    << c.code << " " << key << ": \"" << word << "\" in " << text;
            }
            for (const std::string& phrase : c.phrases)
                EXPECT_EQ(spoken.find(phrase), std::string::npos) << c.code << " " << key << ": \"" << phrase << "\" in " << text;
        }
    }
}

// A table names the party one way, as home's button does: French "fête", never "soirée".
TEST(TranslationDocumentsTest, EveryTableNamesThePartyOneWay) {
    const struct {
        const char* code;
        std::vector<std::string> otherNames;
    } cases[] = {{"fr", {"soirée", "soirées", "Soirée", "Soirées"}}};
    for (const auto& c : cases) {
        const auto table = TranslationManager::readDocument(TranslationManager::defaultDirectory() + "/" + c.code + ".xml");
        ASSERT_TRUE(table) << c.code;
        for (const auto& [key, text] : *table)
            for (const std::string& word : wordsOf(text))
                EXPECT_EQ(std::find(c.otherNames.begin(), c.otherNames.end(), word), c.otherNames.end())
                    << c.code << " " << key << ": \"" << word << "\" in " << text;
    }
}

// The Chinese table, "繁體字" in the language list and the table of a "zh-TW" device, is
// written in Traditional characters as Taiwan writes them: no ideograph of any entry is a
// Simplified-only form ("语" for "語") or a variant Taiwan writes otherwise ("裏" for "裡").
TEST(TranslationDocumentsTest, TheChineseTableIsTraditional) {
    ASSERT_EQ(test::nonTraditionalIdeographs("语言 干 台 里 群"), "语");
    ASSERT_EQ(test::nonTraditionalIdeographs("語言 幹 臺 裡 裏"), "裏");
    const auto table = TranslationManager::readDocument(TranslationManager::defaultDirectory() + "/zh.xml");
    ASSERT_TRUE(table);
    for (const auto& [key, text] : *table) EXPECT_EQ(test::nonTraditionalIdeographs(text), "") << key << ": " << text;
    // "后" is Traditional too (a queen), but "after" is "後": "3 天後", never "3 天后".
    for (const auto& [key, text] : *table)
        for (const char* after : {"天后", "之后", "以后", "然后", "最后", "稍后", "随后", "隨后"})
            EXPECT_EQ(text.find(after), std::string::npos) << key << ": " << text;
}

// The keys the code passes literally to the text calls (and keeps in key variables), or through
// the upper-case string constants of its classes, are all in English's table.
TEST(TranslationDocumentsTest, EveryKeyTheCodeUsesIsInEnglish) {
    const TranslationManager::Table english = englishTable();
    const std::filesystem::path sources = std::filesystem::path(QX_ASSETS_DIR).parent_path() / "src";
    ASSERT_TRUE(std::filesystem::is_directory(sources));
    static const std::regex call(
        R"(\b(getText|setText|showErrorPopup|showOneButtonPopup|showTwoButtonPopup|setLabel|label|text)\s*\(|[kK]ey\w*\s*=[^=])");
    static const std::regex literal(R"re("([A-Z][A-Z0-9]*(_[A-Z0-9]+)+)")re");
    static const std::regex comment(R"(//[^\n]*)");
    // `constexpr const char* NAME = "VALUE"` or `constexpr std::string_view NAME = "VALUE"`.
    static const std::regex constant(
        R"re(\bconstexpr\s+(?:const\s+char\s*\*|char\s+const\s*\*|std::string_view)\s*(?:const\s+)?([A-Za-z_]\w*)\s*=\s*"([A-Z][A-Z0-9_]*)"\s*;)re");
    static const std::regex identifier(R"(\b(?:([A-Za-z_]\w*)::)?([A-Z][A-Z0-9_]*)\b)");

    // Every file's code without comments, under the name of its class (the file's stem).
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& file : std::filesystem::recursive_directory_iterator(sources)) {
        const std::string path = file.path().string();
        if (!file.is_regular_file() || path.find("/src/platform/") != std::string::npos) continue;
        if (file.path().extension() != ".cpp" && file.path().extension() != ".h") continue;
        std::ifstream in(path);
        std::stringstream content;
        content << in.rdbuf();
        files.emplace_back(file.path().stem().string(), std::regex_replace(content.str(), comment, ""));
    }
    // Each class's key-shaped string constants (class -> name -> value): an upper-case value with an
    // underscore, or one spelled as its constant's name (ME = "ME").
    static const std::regex keyShape("[A-Z][A-Z0-9]*(_[A-Z0-9]+)+");
    std::map<std::string, std::map<std::string, std::string>> constants;
    for (const auto& [owner, code] : files)
        for (auto it = std::sregex_iterator(code.begin(), code.end(), constant); it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1].str(), value = (*it)[2].str();
            if (value == name || std::regex_match(value, keyShape)) constants[owner][name] = value;
        }

    std::set<std::string> used(DateHelper::MONTH_KEYS.begin(), DateHelper::MONTH_KEYS.end());
    std::set<std::string> throughConstants;
    for (const auto& [owner, code] : files) {
        std::stringstream statements(code);
        for (std::string statement; std::getline(statements, statement, ';');) {
            if (!std::regex_search(statement, call)) continue;
            for (auto it = std::sregex_iterator(statement.begin(), statement.end(), literal);
                 it != std::sregex_iterator(); ++it)
                used.insert((*it)[1].str());
            // A constant named bare is the file's own class's; Class::NAME is that class's.
            for (auto it = std::sregex_iterator(statement.begin(), statement.end(), identifier);
                 it != std::sregex_iterator(); ++it) {
                const auto cls = constants.find((*it)[1].matched ? (*it)[1].str() : owner);
                if (cls == constants.end()) continue;
                const auto value = cls->second.find((*it)[2].str());
                if (value == cls->second.end()) continue;
                used.insert(value->second);
                throughConstants.insert(value->second);
            }
        }
    }
    // The panels' label constants (a key with no underscore among them) are found.
    for (const char* key : {"ME", "VIP_GUEST", "WON_LABEL", "DELETE_ARTISTS", "DELETE_SONGS"})
        EXPECT_TRUE(throughConstants.count(key)) << key;
    EXPECT_GT(used.size(), 60u);
    for (const std::string& key : used) EXPECT_TRUE(english.count(key)) << "no English text for " << key;
    for (int days : {1, 3, 7, 14, 30, 62, 365, 730}) {
        const auto keys = UIUtils::getVipDurationKey(days, true);
        for (const std::string& key : {keys.key, keys.subscriptionPlanKey, keys.subscriptionKey})
            if (!key.empty()) {
                EXPECT_TRUE(english.count(key)) << key;
            }
    }
}

}  // namespace
}  // namespace qx

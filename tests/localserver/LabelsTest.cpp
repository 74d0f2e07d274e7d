#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "localserver/Labels.h"
#include "localserver/SignedUpServerTest.h"
#include "support/TraditionalChinese.h"

namespace qx::localserver {
namespace {

// The server's own texts in the players' languages, as the client reads them: label objects with
// one text per language, and plain texts in the language the player chose in the app.
class LabelsTest : public test::SignedUpServerTest {};

TEST_F(LabelsTest, EveryRowOfTheTableHasItsTextInEachOfTheClientsLanguages) {
    const Json table = [] {
        std::ifstream in(Labels::defaultFile(), std::ios::binary);
        return Json::parse(in, nullptr, false);
    }();
    ASSERT_TRUE(table.is_object());
    // The client's languages besides English.
    const std::set<std::string> others = {"de", "es", "fr", "it", "pt", "nl", "tr", "id", "ko", "ru", "zh", "pl"};
    for (const auto& [english, row] : table.items()) {
        std::set<std::string> languages;
        for (const auto& [language, text] : row.items()) {
            languages.insert(language);
            EXPECT_TRUE(text.is_string() && !text.get<std::string>().empty()) << english << " " << language;
            // Chinese in Traditional characters, as the app's table.
            if (language == "zh") {
                EXPECT_EQ(qx::test::nonTraditionalIdeographs(text.get<std::string>()), "") << english;
            }
            // The placeholders of the English text, and no other.
            for (std::size_t at = english.find('{'); at != std::string::npos; at = english.find('{', at + 1))
                EXPECT_NE(text.get<std::string>().find(english.substr(at, english.find('}', at) - at + 1)), std::string::npos)
                    << english << " " << language;
        }
        EXPECT_EQ(languages, others) << english;
    }
}

TEST_F(LabelsTest, LabelObjectsCarryEveryLanguageAndPlainTextsFollowThePlayersChoice) {
    // The category tree and the shop home: one text per language.
    // Every label of the catalogue has its row: a catalogue's new category needs one.
    const Json tree = post("api/v3/playlist/categories", {});
    std::set<std::string> labels;
    for (const Json& entry : tree["categories"]) {
        const Json& label = entry["category"]["label"];
        labels.insert(label.value("en", ""));
        EXPECT_EQ(label.size(), 13u) << label.dump();
        if (label["en"] == "Rock") {
            EXPECT_EQ(label["ru"], "\xD0\xA0\xD0\xBE\xD0\xBA");  // Рок
        }
        if (label["en"] == "1970s") {
            EXPECT_EQ(label["de"], "70er");
        }
    }
    EXPECT_TRUE(labels.count("Rock") && labels.count("1970s")) << tree.dump();
    const Json home = post("api/v3/playlist/shop", {});
    for (const Json& r : home)
        if (r.contains("label")) {
            EXPECT_EQ(r["label"].size(), 13u) << r["label"].dump();
        }
    const auto row = [&](const std::string& id) {
        for (const Json& r : home)
            if (r.value("id", "") == id) return r;
        return Json();
    };
    EXPECT_EQ(row("Popular")["label"]["de"], "Beliebt");
    EXPECT_EQ(row("Categories")["label"]["fr"], "Cat\xC3\xA9gories");

    // The daily party's name and description: English until the player chooses German in the app.
    const auto daily = [&] {
        const Json reply = post("api/v3/party/current", {});
        for (const auto& [id, party] : reply["event"].items())
            if (id.rfind("daily-", 0) == 0) return party;
        return Json();
    };
    const Json english = daily();
    ASSERT_TRUE(english.is_object());
    EXPECT_NE(english["description"].get<std::string>().find("A day of "), std::string::npos);
    post("api/v3/me/settings/update", {{"selectedLanguage", "de"}});
    const Json german = daily();
    EXPECT_NE(german["description"].get<std::string>().find("Ein Tag voller "), std::string::npos) << german["description"];
    EXPECT_NE(german["name"].get<std::string>().find("Tagesparty"), std::string::npos) << german["name"];

    // A playlist's description, shown above its songs, is in the player's language too; the
    // rare badges' names come in every language.
    const auto description = [&](const std::string& genreId) {
        const Json list = post("api/v3/playlist/list", {});
        for (const Json& playlist : list["playlists"])
            if (playlist.value("genreId", "") == genreId) return playlist.value("description", "");
        return std::string();
    };
    EXPECT_EQ(description("101"), "Rock Classics: 12 Songs");
    post("api/v3/me/settings/update", {{"selectedLanguage", "ru"}});
    EXPECT_EQ(description("101"), "Rock Classics \xE2\x80\x94 \xD0\xBF\xD0\xB5\xD1\x81\xD0\xB5\xD0\xBD: 12");  // — песен: 12
    std::map<std::string, std::string> gold;
    const Json refresh = post("api/v3/me/refresh", {});
    for (const Json& badge : refresh["config"]["availableBadges"])
        if (badge["token"] == "vip-gold")
            for (const Json& t : badge["translations"]) gold[t["language"]] = t["translation"];
    EXPECT_EQ(gold.size(), 13u);
    EXPECT_EQ(gold["en"], "VIP Gold");
    EXPECT_EQ(gold["ru"], "VIP \xD0\x97\xD0\xBE\xD0\xBB\xD0\xBE\xD1\x82\xD0\xBE");  // VIP Золото

    // A store's titles are in the language the device asks for.
    const auto titles = [&](const std::string& language) {
        std::set<std::string> out;
        const Json reply = post("store-sandbox/products", {{"lang", language}}, false);
        for (const Json& product : reply["products"]) out.insert(product["title"].get<std::string>());
        return out;
    };
    EXPECT_TRUE(titles("en").count("10,000 coins"));
    EXPECT_TRUE(titles("de").count("10.000 M\xC3\xBCnzen"));
    EXPECT_TRUE(titles("de").count("Ein Monat VIP"));
}

TEST_F(LabelsTest, ATextWithoutARowStaysEnglishAndValuesAreLookedUpToo) {
    const Labels labels(Json{{"Pop", Json{{"de", "Pop-Musik"}}}, {"{name} party", Json{{"de", "{name}-Party"}}}});
    EXPECT_EQ(labels.text("{name} party", "de-DE", {{"name", "Pop"}}), "Pop-Musik-Party");
    EXPECT_EQ(labels.text("{name} party", "en", {{"name", "Pop"}}), "Pop party");
    EXPECT_EQ(labels.text("Jazz", "de"), "Jazz");
    EXPECT_EQ(labels.object("Jazz"), (Json{{"en", "Jazz"}}));
    EXPECT_EQ(labels.object("Pop"), (Json{{"en", "Pop"}, {"de", "Pop-Musik"}}));
    EXPECT_EQ(Labels::languageOf(Json{{"selectedLanguage", "zh-TW"}}), "zh");
    EXPECT_EQ(Labels::languageOf(Json::object()), "en");
}

}  // namespace
}  // namespace qx::localserver

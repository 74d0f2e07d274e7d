#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "localserver/ApiMessage.h"
#include "localserver/Catalogue.h"

namespace qx::test {

// The local server's default catalogue cut down to a small fixed one, for the tests that count
// what a catalogue holds: its first three playlists (Rock Classics, Pop Hits and Country Roads,
// the last a re-release), its first three bots and its concerts, over four decades (the 1970s
// of rock, the 1980s of rock and pop, the 1990s of pop and country, the 2000s of country).
inline localserver::Json smallCatalogue() {
    std::stringstream text;
    text << std::ifstream(localserver::Catalogue::defaultFile()).rdbuf();
    localserver::Json catalogue = localserver::Json::parse(text.str());
    catalogue["playlists"] = localserver::Json(catalogue["playlists"].begin(), catalogue["playlists"].begin() + 3);
    catalogue["bots"] = localserver::Json(catalogue["bots"].begin(), catalogue["bots"].begin() + 3);
    catalogue["decades"] = localserver::Json{{"decades.1970", {"101"}},
                                             {"decades.1980", {"101", "102"}},
                                             {"decades.1990", {"102", "103"}},
                                             {"decades.2000", {"103"}}};
    return catalogue;
}

// Writes the catalogue as catalogue.json into the folder; returns the file's path.
inline std::string writeCatalogue(const localserver::Json& catalogue, const std::string& folder) {
    const std::string file = folder + "/catalogue.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << catalogue.dump();
    return file;
}

}  // namespace qx::test

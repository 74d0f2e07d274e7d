#include <benchmark/benchmark.h>

#include <cctype>
#include <string>

#include "core/value/Value.h"
#include "server/ProfileDetails.h"

namespace {

// A song object of a likes page; every tenth song repeats an earlier one's artist and title in
// upper case, so that the duplicate rule has work to do.
qx::Value songObject(int i) {
    const int n = i % 10 == 9 ? i - 9 : i;
    std::string artist = "Artist " + std::to_string(n);
    std::string title = "Title " + std::to_string(n);
    if (n != i) {
        for (char& c : artist) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return qx::Value::object({{"id", "like" + std::to_string(i)},
                              {"artist", artist},
                              {"title", title},
                              {"songUrls", qx::Value::object()}});
}

// One further likes page (20 songs) over a profile with range(0) like ids, all of whose songs
// are in the shared cache: the like list is rebuilt over every like id.
void BM_LikesPageRebuild(benchmark::State& state) {
    const int likes = static_cast<int>(state.range(0));
    qx::Value total = qx::Value::list();
    qx::Value data = qx::Value::list();
    for (int i = 0; i < likes; ++i) {
        total.push("like" + std::to_string(i));
        data.push(songObject(i));
    }
    qx::ProfileDetails::emptySharedSongs();
    qx::ProfileDetails details(qx::Value::object(
        {{"likes", qx::Value::object({{"total", total}, {"data", data}, {"nextPage", 2}})}}));
    qx::Value pageData = qx::Value::list();
    for (int i = 0; i < 20; ++i) pageData.push(songObject(i));
    const qx::Value page = qx::Value::object({{"data", pageData}, {"nextPage", 3}});
    for (auto _ : state) {
        details.updateWithSongData(page);
        benchmark::DoNotOptimize(details.getLikes().data());
    }
    state.counters["likes"] = static_cast<double>(details.getLikes().size());
    state.SetItemsProcessed(state.iterations() * likes);
    qx::ProfileDetails::emptySharedSongs();
}
BENCHMARK(BM_LikesPageRebuild)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

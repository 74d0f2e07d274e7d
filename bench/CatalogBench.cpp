#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log/VonoLogger.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "core/value/Value.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "platform/net/HttpTransportScope.h"
#include "platform/net/IHttpConnection.h"
#include "platform/net/IHttpTransport.h"
#include "server/ProfileService.h"
#include "shop/MusicShopController.h"

namespace {

constexpr double NOW = 1700000000;

// A transport that answers each request, when asked, with the reply given for its path.
class AnsweringTransport : public qx::IHttpTransport {
    struct Open : qx::IHttpConnection {
        void close() override { open = false; }
        bool isOpen() const override { return open; }
        bool open = true;
    };
    struct Pending {
        std::string url;
        qx::HttpHandlers handlers;
        std::shared_ptr<Open> connection;
    };

public:
    qx::HttpConnection send(const qx::HttpRequest& request, qx::HttpHandlers handlers) override {
        auto connection = std::make_shared<Open>();
        _pending.push_back({request.url, std::move(handlers), connection});
        return qx::HttpConnection(std::weak_ptr<qx::IHttpConnection>(connection));
    }
    void closeAll() override {
        std::vector<Pending> ended = std::exchange(_pending, {});
        for (Pending& p : ended) p.connection->open = false;
    }
    // Answers the open requests whose address ends in path.
    void answer(const std::string& path, const std::string& body) {
        std::vector<Pending> due;
        std::erase_if(_pending, [&](Pending& p) {
            const bool match = p.url.size() >= path.size() && p.url.compare(p.url.size() - path.size(), path.size(), path) == 0;
            if (match) due.push_back(std::move(p));
            return match;
        });
        for (Pending& p : due) {
            if (!p.connection->open) continue;
            if (p.handlers.status) p.handlers.status(200);
            if (p.handlers.progress) p.handlers.progress(body, static_cast<std::int64_t>(body.size()), static_cast<std::int64_t>(body.size()));
            if (p.handlers.complete) p.handlers.complete();
        }
    }

private:
    std::vector<Pending> _pending;
};

// A playlist-list reply of count records with accented names, categories and locales; one in
// ten has a mastery race, one in ten is hidden.
std::string listReply(int count) {
    static const char* const words[] = {"Beyoncé", "Rock", "Café", "Straße", "Hits", "Summer", "Motörhead", "Classics",
                                        "Æther", "Chill", "Fête", "Love"};
    qx::Value playlists = qx::Value::list();
    qx::Value hidden = qx::Value::list();
    for (int i = 0; i < count; ++i) {
        const std::string name = std::string(words[i % 12]) + " " + words[(i / 12) % 12] + " " + std::to_string(i);
        qx::Value record = qx::Value::object({{"genreId", "p" + std::to_string(i)},
                                              {"genreName", name},
                                              {"buyCount", i * 7},
                                              {"displayTimestamp", NOW - 1000 - i},
                                              {"categories", qx::Value::list({i % 3 ? "rock" : "artist", "decades.1980"})},
                                              {"international", i % 4 == 0},
                                              {"locales", qx::Value::list({"en-US", i % 2 ? "fr-FR" : "de-DE"})},
                                              {"hasMasteryRace", i % 10 == 0}});
        (i % 10 == 5 ? hidden : playlists).push(record);
    }
    return qx::Json::stringify(qx::Value::object({{"playlists", playlists}, {"hiddenPlaylists", hidden}, {"hash", "h"}}));
}

// The shop home's new-release row: one playlist in ten, so that the release check is live and
// revisits every playlist.
std::string homeReply(int count) {
    qx::Value data = qx::Value::list();
    for (int i = 0; i < count; i += 10) data.push(qx::Value::object({{"genreId", "p" + std::to_string(i)}}));
    return qx::Json::stringify(qx::Value::list({qx::Value::object({{"type", "genres"}, {"id", "NewReleases"}, {"data", data}})}));
}

// One list of state.range(0) records from the server, processed as a reply is (its parse, the
// records into the store, the release check and the cache rebuild), then a two-word search on
// the rebuilt caches. 250, 500 and 1,000 records: the time should grow in proportion.
void BM_CatalogListThenSearch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string list = listReply(count);
    {
        qx::LoopScope loop;
        loop.loop().setEpochMs(NOW * 1000);
        qx::VonoLogger::traceLevel = qx::VonoLogger::ERROR + 1;
        qx::TimeUtil::setServerTime(NOW);
        AnsweringTransport transport;
        qx::HttpTransportScope scope(transport);
        qx::ProfileService::instance().processProfileData(qx::Value::object({{"userId", "42"}, {"authToken", "t"}}), true, false);
        qx::MusicShopController& shop = qx::MusicShopController::instance();
        shop.refreshHomePageIfNecessary();
        transport.answer("api/v3/playlist/shop", homeReply(count));
        std::size_t found = 0;
        for (auto _ : state) {
            state.PauseTiming();
            qx::Vono::store().purgeStore(qx::vono_sdk);
            state.ResumeTiming();
            shop.refreshPlaylistsCatalogIfNecessary(true);
            transport.answer("api/v3/playlist/list", list);
            found = shop.getPlaylistsByTextSearch("rock beyonce")->size();
        }
        state.counters["found"] = static_cast<double>(found);
        state.counters["shown"] = static_cast<double>(shop.getPlaylistsForShop().size());
        qx::InstanceResets::resetAll();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CatalogListThenSearch)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

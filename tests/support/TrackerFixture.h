#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "support/FakeTrackerGameAccess.h"
#include "support/TrackingFixture.h"
#include "tracking/ClientLogTracker.h"
#include "tracking/TrackerController.h"

namespace qx::test {

// The tracking facade's world: the configured analytics sink over a recording server side (with
// nobody signed in there, every event is posted at once), the app log sending its client logs
// through ClientLogTracker, known device ids, and the game as the facade reads it.
class TrackerFixture : public TrackingFixture {
protected:
    TrackerFixture() {
        fakes.deviceIDProvider->idfa = "IDFA-1";
        fakes.deviceIDProvider->idfv = "IDFV-1";
        configure();
        Logger::setClientLogSink(&ClientLogTracker::instance());
    }

    // A facade over the fake game; the instance from now on.
    std::unique_ptr<TrackerController> makeFacade() { return std::make_unique<TrackerController>(game); }

    // Every record posted so far, in order.
    std::vector<Value> allRecords() const {
        std::vector<Value> out;
        for (const auto& call : server->calls) {
            const Value events = call.events();
            for (std::size_t i = 0; i < events.size(); ++i) out.push_back(events[i]);
        }
        return out;
    }
    // The event names of every record posted so far.
    std::vector<std::string> eventNames() const {
        std::vector<std::string> out;
        for (const Value& record : allRecords()) out.push_back(record["eventName"].text());
        return out;
    }
    // The records of that event posted so far, without the sink's envelope.
    std::vector<Value> records(const std::string& eventName) const {
        std::vector<Value> out;
        for (const Value& record : allRecords()) {
            if (record["eventName"].text() != eventName) continue;
            Value data = record.deepCopy();
            for (const char* key : {"eventName", "eventTime", "sessionId"}) data.remove(key);
            out.push_back(data);
        }
        return out;
    }
    // The JSON text of each record of that event.
    std::vector<std::string> texts(const std::string& eventName) const {
        std::vector<std::string> out;
        for (const Value& record : records(eventName)) out.push_back(Json::stringify(record));
        return out;
    }

    std::shared_ptr<FakeTrackerGameAccess> game = std::make_shared<FakeTrackerGameAccess>();
};

}  // namespace qx::test

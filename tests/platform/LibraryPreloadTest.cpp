/*
 * Preloads a path that does not exist followed by a library, pumps events until the job is done,
 * and looks for the library in this process's maps. The missing one must not keep the next from
 * loading.
 */
#include "platform/LibraryPreload.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ProcessMaps.h"
#include "support/LoopbackHttpServer.h"

namespace qx {
namespace {

TEST(LibraryPreloadTest, TheHelperThreadLoadsWhatItCanAndSaysWhenItIsDone) {
    auto job = LibraryPreload::start({"/no/such/library.so", "libz.so.1"});
    ASSERT_NE(job, nullptr);
    ASSERT_TRUE(test::LoopbackHttpServer::processEventsUntil([&] { return job->done(); }));
    const auto libraries = ProcessMaps::libraries();
    EXPECT_TRUE(std::any_of(libraries.begin(), libraries.end(),
                            [](const std::string& path) { return path.find("/libz.so.1") != std::string::npos; }));
    // An empty list still gives a job that reaches done().
    auto none = LibraryPreload::start({});
    EXPECT_TRUE(test::LoopbackHttpServer::processEventsUntil([&] { return none->done(); }));
}

}  // namespace
}  // namespace qx

#include "core/native/GoogleCloudStorageUploadManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/CoreFixture.h"
#include "support/FakeUploadBridge.h"

namespace qx {
namespace {

class GoogleCloudStorageUploadManagerTest : public test::CoreFixture {
protected:
    std::shared_ptr<test::FakeUploadBridge> bridge = std::make_shared<test::FakeUploadBridge>();
    GoogleCloudStorageUploadManager upload{bridge};
};

TEST_F(GoogleCloudStorageUploadManagerTest, PicturesLargerThanTheBoxShrinkKeepingTheirShape) {
    const struct {
        double maxW, maxH, w, h;
        ScreenPoint size;
    } cases[] = {
        {2048, 2048, 4096, 1024, {2048, 512}},
        {2048, 2048, 1000, 500, {1000, 500}},
        {-1, -1, 5000, 5000, {5000, 5000}},
        {2048, 2048, 1024, 4096, {512, 2048}},
        {300, 100, 600, 100, {300, 50}},
        {100, 100, 300, 200, {100, 200.0 / 3}},
        {100, 0, 300, 200, {300, 200}},
        {0, 100, 300, 200, {300, 200}},
    };
    for (const auto& c : cases) EXPECT_EQ(upload.getImageSize(c.maxW, c.maxH, c.w, c.h), c.size) << c.w << "x" << c.h;
}

TEST_F(GoogleCloudStorageUploadManagerTest, StatusesBecomeTheUploadsOutcome) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, Value>> reports;
        std::optional<bool> success;  // nothing: still running
        Value result;                 // the value or the error
    } cases[] = {
        {"done", {{"FILE_UPLOAD_PROGRESS", 0.25}, {"FILE_UPLOAD_DONE", R"({"success":true,"name":"a.png"})"}}, true,
         Value::object({{"success", true}, {"name", "a.png"}})},
        {"refused", {{"FILE_UPLOAD_DONE", R"({"success":false,"error":"BAD_POLICY"})"}}, false, "BAD_POLICY"},
        {"no json", {{"FILE_UPLOAD_DONE", "<html>502</html>"}}, false, "FILE_UPLOAD_ERROR"},
        {"error", {{"FILE_UPLOAD_PROGRESS", 0.5}, {"FILE_UPLOAD_ERROR", {}}}, false, "FILE_UPLOAD_ERROR"},
        {"not supported", {{"NOT_SUPPORTED", {}}}, false, "NOT_SUPPORTED"},
        {"too big", {{"FILE_TOO_BIG", {}}}, false, "FILE_TOO_BIG"},
        {"the first final status counts", {{"FILE_TOO_BIG", {}}, {"FILE_UPLOAD_DONE", R"({"success":true})"}}, false,
         "FILE_TOO_BIG"},
        {"progress only", {{"FILE_UPLOAD_PROGRESS", 0.5}, {"FILE_UPLOAD_PROGRESS", 0.75}}, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        ProgressorPtr result = upload.uploadWithFuture("/tmp/pic.png", Value::object({
                                                                           {"uploadUrl", "https://storage.example/b"},
                                                                           {"uploadFields", Value::object({{"key", "k1"}})},
                                                                       }));
        std::vector<double> progress;
        result->onProgress.add([&](double p) { progress.push_back(p); });
        for (const auto& [status, value] : c.reports) bridge->report(status, value);
        if (!c.success) {
            EXPECT_FALSE(result->isComplete()) << c.name;
            EXPECT_EQ(result->progress(), 0.75) << c.name;
            continue;
        }
        ASSERT_TRUE(result->isComplete()) << c.name;
        EXPECT_EQ(result->isSuccess(), *c.success) << c.name;
        EXPECT_EQ(result->result()->value(), c.result) << c.name;
        for (double p : progress) EXPECT_LT(p, 1) << c.name;
    }
    const auto& sent = bridge->uploads.back();
    EXPECT_EQ(sent.localURL, "/tmp/pic.png");
    EXPECT_EQ(sent.uploadURL, "https://storage.example/b");
    EXPECT_EQ(sent.uploadParams, R"({"key":"k1"})");
    EXPECT_EQ(sent.maxWidth, 2048);
    EXPECT_EQ(sent.maxHeight, 2048);
}

TEST_F(GoogleCloudStorageUploadManagerTest, TheRawUploadPassesStatusesOnUnchanged) {
    std::vector<std::string> seen;
    upload.uploadImageToServer("/tmp/a.jpg", "https://u", R"({"f":1})", 640, 480,
                               [&](const std::string& s, const Value& v) { seen.push_back(s + " " + v.toText()); });
    EXPECT_EQ(bridge->uploads.back().maxWidth, 640);
    EXPECT_EQ(bridge->uploads.back().uploadParams, R"({"f":1})");
    bridge->report("FILE_UPLOAD_PROGRESS", 0.5);
    bridge->report("FILE_UPLOAD_DONE", R"({"success":false})");
    EXPECT_EQ(seen, (std::vector<std::string>{"FILE_UPLOAD_PROGRESS 0.5", R"(FILE_UPLOAD_DONE {"success":false})"}));
}

TEST_F(GoogleCloudStorageUploadManagerTest, WithoutABridgeUploadsEndAtOnce) {
    GoogleCloudStorageUploadManager none(nullptr);
    ProgressorPtr result = none.uploadWithFuture("/tmp/a.png", Value::object({{"uploadUrl", "https://u"}}));
    ASSERT_TRUE(result->isFailure());
    EXPECT_EQ(result->result()->getLeft(), Value("Upload not supported on this platform"));

    std::vector<std::string> seen;
    none.uploadImageToServer("/tmp/a.png", "https://u", "{}", 100, 100,
                             [&](const std::string& s, const Value&) { seen.push_back(s); });
    EXPECT_EQ(seen, std::vector<std::string>{"NOT_SUPPORTED"});
}

// A native upload side whose start throws.
class GoogleCloudStorageThrowingBridge : public IUploadBridge {
public:
    void uploadImage(const std::string&, const std::string&, const std::string&, double, double,
                     IGoogleCloudStorageUpload::StatusCallback) override {
        throw std::runtime_error("disk gone");
    }
};

TEST_F(GoogleCloudStorageUploadManagerTest, TheLastUploadIsKeptAndAStartThatThrowsFailsIt) {
    ProgressorPtr first = upload.uploadWithFuture("/tmp/a.png", Value::object({{"uploadUrl", "https://u"}}));
    EXPECT_EQ(GoogleCloudStorageUploadManager::lastUpload(), first);
    ProgressorPtr second = upload.uploadWithFuture("/tmp/b.png", Value::object({{"uploadUrl", "https://u"}}));
    EXPECT_EQ(GoogleCloudStorageUploadManager::lastUpload(), second);
    bridge->uploads.front().callback("FILE_UPLOAD_ERROR", Value());
    EXPECT_TRUE(first->isFailure()) << "each upload keeps its own status callback";
    EXPECT_FALSE(second->isComplete());

    GoogleCloudStorageUploadManager throwing(std::make_shared<GoogleCloudStorageThrowingBridge>());
    ProgressorPtr broken = throwing.uploadWithFuture("/tmp/c.png", Value::object({{"uploadUrl", "https://u"}}));
    ASSERT_TRUE(broken->isFailure());
    EXPECT_EQ(broken->result()->getLeft(), Value("disk gone"));
}

}  // namespace
}  // namespace qx

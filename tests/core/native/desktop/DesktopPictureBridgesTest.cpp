/*
 * Drives the desktop bridges for picture upload and picture picking with real PNG files from a
 * temporary folder. Uploads go to a fake transport, where the multipart body is taken apart and
 * the reply or failure is scripted; gallery picks go to a scripted file chooser. Both bridges
 * scale a picture down to the given limits, and outcomes arrive through callbacks, some of them
 * not before the loop has run.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/native/desktop/DesktopImagePickerBridge.h"
#include "core/native/desktop/DesktopPictureFile.h"
#include "core/native/desktop/DesktopUploadBridge.h"
#include "platform/FileDialog.h"
#include "support/CoreFixture.h"
#include "support/FakeHttpTransport.h"
#include "support/TempDirectory.h"

namespace qx::test {
namespace {

class DesktopPictureBridgesTest : public CoreFixture {
protected:
    // The chooser is static, and the one set by the gallery test refers to that test's locals, so
    // it must not outlive the test.
    ~DesktopPictureBridgesTest() override { FileDialog::setChooser(nullptr); }
    std::string writePng(const std::string& name, int width, int height) {
        const auto png = BitmapData(width, height, false, 0xFF336699).encodePng();
        const std::string path = dir.path() + "/" + name;
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
        return path;
    }
    // The bytes of the file part of a multipart body.
    static std::vector<std::uint8_t> filePartOf(const std::string& body) {
        const auto header = body.find("filename=");
        const auto start = body.find("\r\n\r\n", header) + 4;
        // Searched from the end, because the picture's bytes may hold the same characters. This
        // needs the file to be the last part: the match is then the closing boundary, whose
        // leading line break stays out of the bytes.
        const auto end = body.rfind("\r\n--");
        return std::vector<std::uint8_t>(body.begin() + start, body.begin() + end);
    }
    TempDirectory dir;
};

TEST_F(DesktopPictureBridgesTest, TheUploadPostsTheFieldsAndTheFittedPictureAsAMultipartForm) {
    FakeHttpTransport http;
    DesktopUploadBridge bridge;
    std::vector<std::pair<std::string, Value>> statuses;
    const auto record = [&](const std::string& s, const Value& v) { statuses.emplace_back(s, v); };
    bridge.uploadImage(writePng("big.png", 3000, 1000), "http://up.test/file", R"({"key":"k1","n":3})", 2048, 2048, record);
    ASSERT_EQ(http.sent.size(), 1u);
    const HttpRequest& request = http.last().request;
    EXPECT_EQ(request.url, "http://up.test/file");
    ASSERT_TRUE(request.body);
    EXPECT_EQ(request.contentType.rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_NE(request.body->find("name=\"key\"\r\n\r\nk1\r\n"), std::string::npos);
    EXPECT_NE(request.body->find("name=\"n\"\r\n\r\n3\r\n"), std::string::npos);
    const auto fitted = BitmapData::fromEncoded(filePartOf(*request.body));
    ASSERT_TRUE(fitted);
    // Both sides shrink by 2048 / 3000, the tighter of the two limits, so 1000 becomes 682.67 and
    // is rounded to 683.
    EXPECT_EQ(fitted->width(), 2048);
    EXPECT_EQ(fitted->height(), 683);

    http.last().respond(R"({"success":true})");
    // Earlier statuses are allowed here and the last one decides; the failed connection further
    // down must give exactly one.
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back().first, "FILE_UPLOAD_DONE");
    EXPECT_EQ(statuses.back().second, Value(R"({"success":true})"));

    statuses.clear();
    bridge.uploadImage(writePng("small.png", 10, 10), "https://up.test/file", "{}", 2048, 2048, record);
    http.last().ioError();
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses.back().first, "FILE_UPLOAD_ERROR");
}

TEST_F(DesktopPictureBridgesTest, UploadsThatCannotStartFailLater) {
    FakeHttpTransport http;
    DesktopUploadBridge bridge;
    const std::string png = writePng("a.png", 10, 10);
    struct Case {
        const char* what;
        std::string path;
        std::string url;
        std::string params;
    };
    for (const Case& c : {Case{"no web address", png, "file:///tmp/x", "{}"}, Case{"no file", dir.path() + "/none.png", "http://u/", "{}"},
                          Case{"fields no JSON", png, "http://u/", "{oops"}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> statuses;
        bridge.uploadImage(c.path, c.url, c.params, 2048, 2048, [&](const std::string& s, const Value&) { statuses.push_back(s); });
        EXPECT_TRUE(statuses.empty()) << "never inside the call";
        // The failure is delivered by the loop, which must run before the case ends, since the
        // callback refers to this case's statuses.
        loop().advance(1);
        EXPECT_EQ(statuses, std::vector<std::string>{"FILE_UPLOAD_ERROR"});
    }
    EXPECT_TRUE(http.sent.empty());
}

TEST_F(DesktopPictureBridgesTest, TheGalleryIsAFileChooserAndThereIsNoCamera) {
    DesktopImagePickerBridge picker;
    std::vector<std::string> events;
    PickedImagePtr chosen;
    picker.imageChosen.add([&](PickedImagePtr image) {
        events.push_back("chosen");
        chosen = image;
    });
    picker.cancelled.add([&] { events.push_back("cancelled"); });
    picker.error.add([&](std::string text) { events.push_back("error:" + text); });
    picker.recentImagesLoaded.add([&](std::vector<PickedImagePtr> list) { events.push_back("recent:" + std::to_string(list.size())); });

    std::optional<std::string> answer = writePng("wide.png", 400, 100);
    // Holds answer by reference, so changing it steers the next pick: a path, no value for a
    // cancelled dialog, or the path of a file that does not exist.
    FileDialog::setChooser([&](const std::string&, const std::string&, FileDialog::Done done) { done(answer); });
    picker.showGallery(200, 200, true, std::nullopt);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->bitmapData->width(), 200);
    EXPECT_EQ(chosen->bitmapData->height(), 50);
    EXPECT_TRUE(BitmapData::fromEncoded(chosen->fileBytes)) << "the bytes are the fitted picture's";

    answer.reset();
    picker.showGallery(200, 200, false, std::nullopt);
    answer = dir.path() + "/missing.png";
    picker.showGallery(200, 200, false, std::nullopt);
    picker.showCamera(2048, 2048, false);
    picker.loadRecentImages(4, 2048, 2048);
    // Runs what was put off to the loop before the events are compared. The camera and
    // recent-picture requests get an answer too, an error and an empty list.
    loop().advance(1);
    EXPECT_EQ(events, (std::vector<std::string>{"chosen", "cancelled", std::string("error:") + DesktopImagePickerBridge::UNREADABLE_PICTURE,
                                                std::string("error:") + DesktopImagePickerBridge::NO_CAMERA, "recent:0"}));
}

}  // namespace
}  // namespace qx::test

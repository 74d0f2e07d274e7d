/*
 * Checks what VonoTools reports about a device: system and model texts, locale, iOS keyboard
 * rectangle, and the device id with the request fields built from it. A DeviceProfileScope puts a
 * profile in force for a block, while the fakes play the native services. A tools object keeps its
 * locale and device id once read, so the tests build a new object per case and then change the
 * source to see the old answer stay. A readable id in vonoDeviceId.txt comes before the native
 * provider's.
 */
#include "core/native/VonoTools.h"

#include <gtest/gtest.h>

#include "core/sdk/Vono.h"
#include "core/storage/StorageManager.h"
#include "support/CoreFixture.h"
#include "support/FakeNativeServices.h"
#include "support/TempDirectory.h"

namespace qx {
namespace {

DeviceProfile profileWith(const std::string& name, const std::string& osText) {
    DeviceProfile p = DeviceProfile::named(name);
    p.osText = osText;
    return p;
}

class VonoToolsTest : public test::CoreFixture {
protected:
    VonoTools tools() { return VonoTools(fakes.storage, registry); }

    // Must stay declared before registry, whose initialiser calls into it; members are initialised
    // in declaration order.
    test::FakeNativeServices fakes;
    NativeServiceRegistryPtr registry = fakes.registry();
};

TEST_F(VonoToolsTest, OsAndModelTexts) {
    fakes.deviceCapabilities->osVersion = "30";
    fakes.deviceUtil->model = " SM-G991B";
    // The three-part versions 14.4.1 and 15.7.1 split into version and model. The two-part 12.1
    // does not, so both answers fall back to the whole text, os() with iOS put before it. Android
    // takes its API number from osVersion, and off iOS the model comes from the native service
    // with its leading space kept.
    const struct {
        DeviceProfile device;
        const char* os;
        const char* model;
    } cases[] = {
        {profileWith("iphone", "iPhone OS 14.4.1 iPhone12,1"), "iOS 14.4.1", "iPhone12,1"},
        {profileWith("iphone", "iPhone OS 12.1 iPhone10,3"), "iOS iPhone OS 12.1 iPhone10,3", "iPhone OS 12.1 iPhone10,3"},
        {profileWith("ipad", "iPhone OS 15.7.1 iPad7,5"), "iOS 15.7.1", "iPad7,5"},
        {profileWith("android", "Linux 4.19.113-perf"), "Android API 30", " SM-G991B"},
        {profileWith("desktop", "Linux"), "Linux", " SM-G991B"},
    };
    for (const auto& c : cases) {
        DeviceProfileScope scope(c.device);
        const VonoTools t = tools();
        EXPECT_EQ(t.os(), c.os) << c.device.osText;
        EXPECT_EQ(t.deviceModel(), c.model) << c.device.osText;
    }
    DeviceProfileScope android("android");
    EXPECT_EQ(tools().deviceType(), "Android Linux SM-G991B");
    EXPECT_TRUE(VonoTools::isAndroid());
    EXPECT_FALSE(VonoTools::isiOS());
}

TEST_F(VonoToolsTest, LocaleDropsPosixAndIsReadOnce) {
    // The text is cut where -POSIX begins, so de-POSIX-x loses its tail too and gives de. With
    // -POSIX at the very start nothing would be left, and the text stays whole.
    const struct {
        const char* platform;
        const char* locale;
    } cases[] = {{"en-US-POSIX", "en-US"}, {"fr-FR", "fr-FR"}, {"-POSIX", "-POSIX"}, {"de-POSIX-x", "de"}};
    for (const auto& c : cases) {
        DeviceProfile p = DeviceProfile::named("iphone");
        p.locale = c.platform;
        DeviceProfileScope scope(p);
        VonoTools t = tools();
        EXPECT_EQ(t.getDeviceLocale(), c.locale) << c.platform;
        // The same object is asked again under a new profile; an answer of it-IT would mean the
        // locale was read twice.
        p.locale = "it-IT";
        DeviceProfileScope changed(p);
        EXPECT_EQ(t.getDeviceLocale(), c.locale) << c.platform;
    }
    DeviceProfile p = DeviceProfile::named("desktop");
    p.locale = "";  // the machine's own locale
    DeviceProfileScope scope(p);
    EXPECT_FALSE(tools().getDeviceLocale().empty());
}

TEST_F(VonoToolsTest, KeyboardRectangleFromTheScreenTable) {
    // The table supplies width and height, and y is set so that the keyboard ends at the stage's
    // bottom: 1136 - 506 = 630, or 590 on a stage 40 shorter. A stage wider than high picks the
    // landscape entry though the screen size stays portrait. The width is the table's, not the
    // stage's: 2048 on a stage of 2000. An unlisted size such as 640x1000 gives no rectangle.
    const struct {
        int screenWidth, screenHeight;
        double stageWidth, stageHeight;
        std::optional<ScreenRect> rect;
    } cases[] = {
        {640, 1136, 640, 1136, ScreenRect{0, 630, 640, 506}},
        {640, 1136, 640, 1096, ScreenRect{0, 590, 640, 506}},
        {640, 1136, 1136, 640, ScreenRect{0, 316, 1136, 324}},
        {640, 960, 640, 960, ScreenRect{0, 528, 640, 432}},
        {640, 1000, 640, 1000, std::nullopt},
        {1536, 2048, 1536, 2048, ScreenRect{0, 1420, 1536, 628}},   // any height
        {1536, 2000, 2000, 1500, ScreenRect{0, 796, 2048, 704}},    // landscape: 832 - (1536 - 1500)
        {768, 1024, 768, 1004, ScreenRect{0, 690, 768, 314}},
        {1125, 2436, 1125, 2436, ScreenRect{0, 1436, 1125, 1000}},
        {750, 1334, 750, 1334, ScreenRect{0, 819, 750, 515}},
        {1170, 2532, 1170, 2532, std::nullopt},
    };
    for (const auto& c : cases) {
        DeviceProfile p = DeviceProfile::named("iphone");
        p.screenWidth = c.screenWidth;
        p.screenHeight = c.screenHeight;
        DeviceProfileScope scope(p);
        EXPECT_EQ(VonoTools::getiOSKeyboardRect(c.stageWidth, c.stageHeight), c.rect)
            << c.screenWidth << "x" << c.screenHeight << " stage " << c.stageWidth << "x" << c.stageHeight;
    }
}

TEST_F(VonoToolsTest, GeneratedDeviceIdIsStoredAndKeptAcrossRuns) {
    test::TempDirectory dir;
    auto storage = std::make_shared<StorageManager>(dir.path());
    fakes.deviceIDProvider->id = "simulator";
    VonoTools first(storage, registry);
    const std::string id = first.getDeviceID();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(first.getDeviceID(), id);
    EXPECT_EQ(storage->loadText("vonoDeviceId.txt"), id);

    // The next run: a new storage over the same folder, and a provider that would give another answer.
    auto nextStorage = std::make_shared<StorageManager>(dir.path());
    fakes.deviceIDProvider->id = "native-id";
    fakes.deviceIDProvider->idCalls = 0;
    VonoTools next(nextStorage, registry);
    EXPECT_EQ(next.getDeviceID(), id);
    EXPECT_EQ(fakes.deviceIDProvider->idCalls, 0);
}

TEST_F(VonoToolsTest, NativeDeviceIdIsUsedUnlessItIsAPlaceholder) {
    const struct {
        const char* native;
        bool generated;
    } cases[] = {{"A1B2-native", false}, {"simulator", true}, {"00000000-0000-0000-0000-000000000000", true}};
    for (const auto& c : cases) {
        // A stored id wins over the provider, so one left by an earlier case would hide this
        // case's native id.
        fakes.storage->files.clear();
        fakes.deviceIDProvider->id = c.native;
        VonoTools t = tools();
        const std::string id = t.getDeviceID();
        EXPECT_EQ(id != c.native, c.generated) << c.native;
        // A native id is used without being written; the file appears when the id was generated
        // and has to outlive the run.
        EXPECT_EQ(fakes.storage->exists("vonoDeviceId.txt"), c.generated) << c.native;
        fakes.deviceIDProvider->id = "changed";
        EXPECT_EQ(t.getDeviceID(), id) << c.native;  // kept for the run
    }
}

TEST_F(VonoToolsTest, UnreadableStoredIdIsReplaced) {
    // Put straight into the map instead of through storeText, so that no usable id can be loaded
    // from it. The g ends the hex escape; a letter from a to f would be read as part of it.
    fakes.storage->files["vonoDeviceId.txt"] = "\x07garbage";
    VonoTools t = tools();
    const std::string id = t.getDeviceID();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(fakes.storage->loadText("vonoDeviceId.txt"), id);
}

TEST_F(VonoToolsTest, DeviceIdFieldsOfRequests) {
    fakes.storage->storeText("vonoDeviceId.txt", "STORED-ID");
    // In the nested form IDFA and IDFV appear when the provider has them, and the stored ID is
    // added just when IDFV is missing, with or without IDFA. The flat form has a fixed pair of
    // keys, with empty text for what is missing, and does not carry ID.
    const struct {
        std::optional<std::string> idfa;
        std::string idfv;
        Value nested;
        Value flat;
    } cases[] = {
        {std::nullopt, "", Value::object({{"ID", "STORED-ID"}}), Value::object({{"device_idfa", ""}, {"device_idfv", ""}})},
        {"AD-1", "", Value::object({{"IDFA", "AD-1"}, {"ID", "STORED-ID"}}),
         Value::object({{"device_idfa", "AD-1"}, {"device_idfv", ""}})},
        {"AD-1", "VENDOR-1", Value::object({{"IDFA", "AD-1"}, {"IDFV", "VENDOR-1"}}),
         Value::object({{"device_idfa", "AD-1"}, {"device_idfv", "VENDOR-1"}})},
        {std::nullopt, "VENDOR-1", Value::object({{"IDFV", "VENDOR-1"}}),
         Value::object({{"device_idfa", ""}, {"device_idfv", "VENDOR-1"}})},
    };
    for (const auto& c : cases) {
        fakes.deviceIDProvider->idfa = c.idfa;
        fakes.deviceIDProvider->idfv = c.idfv;
        VonoTools t = tools();
        Value nested = Value::object({{"userId", "u1"}});
        t.applyDeviceIDs(nested);
        EXPECT_EQ(nested["userId"], Value("u1"));
        EXPECT_EQ(nested["deviceIds"], c.nested) << c.idfv;
        EXPECT_EQ(nested["deviceIds"].keys(), c.nested.keys()) << c.idfv;
        Value flat = Value::object();
        t.applyDeviceIDs(flat, true);
        EXPECT_EQ(flat, c.flat) << c.idfv;
    }
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

TEST_F(VonoToolsTest, ConfigMakesTheToolsOverTheFacadesStorageAndTheRegistry) {
    test::TempDirectory dir;
    auto storage = std::make_shared<StorageManager>(dir.path());
    // Set before config(), which takes no storage argument; the tools it makes are expected to
    // write their id here.
    Vono::setStorage(storage);
    fakes.deviceIDProvider->id = "simulator";
    ASSERT_TRUE(Vono::config("qx2_dev", "2.13.05.705", "prod", registry));
    ASSERT_NE(Vono::tools(), nullptr);
    const std::string id = Vono::tools()->getDeviceID();
    EXPECT_EQ(storage->loadText("vonoDeviceId.txt"), id);
}

}  // namespace
}  // namespace qx

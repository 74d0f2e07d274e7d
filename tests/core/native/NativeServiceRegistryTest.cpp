#include "core/native/NativeServiceRegistry.h"

#include <gtest/gtest.h>

#include "support/CoreFixture.h"
#include "support/FakeNativeServices.h"
#include "support/VonoLogRecorder.h"

namespace qx {
namespace {

class NativeServiceRegistryTest : public test::CoreFixture {
protected:
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& e : vonoLogs.at(VonoLogger::WARN)) out.push_back(e.title);
        return out;
    }

    test::FakeNativeServices fakes;
    test::VonoLogRecorder vonoLogs;
};

TEST_F(NativeServiceRegistryTest, InstanceFutureYieldsTheFirstRegistryBuilt) {
    EXPECT_FALSE(NativeServiceRegistry::instance());
    std::vector<Value> early;
    NativeServiceRegistry::instanceFuture()->onSuccess([&](const Value& v) { early.push_back(v); });
    EXPECT_TRUE(early.empty());

    auto first = fakes.registry();
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0].as<NativeServiceRegistry>(), first);
    EXPECT_EQ(NativeServiceRegistry::instance(), first);

    auto second = NativeServiceRegistry::create();
    EXPECT_EQ(NativeServiceRegistry::instance(), second);
    std::vector<Value> late;
    NativeServiceRegistry::instanceFuture()->onSuccess([&](const Value& v) { late.push_back(v); });
    ASSERT_EQ(late.size(), 1u);  // at once, with the first one
    EXPECT_EQ(late[0].as<NativeServiceRegistry>(), first);
    EXPECT_EQ(early.size(), 1u);
}

TEST_F(NativeServiceRegistryTest, ResetForgetsTheInstanceAndStartsAPendingFuture) {
    auto before = NativeServiceRegistry::instanceFuture();
    fakes.registry();
    NativeServiceRegistry::resetInstance();
    EXPECT_FALSE(NativeServiceRegistry::instance());
    EXPECT_NE(NativeServiceRegistry::instanceFuture(), before);
    EXPECT_FALSE(NativeServiceRegistry::instanceFuture()->isComplete());
}

TEST_F(NativeServiceRegistryTest, EverySlotHoldsWhatItWasGiven) {
    auto registry = fakes.registry();
    EXPECT_EQ(registry->storage(), fakes.storage);
    EXPECT_EQ(registry->deviceUtil(), fakes.deviceUtil);
    EXPECT_EQ(registry->networkInfo(), fakes.networkInfo);
    EXPECT_EQ(registry->deviceIDProvider(), fakes.deviceIDProvider);
    EXPECT_EQ(registry->deviceCapabilities(), fakes.deviceCapabilities);
    EXPECT_EQ(registry->facebook(), fakes.facebook);
    EXPECT_EQ(registry->googleCloudStorageUploadManager(), fakes.upload);
    EXPECT_EQ(registry->sharedData(), fakes.sharedData);
    EXPECT_EQ(registry->shareManager(), fakes.shareManager);
    EXPECT_EQ(registry->sharedCredentials(), fakes.sharedCredentials);
    EXPECT_EQ(registry->imagePickerBridge(), fakes.imagePickerBridge);
    EXPECT_EQ(registry->imagePicker(), nullptr);
    EXPECT_EQ(registry->adManager(), fakes.adManager);
    EXPECT_EQ(registry->videoService(), fakes.videoService);
    EXPECT_EQ(registry->pushNotificationManager(), fakes.push);
    EXPECT_EQ(registry->appleMusicManager(), fakes.music);
    EXPECT_EQ(registry->keyboardManager(), fakes.keyboard);
    EXPECT_EQ(registry->amazonMP3Interface(), fakes.amazonMP3);
    EXPECT_EQ(registry->nativeApplicationManager(), fakes.application);
    EXPECT_EQ(registry->alertManager(), fakes.alerts);

    auto empty = NativeServiceRegistry::create();
    EXPECT_FALSE(empty->storage());
    EXPECT_FALSE(empty->facebook());
    EXPECT_FALSE(empty->keyboardManager());
    EXPECT_FALSE(empty->alertManager());
}

TEST_F(NativeServiceRegistryTest, ReplacingAServiceByAnotherWarns) {
    auto registry = NativeServiceRegistry::create();
    const struct {
        const char* interfaceName;
        std::function<void(bool other)> set;  // sets the slot's first service, or another one
        std::function<bool()> holdsOther;
    } cases[] = {
        {"IDeviceUtil", [&](bool o) { registry->setDeviceUtil(o ? std::make_shared<test::FakeDeviceUtil>() : fakes.deviceUtil); },
         [&] { return registry->deviceUtil() != fakes.deviceUtil; }},
        {"INetworkInfo", [&](bool o) { registry->setNetworkInfo(o ? std::make_shared<test::FakeNetworkInfo>() : fakes.networkInfo); },
         [&] { return registry->networkInfo() != fakes.networkInfo; }},
        {"IDeviceIdProvider",
         [&](bool o) { registry->setDeviceIDProvider(o ? std::make_shared<test::FakeDeviceIdProvider>() : fakes.deviceIDProvider); },
         [&] { return registry->deviceIDProvider() != fakes.deviceIDProvider; }},
        {"IDeviceCapabilities",
         [&](bool o) { registry->setDeviceCapabilities(o ? std::make_shared<test::FakeDeviceCapabilities>() : fakes.deviceCapabilities); },
         [&] { return registry->deviceCapabilities() != fakes.deviceCapabilities; }},
        {"IFacebook", [&](bool o) { registry->setFacebook(o ? std::make_shared<test::FakeFacebook>() : fakes.facebook); },
         [&] { return registry->facebook() != fakes.facebook; }},
        {"IGoogleCloudStorageUpload",
         [&](bool o) {
             registry->setGoogleCloudStorageUploadManager(o ? std::make_shared<test::FakeGoogleCloudStorageUpload>() : fakes.upload);
         },
         [&] { return registry->googleCloudStorageUploadManager() != fakes.upload; }},
        {"ISharedData", [&](bool o) { registry->setSharedData(o ? std::make_shared<test::FakeSharedData>() : fakes.sharedData); },
         [&] { return registry->sharedData() != fakes.sharedData; }},
    };
    for (const auto& c : cases) {
        vonoLogs.entries.clear();
        c.set(false);  // fills the empty slot
        c.set(false);  // the same object again
        EXPECT_TRUE(warnings().empty()) << c.interfaceName;
        EXPECT_FALSE(c.holdsOther()) << c.interfaceName;
        c.set(true);
        EXPECT_EQ(warnings(), std::vector<std::string>{std::string(c.interfaceName) + " has already been set! Overwriting..."});
        EXPECT_TRUE(c.holdsOther()) << c.interfaceName;
    }
}

}  // namespace
}  // namespace qx

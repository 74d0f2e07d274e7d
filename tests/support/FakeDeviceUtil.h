#pragma once

#include "core/native/IQXDeviceUtil.h"

namespace qx::test {

// A device-util service with a set model text; applyDeviceIDs writes the set ids.
class FakeDeviceUtil : public IQXDeviceUtil {
public:
    ~FakeDeviceUtil() override;
    std::string model = " FakeModel";
    Value deviceIds = Value::object({{"ID", "fake-device"}});
    int applyCount = 0;

    std::string getDeviceModel() override { return model; }
    void applyDeviceIDs(Value& data) override {
        ++applyCount;
        data.set("deviceIds", deviceIds);
    }
};

}  // namespace qx::test

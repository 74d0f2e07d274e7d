#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/native/ICrashlyticsBridge.h"

namespace qx::test {

// A crash reporter that records what it is told ("start false", "setInt quiz played 2", ...)
// and the last value of each key; the test announces a crash of the previous run.
class FakeCrashlyticsBridge : public ICrashlyticsBridge {
public:
    ~FakeCrashlyticsBridge() override;
    std::vector<std::string> calls;
    // The last value written under each key, as text ("true", "3", "u1").
    std::map<std::string, std::string> keys;
    std::optional<std::string> userIdentifier;

    void start(bool option) override { calls.push_back(std::string("start ") + (option ? "true" : "false")); }
    void setUserIdentifier(const std::string& identifier) override {
        calls.push_back("setUserIdentifier " + identifier);
        userIdentifier = identifier;
    }
    void setInt(const std::string& key, std::int32_t value) override { write("setInt", key, std::to_string(value)); }
    void setBool(const std::string& key, bool value) override { write("setBool", key, value ? "true" : "false"); }
    void setString(const std::string& key, const std::string& value) override { write("setString", key, value); }
    Signal<const Value&>& crashDetected() override { return _crashDetected; }

    // The reporter found a crash of the previous run, with its data (null for none).
    void crash(const Value& data = Value()) { _crashDetected.dispatch(data); }
    // The calls that wrote the key.
    std::vector<std::string> writesOf(const std::string& key) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.find(" " + key + " ") != std::string::npos) out.push_back(c);
        return out;
    }

private:
    void write(const char* kind, const std::string& key, const std::string& value) {
        calls.push_back(std::string(kind) + " " + key + " " + value);
        keys[key] = value;
    }

    Signal<const Value&> _crashDetected;
};

}  // namespace qx::test

#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/native/ISharedDataBridge.h"

namespace qx::test {

// The app group's shared data in a map; each operation can be made to fail with a set text.
class FakeSharedDataBridge : public ISharedDataBridge {
public:
    ~FakeSharedDataBridge() override;
    bool supported = true;
    std::map<std::string, std::string> texts;
    std::optional<std::string> setError;
    std::optional<std::string> getError;
    std::optional<std::string> removeError;
    // "set SSO", "get SSO", "remove SSO", in order.
    std::vector<std::string> calls;

    bool isSupported() override { return supported; }
    Either setText(const std::string& key, const std::string& text) override {
        calls.push_back("set " + key);
        if (setError) return Left(*setError);
        texts[key] = text;
        return Right();
    }
    Either getText(const std::string& key) override {
        calls.push_back("get " + key);
        if (getError) return Left(*getError);
        auto it = texts.find(key);
        return it == texts.end() ? Right() : Right(it->second);
    }
    Either removeText(const std::string& key) override {
        calls.push_back("remove " + key);
        if (removeError) return Left(*removeError);
        texts.erase(key);
        return Right();
    }
};

}  // namespace qx::test

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quiz/QuizLoader.h"
#include "server/AbstractProxy.h"

namespace qx {

// The round loaders made ahead of time, in the order they were added; several may share an id,
// and lookups take the first. The game purges it whenever it shows the home screen and at
// logout.
class QuizLoadersProxy : public AbstractProxy {
    struct Token {
        explicit Token() = default;
    };

public:
    explicit QuizLoadersProxy(Token) {}

    // The proxy, created on first use.
    static QuizLoadersProxy& instance();
    // Drops the proxy (tests).
    static void resetInstance();

    void addLoader(QuizLoaderPtr loader);
    // The first loader with that id; null for none or no id.
    QuizLoaderPtr getLoader(const std::optional<std::string>& loaderId) const;
    // Takes the first loader with that id out of the list, without cleaning it up.
    void removeLoader(const std::string& loaderId);
    // Drops the listeners, cleans every loader up and empties the list.
    void purge() override;
    const std::vector<QuizLoaderPtr>& loaders() const { return _loaders; }

protected:
    // "_loaders": the list of loaders; null for any other key.
    Value getAttr(const std::string& key) const override;

private:
    std::vector<QuizLoaderPtr> _loaders;
};

}  // namespace qx

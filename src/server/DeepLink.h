#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/util/TextPattern.h"

namespace qx {

// A link the app handles itself: whether a path is its own, the path's arguments and the full
// link's query parameters, whether it may run now, and its run. The base takes no path.
class DeepLink {
public:
    DeepLink();
    virtual ~DeepLink() = default;
    DeepLink(const DeepLink&) = delete;
    DeepLink& operator=(const DeepLink&) = delete;

    // Whether the pattern finds a match in the path, ignoring letter case.
    virtual bool match(const std::string& path) const;
    // Keeps the pattern's capture groups on relativePath (the whole match left out) as the
    // arguments and the query parameters of fullPath as the query map.
    virtual void load(const std::string& relativePath, const std::string& fullPath);
    // True while a player is signed in.
    virtual bool canExecuteNow() const;
    // Runs the link; nothing in the base.
    virtual void execute() {}
    // Whether the link's path holds a credential, so that it is never logged.
    virtual bool carriesCredentials() const { return false; }

    const std::vector<std::string>& arguments() const { return _arguments; }
    const std::map<std::string, std::string>& queryMap() const { return _queryMap; }

    // The query parameters of a link (after "?", up to "#"), names mapped to their
    // percent-decoded values; a later repeat of a name wins.
    static std::map<std::string, std::string> parseQuery(const std::string& link);

protected:
    // A link of that pattern, compiled here once.
    explicit DeepLink(std::string pattern);
    const std::string& pattern() const { return _pattern; }

    std::vector<std::string> _arguments;
    std::map<std::string, std::string> _queryMap;

private:
    std::string _pattern;
    TextPattern _matcher;
};

}  // namespace qx

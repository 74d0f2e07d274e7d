#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qx {

// The page that hosts a browser build: calls into its script, and functions that the page may
// call. No page hosts this build: calls are recorded and the functions kept, so that a browser
// port (and the tests) can see and drive them.
class WebHostPage {
public:
    using PageCallback = std::function<void(const std::vector<std::string>& arguments)>;

    WebHostPage() = delete;

    // Calls the page's script function of that name.
    static void call(const std::string& function);
    // Makes a function callable by the page under that name (replacing an earlier one).
    static void addCallback(const std::string& name, PageCallback callback);
    // The page calls the function of that name; false when there is none.
    static bool invoke(const std::string& name, const std::vector<std::string>& arguments = {});
    // The script functions called so far, in order.
    static const std::vector<std::string>& calls();
    // Forgets the calls and the functions (tests).
    static void resetInstance();
};

}  // namespace qx

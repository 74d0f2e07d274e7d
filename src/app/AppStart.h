#pragma once

#include <memory>

namespace qx {

class Application;
class QuavixPreloader;

// The game's start in the desktop host: the server root of the options for the main module
// and the preloader alike, the start-up loader's services, and the preloader as the stage's
// root, with the main module registered as its second stage.
class AppStart {
public:
    AppStart() = delete;

    // Sets the game up on app's stage; returns the preloader.
    static std::shared_ptr<QuavixPreloader> install(Application& app);
};

}  // namespace qx

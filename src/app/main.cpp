#include "app/config/GameConfig.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
    qx::AppOptions options = qx::AppOptions::parse(argc, argv);
    if (!options.serverUrl.empty()) qx::GameConfig::setServerUrl(options.serverUrl);
    qx::Application app(argc, argv, std::move(options));
    return app.run();
}

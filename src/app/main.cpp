#include "app/AppStart.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
    qx::AppOptions options = qx::AppOptions::parse(argc, argv);
    qx::Application app(argc, argv, std::move(options));
    qx::AppStart::install(app);
    return app.run();
}

#include "app/AppStart.h"
#include "platform/Application.h"
#include "platform/InstanceResets.h"

int main(int argc, char** argv) {
    qx::AppOptions options = qx::AppOptions::parse(argc, argv);
    qx::Application app(argc, argv, std::move(options));
    qx::AppStart::install(app);
    const int status = app.run();
    // The process-wide state goes down in layer order while the platform still stands, not in
    // the unordered destruction of statics at exit (a singleton's destructor may use another).
    qx::InstanceResets::resetAll();
    return qx::Application::endProcess(status);
}

#include "platform/Application.h"

int main(int argc, char** argv) {
    qx::Application app(argc, argv, qx::AppOptions::parse(argc, argv));
    return app.run();
}

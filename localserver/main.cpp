// quavix-local-server: the local game server on 127.0.0.1.
//   --port=<n>      the port (a free one by default)
//   --https         TLS with a self-signed certificate made at start
//   --data=<dir>    where the state is kept (state.json); in memory only without it
//   --clips=<dir>   the built clips (the build's folder by default)
//   --catalogue=<file>, --seed=<n>, --quiet (no request log)
// Its first line on stdout is its root URL; then one line per answered request.
#include <QCoreApplication>
#include <random>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "localserver/HttpFrontend.h"
#include "localserver/LocalGameServer.h"

namespace {

bool option(const std::string& arg, const char* name, std::string& value) {
    const std::string prefix = std::string(name) + "=";
    if (arg.rfind(prefix, 0) != 0) return false;
    value = arg.substr(prefix.size());
    return true;
}

int usage(const std::string& bad) {
    std::cerr << "quavix-local-server: unknown option " << bad
              << "\nusage: quavix-local-server [--port=<n>] [--https] [--data=<dir>] [--clips=<dir>]"
                 " [--catalogue=<file>] [--seed=<n>] [--quiet]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qx::localserver::LocalGameServer::Options options;
    options.seed = std::random_device{}();
    int port = 0;
    bool https = false;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        if (arg == "--https") {
            https = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (option(arg, "--port", value)) {
            port = std::atoi(value.c_str());
            if (port < 0 || port > 65535) return usage(arg);
        } else if (option(arg, "--data", value)) {
            options.dataFolder = value;
        } else if (option(arg, "--clips", value)) {
            options.clipsFolder = value;
        } else if (option(arg, "--catalogue", value)) {
            options.catalogueFile = value;
        } else if (option(arg, "--seed", value)) {
            options.seed = std::strtoull(value.c_str(), nullptr, 10);
        } else {
            return usage(arg);
        }
    }

    qx::localserver::LocalGameServer server(options);
    if (!server.startError().empty()) {
        std::cerr << "quavix-local-server: " << server.startError() << "\n";
        return 1;
    }
    if (!server.startNotice().empty()) std::cerr << "quavix-local-server: " << server.startNotice() << "\n";
    qx::localserver::HttpFrontend frontend(server, https);
    std::string error;
    if (!frontend.start(static_cast<std::uint16_t>(port), error)) {
        std::cerr << "quavix-local-server: " << error << "\n";
        return 1;
    }
    std::cout << frontend.rootUrl() << std::endl;
    if (!quiet) server.setLog([](const std::string& line) { std::cout << line << std::endl; });
    return app.exec();
}

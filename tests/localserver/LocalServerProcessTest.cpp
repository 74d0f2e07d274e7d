#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTcpSocket>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "localserver/ApiMessage.h"
#include "platform/GuiRuntime.h"
#include "support/TempDirectory.h"

namespace qx::localserver {
namespace {

const std::string HASH = "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8";

// The server program on a data folder, as scripts/run-app.sh starts it.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& data) {
        GuiRuntime::ensure();
        _process.setProgram(QX_LOCAL_SERVER_EXE);
        _process.setArguments({QString::fromStdString("--data=" + data), "--quiet"});
        _process.start();
        if (!_process.waitForStarted(10000) || !_process.waitForReadyRead(10000)) return;
        const std::string url = _process.readLine().trimmed().toStdString();
        const auto colon = url.rfind(':');
        if (url.rfind("http://127.0.0.1:", 0) == 0 && colon != std::string::npos)
            port = static_cast<quint16>(std::stoi(url.substr(colon + 1)));
    }
    ~ServerProcess() { kill(); }
    void kill() {
        if (_process.state() == QProcess::NotRunning) return;
        ::kill(static_cast<pid_t>(_process.processId()), SIGKILL);
        _process.waitForFinished(10000);
    }
    // Sends a form POST on its own connection; with wait, reads the whole reply's body.
    std::string post(QTcpSocket& socket, const std::string& path,
                     const std::vector<std::pair<std::string, std::string>>& fields, bool wait = true) {
        socket.connectToHost("127.0.0.1", port);
        if (!socket.waitForConnected(5000)) return {};
        const std::string body = ApiRequest::encodeForm(fields);
        const std::string head = "POST /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                 "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\n\r\n";
        socket.write(QByteArray::fromStdString(head + body));
        socket.flush();
        if (!wait) return {};
        // Reads until the announced length is in (the server may keep the connection open).
        QByteArray reply;
        while (!complete(reply) && socket.waitForReadyRead(10000)) reply += socket.readAll();
        const auto split = reply.indexOf("\r\n\r\n");
        return split < 0 ? std::string() : reply.mid(split + 4).toStdString();
    }
    std::string post(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields) {
        QTcpSocket socket;
        return post(socket, path, fields);
    }
    static bool complete(const QByteArray& reply) {
        const auto split = reply.indexOf("\r\n\r\n");
        if (split < 0) return false;
        const QByteArray head = reply.left(split).toLower();
        const auto at = head.indexOf("content-length:");
        if (at < 0) return false;
        const auto end = head.indexOf("\r\n", at);
        const int length = head.mid(at + 15, end < 0 ? -1 : end - at - 15).trimmed().toInt();
        return reply.size() >= split + 4 + length;
    }

    quint16 port = 0;

private:
    QProcess _process;
};

// The listening sockets of the port, as "address:port" in the kernel's hexadecimal form.
std::vector<std::string> listeners(quint16 port) {
    std::vector<std::string> out;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            const auto colon = local.rfind(':');
            if (state == "0A" && colon != std::string::npos && std::stoul(local.substr(colon + 1), nullptr, 16) == port)
                out.push_back(local);
        }
    }
    return out;
}

TEST(LocalServerProcessTest, ListensOnTheLoopbackAddressOnly) {
    qx::test::TempDirectory data;
    ServerProcess server(data.path());
    ASSERT_NE(server.port, 0) << "the first line is the root URL";
    char expected[16];
    std::snprintf(expected, sizeof expected, "0100007F:%04X", server.port);
    EXPECT_EQ(listeners(server.port), std::vector<std::string>{expected});
}

// Sign-ups in a row, the last ones sent without waiting, then the process is killed: every
// sign-up answered before the kill is there after a restart, and the state file is whole.
TEST(LocalServerProcessTest, AKillDuringWritesLosesNothingThatWasAnswered) {
    qx::test::TempDirectory data;
    std::vector<std::string> answered;
    {
        ServerProcess server(data.path());
        ASSERT_NE(server.port, 0);
        for (int i = 0; i < 12; ++i) {
            const std::string email = "p" + std::to_string(i) + "@example.com";
            const Json reply = Json::parse(server.post("api/v3/account/create", {{"email", email}, {"passwordHash", HASH}}),
                                           nullptr, false);
            ASSERT_TRUE(reply.is_object() && reply.contains("meData")) << i;
            answered.push_back(email);
        }
        std::vector<std::unique_ptr<QTcpSocket>> inFlight;
        for (int i = 0; i < 8; ++i) {
            inFlight.push_back(std::make_unique<QTcpSocket>());
            server.post(*inFlight.back(), "api/v3/account/create",
                        {{"email", "late" + std::to_string(i) + "@example.com"}, {"passwordHash", HASH}}, false);
        }
        inFlight.back()->waitForBytesWritten(1000);
        server.kill();
    }
    std::ifstream in(data / "state.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(Json::parse(text.str(), nullptr, false).is_object()) << "the state file is whole";

    ServerProcess again(data.path());
    ASSERT_NE(again.port, 0);
    for (const std::string& email : answered) {
        const Json me = Json::parse(again.post("api/v3/account/token", {{"email", email}, {"passwordHash", HASH}}),
                                    nullptr, false);
        EXPECT_TRUE(me.is_object() && me.contains("authToken")) << email;
    }
}

}  // namespace
}  // namespace qx::localserver

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTcpSocket>
#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "localserver/ApiMessage.h"
#include "platform/GuiRuntime.h"

namespace qx::localserver::test {

// The server program (the build's, QX_LOCAL_SERVER_EXE of the test) on a data folder, as
// scripts/run-app.sh starts it, spoken to over HTTP.
class LocalServerProcess {
public:
    // A reply as it came over the socket; status 0 when none came.
    struct Reply {
        int status = 0;
        std::string body;
    };

    LocalServerProcess(const char* program, const std::string& data) {
        GuiRuntime::ensure();
        _process.setProgram(program);
        _process.setArguments({QString::fromStdString("--data=" + data), "--quiet"});
        _process.start();
        if (!_process.waitForStarted(10000) || !_process.waitForReadyRead(10000)) return;
        const std::string url = _process.readLine().trimmed().toStdString();
        const auto colon = url.rfind(':');
        if (url.rfind("http://127.0.0.1:", 0) == 0 && colon != std::string::npos)
            port = static_cast<quint16>(std::stoi(url.substr(colon + 1)));
    }
    ~LocalServerProcess() { kill(); }
    LocalServerProcess(const LocalServerProcess&) = delete;
    LocalServerProcess& operator=(const LocalServerProcess&) = delete;

    void kill() {
        if (_process.state() == QProcess::NotRunning) return;
        ::kill(static_cast<pid_t>(_process.processId()), SIGKILL);
        _process.waitForFinished(10000);
    }
    bool running() const { return _process.state() == QProcess::Running; }

    // Sends a POST of that body on the socket's own connection; with wait, reads the whole reply.
    Reply send(QTcpSocket& socket, const std::string& path, const std::string& contentType, const std::string& body,
               bool wait = true, const std::string& method = "POST") {
        socket.connectToHost("127.0.0.1", port);
        if (!socket.waitForConnected(30000)) return {};
        std::string head = method + " /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
        if (!contentType.empty()) head += "Content-Type: " + contentType + "\r\n";
        head += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        socket.write(QByteArray::fromStdString(head));
        socket.write(QByteArray::fromStdString(body));
        if (!wait) {
            socket.flush();
            return {};
        }
        // Reads until the announced length is in (the server may keep the connection open).
        QByteArray reply;
        while (!complete(reply)) {
            if (socket.bytesToWrite() > 0) socket.waitForBytesWritten(30000);
            if (socket.waitForReadyRead(30000)) {
                reply += socket.readAll();
            } else if (socket.bytesToWrite() == 0) {
                break;
            }
        }
        const auto split = reply.indexOf("\r\n\r\n");
        if (split < 0) return {};
        Reply out;
        const QList<QByteArray> status = reply.left(reply.indexOf("\r\n")).split(' ');
        out.status = status.size() > 1 ? status[1].toInt() : 0;
        out.body = reply.mid(split + 4).toStdString();
        return out;
    }
    Reply send(const std::string& path, const std::string& contentType, const std::string& body) {
        QTcpSocket socket;
        return send(socket, path, contentType, body);
    }
    Reply get(const std::string& path) {
        QTcpSocket socket;
        return send(socket, path, "", "", true, "GET");
    }
    // A form POST; its reply's body.
    std::string post(QTcpSocket& socket, const std::string& path,
                     const std::vector<std::pair<std::string, std::string>>& fields, bool wait = true) {
        return send(socket, path, FORM, ApiRequest::encodeForm(fields), wait).body;
    }
    std::string post(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields) {
        QTcpSocket socket;
        return post(socket, path, fields);
    }

    static constexpr const char* FORM = "application/x-www-form-urlencoded";
    quint16 port = 0;

private:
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

    QProcess _process;
};

}  // namespace qx::localserver::test

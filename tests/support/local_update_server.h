#pragma once
// Local web servers for the update-check tests: an HTTPS server on
// 127.0.0.1 whose certificate `openssl` makes at test time (trusted by the
// worker's test-only option, never by ignoring TLS errors) and a plain HTTP
// listener for the refusals.  Each answers a fixed number of requests and
// closes by itself after a few seconds, so a failing test leaves nothing
// listening.  The tests' event loop serves them while the worker waits on
// its own thread.

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace velmora::test {

// A certificate for "127.0.0.1" and its key, made by openssl in a
// temporary folder; `valid` is false when openssl is missing or failed.
struct LocalCertificate {
    QSslCertificate certificate;
    QSslKey key;
    bool valid = false;

    static LocalCertificate make() {
        LocalCertificate made;
        QTemporaryDir dir;
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (!dir.isValid() || openssl.isEmpty()) return made;
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                                QStringLiteral("-keyout"), dir.filePath(QStringLiteral("key.pem")),
                                QStringLiteral("-out"), dir.filePath(QStringLiteral("cert.pem")),
                                QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                                QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) return made;
        QFile cert(dir.filePath(QStringLiteral("cert.pem")));
        QFile key(dir.filePath(QStringLiteral("key.pem")));
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) return made;
        made.certificate = QSslCertificate(cert.readAll(), QSsl::Pem);
        made.key = QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem);
        made.valid = !made.certificate.isNull() && !made.key.isNull();
        return made;
    }
};

// One canned answer: status line text, extra headers, body.
struct LocalResponse {
    int status = 200;
    QByteArray reason = "OK";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// Serves `routes` (path to answer; anything else 404) for at most
// `max_requests` requests and `lifetime_ms`; records each request's head.
class LocalWebServer : public QObject {
public:
    LocalWebServer(const LocalCertificate *tls, int max_requests, int lifetime_ms = 20000)
        : max_requests_(max_requests) {
        if (tls) {
            auto *server = new QSslServer(this);
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(tls->certificate);
            config.setPrivateKey(tls->key);
            config.setPeerVerifyMode(QSslSocket::VerifyNone);
            server->setSslConfiguration(config);
            server_ = server;
        } else {
            server_ = new QTcpServer(this);
        }
        connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = server_->nextPendingConnection()) serve(socket);
        });
        server_->listen(QHostAddress::LocalHost, 0);
        QTimer::singleShot(lifetime_ms, this, [this] { server_->close(); });
    }

    quint16 port() const { return server_->serverPort(); }
    QString url(const QString &path, bool https = true) const {
        return (https ? QStringLiteral("https://127.0.0.1:") : QStringLiteral("http://127.0.0.1:")) +
               QString::number(port()) + path;
    }
    QHash<QString, LocalResponse> routes;
    QList<QByteArray> request_heads;

private:
    void serve(QTcpSocket *socket) {
        socket->setParent(this);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            const QByteArray head = buffer->left(end);
            buffer->clear();
            request_heads << head;
            const QByteArray path = head.split('\n').value(0).split(' ').value(1);
            const LocalResponse response = routes.value(QString::fromLatin1(path), LocalResponse{404, "Not Found", {}, "missing"});
            QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
            for (const auto &[name, value] : response.headers) out += name + ": " + value + "\r\n";
            out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
            out += response.body;
            socket->write(out);
            socket->disconnectFromHost();
            if (request_heads.size() >= max_requests_) server_->close();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer *server_ = nullptr;
    int max_requests_;
};

}  // namespace velmora::test

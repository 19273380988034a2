/*
 * Builds a version-list body and serves it from a local HTTP server, whose address() points at the
 * list's path on the port the system picked.
 */
#include "support/VersionListServer.h"

#include <QTcpSocket>

namespace zep::test {

QByteArray versionList(const QString& sistema, const QString& versao, const QString& permite,
                       const QString& link) {
    // The extra row comes first, so finding the given row depends on matching Sistema, not on its
    // position.
    return QStringLiteral(
               "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA>"
               "<FIELDS><FIELD attrname=\"Sistema\" fieldtype=\"string\" WIDTH=\"10\"/></FIELDS>"
               "</METADATA><ROWDATA><ROW Sistema=\"OUTRO\" Versao=\"9.9.9\" "
               "PermiteExecVersaoAntiga=\"N\" LinkDownload=\"x\"/><ROW Sistema=\"%1\" Versao=\"%2\" "
               "PermiteExecVersaoAntiga=\"%3\" LinkDownload=\"%4\"/></ROWDATA></DATAPACKET>")
        .arg(sistema, versao, permite, link)
        .toUtf8();
}

VersionListServer::VersionListServer(std::optional<QByteArray> body) : body_(std::move(body)) {
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                // Each chunk is checked on its own, so the blank line ending the headers must
                // arrive within one read. Without a body nothing is ever written and the client
                // keeps waiting.
                if (!body_ || !s->readAll().contains("\r\n\r\n"))
                    return;
                s->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: " +
                    QByteArray::number(body_->size()) + "\r\n\r\n" + *body_);
                // Connection: close plus the disconnect marks the end of the body for the client.
                s->disconnectFromHost();
            });
        }
    });
    // With no port given, the system picks a free one, and address() reads it back through
    // serverPort().
    listen(QHostAddress::LocalHost);
}

QString VersionListServer::address() const {
    return QStringLiteral("http://127.0.0.1:%1/metadados/aplicativos/ZEP/zep.xml").arg(serverPort());
}

} // namespace zep::test

#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpServer>
#include <optional>

namespace zep::test {

// A published version list with one row for another system first and then the row given.
QByteArray versionList(const QString& sistema, const QString& versao, const QString& permite,
                       const QString& link = QStringLiteral("https://www.orv.gov.br/zep"));

// A web server on a loopback port that answers every request with one body, or never answers at all; it
// lives as long as the test's object.
class VersionListServer : public QTcpServer {
public:
    explicit VersionListServer(std::optional<QByteArray> body);
    QString address() const;

private:
    std::optional<QByteArray> body_;
};

} // namespace zep::test

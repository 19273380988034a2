/*
 * Builds a throwaway database for one test. On the server engine it takes a new cluster database,
 * files its URI under the folder, and writes a ZEP.INI naming it. Either way Database::create then
 * builds the database at file(). The static map lets code that knows only a folder find that
 * server database.
 */
#include "support/TempBase.h"

#include "data/Database.h"
#include "support/ServidorDeTeste.h"

#include <QFile>
#include <QHash>
#include <QUrl>
#include <QUrlQuery>

namespace zep::test {

namespace {

QHash<QString, QString>& servidores() {
    static QHash<QString, QString> porPasta;
    return porPasta;
}

} // namespace

TempBase::TempBase() {
    if (noServidor()) {
        uri_ = ServidorDeTeste::novaBase();
        // Filed before Database::create runs, so servidorDaPasta already answers for this folder
        // while the database is being built.
        servidores().insert(folder(), uri_);
        // The program started in this folder reads its database from ZEP.INI, as an installation on the
        // server has it.
        const QUrl url(uri_);
        const QUrlQuery consulta(url);
        QFile ini(dir_.filePath(QStringLiteral("ZEP.INI")));
        const QByteArray texto =
            QStringLiteral("[BancoDeDados]\nServidor=%1\nPorta=%2\nBanco=%3\nUsuario=%4\n")
                .arg(consulta.queryItemValue(QStringLiteral("host")),
                     consulta.queryItemValue(QStringLiteral("port")), url.path().mid(1), url.userName())
                .toUtf8();
        if (!ini.open(QIODevice::WriteOnly) || ini.write(texto) != texto.size())
            qFatal("cannot write ZEP.INI");
    }
    Database::create(file());
}

TempBase::~TempBase() {
    if (!uri_.isEmpty()) {
        servidores().remove(folder());
        ServidorDeTeste::removeBase(uri_);
    }
}

QString TempBase::file() const {
    return uri_.isEmpty() ? dir_.filePath(QStringLiteral("ZEP.MDB")) : uri_;
}

QString TempBase::servidorDaPasta(const QString& folder) {
    return servidores().value(folder);
}

} // namespace zep::test

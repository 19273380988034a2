#include "support/TempBase.h"

#include "data/Database.h"
#include "support/ServidorDeTeste.h"

#include <QHash>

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
        servidores().insert(folder(), uri_);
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

#include "support/TempBase.h"

#include "data/Database.h"

namespace zep::test {

TempBase::TempBase() {
    Database::create(file());
}

QString TempBase::file() const {
    return dir_.filePath(QStringLiteral("ZEP.MDB"));
}

} // namespace zep::test

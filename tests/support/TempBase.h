#pragma once

#include <QString>
#include <QTemporaryDir>

namespace zep::test {

// A fresh database created from the compiled-in scripts in a temporary folder that disappears with the
// object.
class TempBase {
public:
    TempBase();
    QString folder() const { return dir_.path(); }
    QString file() const;

private:
    QTemporaryDir dir_;
};

} // namespace zep::test

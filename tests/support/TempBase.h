#pragma once

#include <QString>
#include <QTemporaryDir>

namespace zep::test {

// A fresh database created from the compiled-in scripts that disappears with the object: a ZEP.MDB in a
// temporary folder, or, when the tests run on the server engine (noServidor()), a database of its own in the
// test cluster, whose URI file() returns and which the ZEP.INI written in folder() names, so that a program
// started in folder() finds it as it finds the file. folder() is a private temporary folder either way.
class TempBase {
public:
    TempBase();
    ~TempBase();
    TempBase(const TempBase&) = delete;
    TempBase& operator=(const TempBase&) = delete;

    QString folder() const { return dir_.path(); }
    QString file() const;

    // The server database of the TempBase whose folder() is folder; empty when there is none (the file
    // engine, or a folder no TempBase owns).
    static QString servidorDaPasta(const QString& folder);

private:
    QTemporaryDir dir_;
    QString uri_;
};

} // namespace zep::test

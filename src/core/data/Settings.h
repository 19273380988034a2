#pragma once

#include <QString>

namespace zep {

// The settings file "ZEP.INI" in the program's folder: section "Defaults" with the database folder
// ("DiretorioBase") and the operator last worked on ("Operadora"). A key found missing is written back at
// once with its default, so the file always ends up holding both.
class Settings {
public:
    explicit Settings(const QString& programFolder);

    QString filePath() const;
    bool hasDiretorioBase() const;

    // The database folder; when absent the program's folder, written back.
    QString diretorioBase() const;
    // The remembered operator; when absent empty, written back.
    QString operadora() const;

    // The folder as stored, or the program's folder when absent; writes nothing (the folder dialog).
    QString diretorioBaseSemGravar() const;

    void setDiretorioBase(const QString& folder) const;
    // The folder dialog's confirmation: a folder (as typed) that holds "ZEP.MDB" is stored; any other is
    // refused with a RuleError before anything is written.
    void confirmaDiretorioBase(const QString& folder) const;
    void setOperadora(const QString& registration) const;

    // The program's folder, ending in "/".
    const QString& programFolder() const { return programFolder_; }

    // The database file of a folder: the folder, a separator and "ZEP.MDB".
    static QString databaseFile(const QString& folder);

private:
    QString programFolder_;
};

} // namespace zep

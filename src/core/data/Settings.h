#pragma once

#include <QString>
#include <optional>

namespace zep {

// The settings file "ZEP.INI" in the program's folder: section "Defaults" with the database folder
// ("DiretorioBase") and the operator last worked on ("Operadora"); the sections the program only reads
// ("Servidor", "Chaves", "BancoDeDados") come through valor. This is the file's one reader and one writer.
// Reading never writes; the file is written only by the setters and by gravaPadroesAusentes, through
// AtomicFile, and a write that does not reach the disk throws an Error naming the file and the reason, the
// old file intact.
class Settings {
public:
    explicit Settings(const QString& programFolder);

    QString filePath() const;
    // A key of any section as stored (names compared without case, enclosing quotes dropped), or none.
    std::optional<QString> valor(const QString& secao, const QString& chave) const;
    bool hasDiretorioBase() const;

    // The database folder as stored, or the program's folder when absent.
    QString diretorioBase() const;
    // The server database of the section "BancoDeDados" (keys "Servidor", "Porta", "Banco", "Usuario"; the
    // password only from ~/.pgpass or PGPASSFILE) as a URI for Database, when the section names a database;
    // otherwise none, and the database is the file ZEP.MDB of DiretorioBase.
    std::optional<QString> bancoNoServidor() const;
    // The remembered operator as stored, or empty when absent.
    QString operadora() const;

    // The connection writes the keys it finds missing at once, each with its default: "DiretorioBase" the
    // program's folder, "Operadora" empty. Keys already present are left as they are.
    void gravaPadroesAusentes();

    void setDiretorioBase(const QString& folder);
    // The folder dialog's confirmation: a folder (as typed) that holds "ZEP.MDB" is stored; any other is
    // refused with a RuleError before anything is written.
    void confirmaDiretorioBase(const QString& folder);
    void setOperadora(const QString& registration);

    // The program's folder, ending in "/".
    const QString& programFolder() const { return programFolder_; }

    // The database file of a folder: the folder, a separator and "ZEP.MDB".
    static QString databaseFile(const QString& folder);

private:
    QString programFolder_;
};

} // namespace zep

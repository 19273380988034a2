#pragma once

#include "common/ArquivosDoPrograma.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace zep {

// The sending log: an append-only text file in the database folder with one line per submission file
// generated or sent, so that the operator can later tell which file went out, from which workstation and
// under which protocol. Lines are UTF-8, their fields separated by tabs; each line goes to the file in a
// single append, so concurrent workstations never interleave within a line and a kill never leaves half
// of one.
class RegistroDeEnvios {
public:
    struct Linha {
        QDateTime dataHora;
        QString estacao;
        QString operadora;
        QDate trimestre;
        // "disco", "transmissor" (sent) or "simples" (the plain file written for a transmitter)
        QString modo;
        QString arquivo;
        QString crc;
        // The transmitter's result code, or "gerado" for a file only written.
        QString resultado;
        QString protocolo;
    };

    static inline const QString NomeDoArquivo = ArquivosDoPrograma::RegistroDeEnvios;

    // The log of the database in pastaDoBanco.
    explicit RegistroDeEnvios(const QString& pastaDoBanco);

    const QString& caminho() const { return caminho_; }

    // Appends one line; throws zep::Error when the file cannot be opened or the line is not written whole.
    void acrescenta(const Linha& linha) const;

    // The lines of the log, oldest first, of one operator or of all when operadora is empty. A missing
    // log has no lines; a line that is not one of ours is skipped. Throws zep::Error when it cannot be read.
    QList<Linha> linhas(const QString& operadora = QString()) const;
    // The same lines one by one, without holding the log in memory: a log of any size is read in steps. The
    // log is read only when it is a regular file; a line longer than any of ours is skipped.
    void percorre(const QString& operadora, const std::function<void(const Linha&)>& cadaLinha) const;

    // The text of one line as stored, without its line end.
    static QString texto(const Linha& linha);

private:
    QString caminho_;
};

} // namespace zep

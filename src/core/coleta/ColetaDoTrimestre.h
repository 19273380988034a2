#pragma once

#include "coleta/AlteracoesDaGrade.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zep {

class Messenger;
struct Modulos;

// What the per-quarter entry screens' models share (an expense table, an annex): the operator's quarter
// list and the quarter shown in it, the editable-quarter rule, the CSV file reading and writing, and the
// save's one transaction whose failure or conflict is told only once it was rolled back. A descendant
// holds its grid, its load and what its save writes.
class ColetaDoTrimestre : public QObject {
    Q_OBJECT
public:
    ColetaDoTrimestre(Modulos& modulos, Messenger& messenger, QObject* parent = nullptr);

    // The quarter list and the quarter shown in it.
    QStringList periodos() const;
    const QList<QDate>& trimestres() const { return trimestres_; }
    int periodoSelecionado() const { return selecionado_; }
    QDate trimestre() const { return trimestre_; }

    // Whether the quarter shown may be changed: it is the operator's latest quarter started before today,
    // or editing was released ("Alterar dos dados enviados").
    bool editavel() const { return editavel_; }

    // Answers a save's conflict with another user (the screen's conflict dialog). Without one the message
    // is shown and the typed values stay.
    void setTratadorConflito(TratadorConflito tratador) { tratador_ = std::move(tratador); }

    // CSV of the grid shown, as text or written to a file through AtomicFile (throws zep::Error when the
    // file cannot be written).
    virtual QString exportaCsv() const = 0;
    void exportaCsv(const QString& arquivo) const;
    // Reads a CSV into the grid shown: one change, or nothing changed and one line per error naming the
    // file's line and column. A grid that may not be changed takes nothing. The save is the descendant's.
    QStringList importaCsv(const QByteArray& conteudo);
    QStringList importaCsvDoArquivo(const QString& arquivo);
    // The lines of values the last import that was applied read.
    int linhasImportadas() const { return linhasImportadas_; }

signals:
    // The grid, the fields or the quarter list were loaded again.
    void carregado();
    // After every load and on a release: the grid model follows it (a read-only grid takes no value).
    void editavelMudou(bool editavel);

protected:
    Modulos& modulos() const { return modulos_; }
    Messenger& messenger() const { return messenger_; }
    QString operadora() const;

    // Fills the quarter list of the operator from the era of `desde` and selects the quarter shown; the
    // editable quarter is the latest one started before today (finding it moves TrimestreAtual, which is
    // put back). Returns that latest quarter.
    QDate listaTrimestres(const QDate& desde);

    // How a write in one transaction ended.
    enum class Escrita {
        Feita,    // committed
        Conflito, // another user saved a changed cell meanwhile: rolled back; `conflito` holds the message
        Recusada, // refused or failed: rolled back, then the message (translated) was shown
    };
    // Runs `escrita` in one transaction. Nothing is shown while it is open.
    Escrita escreveNumaTransacao(const std::function<void()>& escrita, QString* conflito);
    // The handler a conflict is answered by.
    const TratadorConflito& tratador() const { return tratador_; }

    // The message an import is refused with while the grid may not be changed; nothing when it may.
    virtual std::optional<QString> importacaoRecusada() const = 0;
    // The descendant's CSV reading: applies the file's values to the grid as one change, or returns the
    // errors and changes nothing.
    virtual QStringList aplicaCsv(const QByteArray& conteudo) = 0;

    QList<QDate> trimestres_;
    int selecionado_ = -1;
    QDate trimestre_;
    bool editavel_ = false;

private:
    Modulos& modulos_;
    Messenger& messenger_;
    TratadorConflito tratador_;
    int linhasImportadas_ = 0;
};

} // namespace zep

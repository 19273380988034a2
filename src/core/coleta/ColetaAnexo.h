#pragma once

#include "coleta/AlteracoesDaGrade.h"
#include "coleta/ColetaDoTrimestre.h"
#include "coleta/ModeloDeGrade.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace zep {

// The model of an annex entry screen (Anexo II-A, III, IV): one annex of the current operator's quarter in a
// grid. The screens share everything but the grid: the quarter list of the annex era, the save into the
// quarter shown before another is shown, the editable-quarter rule, undo, CSV. A descendant supplies the
// grid model, its load and its save; this base holds the rest, so the three screens behave alike.
//
// Saves are one transaction: an error rolls everything back and is then shown (translated); the screen stays
// on its quarter with what was typed. A save writes only the cells changed since the load, and refuses the
// whole save when another user saved one of them meanwhile (AlteracoesDaGrade). A read-only quarter is never
// written. Loading an editable quarter creates the annex rows it lacks, so that no cell accepts a value that
// would not be stored.
class ColetaAnexo : public ColetaDoTrimestre {
    Q_OBJECT
public:
    enum class Gravacao {
        Gravado,     // written in one transaction
        NadaGravado, // nothing to write: no quarter, a read-only one, or nothing typed
        Recusado, // refused or failed (the message was shown, everything rolled back); the typed values stay
        Conflito, // another user saved a changed cell since the load: nothing was written; the conflict
                  // handler's answer decided what the grid shows (the typed values, merged with the stored
                  // ones, or the stored ones)
    };
    enum class Selecao {
        Carregado, // the chosen quarter is shown
        Recusado,  // the save of the quarter shown did not happen: it stays shown, with the typed values
        Conflito,  // the save of the quarter shown met another user's change (Gravacao::Conflito): it stays
                   // shown
    };

    ColetaAnexo(Modulos& modulos, Messenger& messenger, QObject* parent = nullptr);

    // The window's caption ("Anexo II-A", "Anexo III", "Anexo IV").
    virtual QString titulo() const = 0;
    virtual ModeloDeGrade& modelo() = 0;

    // Loads the annex of TrimestreAtual (or the latest quarter of the annex era when TrimestreAtual is not
    // one): the quarter list, the editability, the rows (the missing ones created first for an editable
    // quarter), the grid. False when the screen must not open: the reason was shown (Anexo III without rows:
    // "Não existem itens do Anexo III para a operadora neste trimestre").
    bool carrega();

    // Saves the quarter shown, then shows the quarter at that position of the list (the annex era, newest
    // first).
    Selecao selecionaPeriodo(int indice);

    // Saves the grid of the quarter shown (nothing for a read-only one).
    Gravacao grava();
    // Discards what was typed and loads the quarter again.
    void desfaz();

    // Releases editing of an older quarter ("Alterar dos dados enviados").
    void liberaEdicao();

    // CSV: the values the screen shows, computed rows included; the import takes editable cells only.
    using ColetaDoTrimestre::exportaCsv;

protected:
    // The descendant's part of carrega(): create the missing rows when criaFaltantes, read the quarter's rows
    // and catalogue into the grid model (an empty grid when trimestre() is invalid). False (after showing the
    // reason) when the screen must not open. Also called to read back after a save, and by liberaEdicao.
    virtual bool carregaAnexo(bool criaFaltantes) = 0;
    // The grid's stored cells (column names of the annex table) by row key, as the grid holds them now; and
    // the same cells as stored now, read by the descendant (inside grava()'s transaction).
    virtual AlteracoesDaGrade::Linhas colunasDaGrade() const = 0;
    virtual AlteracoesDaGrade::Linhas colunasArmazenadas() = 0;
    // The grid's cell of a row key and column name.
    virtual QModelIndex celula(int chave, const QString& coluna) const = 0;
    // The descendant's part of grava(): writes the changed cells into the quarter shown. Runs inside the
    // transaction grava() opened; throws on failure. Shows nothing.
    virtual void gravaAnexo(const AlteracoesDaGrade::Linhas& alteradas) = 0;
    // Called by carregaAnexo once the grid shows the rows read: what was stored then, for the next save to
    // tell the changes and check them.
    void registraCarga(const AlteracoesDaGrade::Linhas& armazenados);
    // Whether anything was typed since the load.
    virtual bool modificado() const = 0;
    std::optional<QString> importacaoRecusada() const override;

private:
    void aplicaEditavel(bool editavel);
    Gravacao trataConflito(const AlteracoesDaGrade::Linhas& alteradas, const QString& mensagem);

    AlteracoesDaGrade alteracoes_;
};

} // namespace zep

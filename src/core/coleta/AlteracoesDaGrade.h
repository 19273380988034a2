#pragma once

#include "common/ConflitoAtualizacao.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QVariant>
#include <functional>

namespace zep {

class Messenger;
class ModeloDeGrade;

// What a grid's save may write, and the check that keeps one user's save from undoing another's. For each
// stored row the grid shows (by the key the grid knows it by: an item or group code) and each stored column,
// it keeps the value stored when the grid was loaded and the value the grid showed then. A save writes only
// the cells whose value differs from what was shown (the ones the user or an imported file changed), after
// checking, inside its write transaction, that each of them still holds the value loaded. When one does not,
// another user saved that cell meanwhile: the whole save is refused (ConflitoDeAtualizacao). A cell this save
// does not change is no conflict: it keeps what another user stored there, so two users keying different
// cells of one quarter both keep their values.
class AlteracoesDaGrade {
public:
    // Column name -> value as bound to SQL (Database::toSql: a null QVariant when empty).
    using Valores = QMap<QString, QVariant>;
    // Row key -> its values.
    using Linhas = QMap<int, Valores>;

    // At every load: what is stored and what the grid shows of it.
    void carrega(const Linhas& armazenados, const Linhas& mostrados);
    // The cells of `atuais` (what the grid holds now) whose value differs from what was shown at the load,
    // with their new values; rows without such a cell are left out.
    Linhas alteradas(const Linhas& atuais) const;
    // Refuses with ConflitoDeAtualizacao when a changed cell holds in `armazenadosAgora` (read inside the
    // write transaction) another value than the one loaded. A row missing there is left to the write, which
    // refuses it with its own message.
    void confere(const Linhas& alteradas, const Linhas& armazenadosAgora) const;

    // A grid's cell by row key and column name (invalid when the grid has none).
    using Celula = std::function<QModelIndex(int chave, const QString& coluna)>;
    // The texts of the changed cells as their editors hold them, to be put back after the grid is read
    // again (the conflict dialog's merge: the stored values brought in, the user's changes kept).
    struct Texto {
        int chave = 0;
        QString coluna;
        QVariant texto;
    };
    static QList<Texto> textos(const ModeloDeGrade& modelo, const Linhas& alteradas, const Celula& celula);
    static void reaplica(ModeloDeGrade& modelo, const QList<Texto>& textos, const Celula& celula);

    // Tells a conflict: asks the screen's handler when there is one, else shows the message as an error and
    // answers Abort. Called with no transaction open.
    static AcaoConflito trata(const TratadorConflito& tratador, Messenger& messenger,
                              const QString& mensagem);

private:
    Linhas armazenados_;
    Linhas mostrados_;
};

} // namespace zep

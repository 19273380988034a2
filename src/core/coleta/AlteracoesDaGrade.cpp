/*
 * Keeps two snapshots of a grid's cells and uses them to decide what a save writes and whether it
 * must be refused. carrega stores the snapshots; alteradas diffs what the grid holds now against
 * the shown snapshot; confere compares the stored values read inside the write transaction against
 * the loaded snapshot and throws on a mismatch. carrega has to run first, since alteradas and
 * confere read only its snapshots. textos and reaplica copy editor texts out of a ModeloDeGrade
 * and back in through a caller-given cell lookup, and trata sends a conflict message to a handler
 * or the messenger.
 */
#include "coleta/AlteracoesDaGrade.h"

#include "coleta/ModeloDeGrade.h"
#include "common/Messenger.h"

namespace zep {

void AlteracoesDaGrade::carrega(const Linhas& armazenados, const Linhas& mostrados) {
    armazenados_ = armazenados;
    mostrados_ = mostrados;
}

AlteracoesDaGrade::Linhas AlteracoesDaGrade::alteradas(const Linhas& atuais) const {
    Linhas resultado;
    for (auto linha = atuais.cbegin(); linha != atuais.cend(); ++linha) {
        // A row key absent at the load gives an empty map here, so each of its cells is compared
        // against a null QVariant and counts as changed unless it is null too.
        const Valores mostrado = mostrados_.value(linha.key());
        Valores mudou;
        for (auto celula = linha->cbegin(); celula != linha->cend(); ++celula)
            if (celula.value() != mostrado.value(celula.key()))
                mudou.insert(celula.key(), celula.value());
        // Only cells that differ are kept, so a row whose cells all match the shown values is left
        // out of the result entirely.
        if (!mudou.isEmpty())
            resultado.insert(linha.key(), mudou);
    }
    return resultado;
}

void AlteracoesDaGrade::confere(const Linhas& alteradas, const Linhas& armazenadosAgora) const {
    for (auto linha = alteradas.cbegin(); linha != alteradas.cend(); ++linha) {
        const auto agora = armazenadosAgora.constFind(linha.key());
        // A row no longer stored is skipped here; the write itself refuses it with its own
        // message.
        if (agora == armazenadosAgora.cend())
            continue;
        // For example, a cell loaded as 5 and now stored as 7 throws; a cell not in this save's
        // changes is never compared, even if it moved.
        const Valores carregado = armazenados_.value(linha.key());
        for (auto celula = linha->cbegin(); celula != linha->cend(); ++celula)
            if (agora->value(celula.key()) != carregado.value(celula.key()))
                throw ConflitoDeAtualizacao();
    }
}

QList<AlteracoesDaGrade::Texto> AlteracoesDaGrade::textos(const ModeloDeGrade& modelo,
                                                          const Linhas& alteradas, const Celula& celula) {
    QList<Texto> lista;
    for (auto linha = alteradas.cbegin(); linha != alteradas.cend(); ++linha)
        for (auto coluna = linha->cbegin(); coluna != linha->cend(); ++coluna) {
            const QModelIndex indice = celula(linha.key(), coluna.key());
            if (indice.isValid())
                lista.append({linha.key(), coluna.key(), modelo.data(indice, Qt::EditRole)});
        }
    return lista;
}

void AlteracoesDaGrade::reaplica(ModeloDeGrade& modelo, const QList<Texto>& textos, const Celula& celula) {
    for (const Texto& t : textos) {
        const QModelIndex indice = celula(t.chave, t.coluna);
        if (indice.isValid())
            modelo.setData(indice, t.texto, Qt::EditRole);
    }
}

AcaoConflito AlteracoesDaGrade::trata(const TratadorConflito& tratador, Messenger& messenger,
                                      const QString& mensagem) {
    if (tratador)
        return tratador(mensagem);
    messenger.message(mensagem, MessageKind::Error);
    return AcaoConflito::Abort;
}

} // namespace zep

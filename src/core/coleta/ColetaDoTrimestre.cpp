/*
 * Fills the quarter list from the data module and records which quarter is selected. It runs a
 * descendant's write inside one database transaction and sorts the exceptions into committed,
 * conflict or refused. CSV export and import go through the descendant's virtual exportaCsv,
 * importacaoRecusada and aplicaCsv. An import first asks for a refusal, then applies the file, and
 * only counts its value lines when no error came back.
 */
#include "coleta/ColetaDoTrimestre.h"

#include "coleta/QuadroCsv.h"
#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Messenger.h"
#include "common/Trimestre.h"
#include "data/Modulos.h"

namespace zep {

ColetaDoTrimestre::ColetaDoTrimestre(Modulos& modulos, Messenger& messenger, QObject* parent)
    : QObject(parent), modulos_(modulos), messenger_(messenger) {}

QString ColetaDoTrimestre::operadora() const {
    return modulos_.dm.operadoraAtual().NR_REGS_OPER;
}

QDate ColetaDoTrimestre::listaTrimestres(const QDate& desde) {
    TdmZEP& dm = modulos_.dm;
    WorkingContext& ctx = dm.contexto();
    const QString op = operadora();
    // The latest quarter started before today decides editability; finding it moves TrimestreAtual,
    // which is put back.
    const QDate escolhido = ctx.TrimestreAtual;
    const QDate ultimo = dm.UltimoTrimestre(op);
    ctx.TrimestreAtual = escolhido;

    const TdmZEP::ListaDeTrimestres lista = dm.PreencheTrimestres(op, desde);
    trimestres_ = lista.trimestres;
    selecionado_ = lista.selecionado;
    // With no selection (selecionado_ -1) the quarter shown is an invalid QDate rather than an
    // element read at index -1.
    trimestre_ = selecionado_ >= 0 ? trimestres_.at(selecionado_) : QDate();
    return ultimo;
}

QStringList ColetaDoTrimestre::periodos() const {
    QStringList rotulos;
    for (const QDate& trimestre : trimestres_)
        rotulos << NomeDoTrimestre(trimestre);
    return rotulos;
}

ColetaDoTrimestre::Escrita ColetaDoTrimestre::escreveNumaTransacao(const std::function<void()>& escrita,
                                                                   QString* conflito) {
    // Handlers are tried in the order written, so ConflitoDeAtualizacao is matched before the more
    // general DatabaseError and Error handlers.
    try {
        modulos_.dm.db().transaction(escrita);
    } catch (const ConflitoDeAtualizacao& e) {
        // Rolled back already: the write lock is released before the user is asked.
        *conflito = e.text();
        return Escrita::Conflito;
    } catch (const DatabaseError& e) {
        // Rolled back already: the write lock is released before the message waits for the user.
        messenger_.message(TraduzErroBanco(e.text()), MessageKind::Error);
        return Escrita::Recusada;
    } catch (const Error& e) {
        messenger_.message(e.text(), MessageKind::Error);
        return Escrita::Recusada;
    }
    return Escrita::Feita;
}

void ColetaDoTrimestre::exportaCsv(const QString& arquivo) const {
    AtomicFile::writeAll(arquivo, exportaCsv().toUtf8(), AtomicFile::Access::Shared,
                         modulos_.dm.arquivosProtegidos());
}

QStringList ColetaDoTrimestre::importaCsv(const QByteArray& conteudo) {
    // The refusal message comes back as the only error line, and aplicaCsv is never called.
    if (const std::optional<QString> recusa = importacaoRecusada())
        return {*recusa};
    const QStringList erros = aplicaCsv(conteudo);
    // On errors linhasImportadas_ keeps the count of the last import that was applied.
    if (erros.isEmpty())
        linhasImportadas_ = QuadroCsv::linhasDeValores(conteudo);
    return erros;
}

QStringList ColetaDoTrimestre::importaCsvDoArquivo(const QString& arquivo) {
    QByteArray conteudo;
    try {
        conteudo = QuadroCsv::leArquivo(arquivo);
    } catch (const Error& e) {
        return {e.text()};
    }
    return importaCsv(conteudo);
}

} // namespace zep

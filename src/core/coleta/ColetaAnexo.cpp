#include "coleta/ColetaAnexo.h"

#include "coleta/ColetaDados.h"
#include "coleta/QuadroCsv.h"
#include "common/ArquivosDoPrograma.h"
#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Messenger.h"
#include "common/Trimestre.h"
#include "data/Modulos.h"
#include "data/ProgramFolder.h"

namespace zep {

namespace {

const QString AnexoSomenteParaConsulta =
    QStringLiteral("Este anexo está somente para consulta; nada foi importado.");

} // namespace

ColetaAnexo::ColetaAnexo(Modulos& modulos, Messenger& messenger, QObject* parent)
    : QObject(parent), modulos_(modulos), messenger_(messenger) {}

QString ColetaAnexo::operadora() const {
    return modulos_.dm.operadoraAtual().NR_REGS_OPER;
}

bool ColetaAnexo::carrega() {
    TdmZEP& dm = modulos_.dm;
    WorkingContext& ctx = dm.contexto();
    dm.RelocalizaOperadora();
    const QString op = operadora();

    // The latest quarter started before today decides editability; finding it moves TrimestreAtual,
    // which is put back.
    const QDate escolhido = ctx.TrimestreAtual;
    const QDate ultimo = dm.UltimoTrimestre(op);
    ctx.TrimestreAtual = escolhido;

    // Only the quarters of the annex era are listed; a quarter before it shows the newest of the era.
    const TdmZEP::ListaDeTrimestres lista = dm.PreencheTrimestres(op, AnnexEraStart);
    trimestres_ = lista.trimestres;
    selecionado_ = lista.selecionado;
    trimestre_ = selecionado_ >= 0 ? trimestres_.at(selecionado_) : QDate();
    rotulos_.clear();
    for (const QDate& trimestre : std::as_const(trimestres_))
        rotulos_ << NomeDoTrimestre(trimestre);
    if (trimestre_.isValid()) {
        ctx.TrimestreAtual = trimestre_;
        dm.AbreTrimestre(op, trimestre_);
    }

    editavel_ = trimestre_.isValid() && trimestre_ == ultimo;
    // An editable quarter gets its missing annex rows first, so that every cell it offers is stored.
    const bool aberto = carregaAnexo(editavel_);
    aplicaEditavel(editavel_);
    emit carregado();
    return aberto;
}

QStringList ColetaAnexo::periodos() const {
    return rotulos_;
}

ColetaAnexo::Selecao ColetaAnexo::selecionaPeriodo(int indice) {
    if (indice < 0 || indice >= trimestres_.size() || indice == selecionado_)
        return Selecao::Carregado;
    // The grid belongs to the quarter shown: it is saved there before another quarter is loaded.
    switch (grava()) {
    case Gravacao::Recusado:
        return Selecao::Recusado;
    case Gravacao::Conflito:
        return Selecao::Conflito;
    case Gravacao::Gravado:
    case Gravacao::NadaGravado:
        break;
    }
    modulos_.dm.contexto().TrimestreAtual = trimestres_.at(indice);
    carrega();
    return Selecao::Carregado;
}

void ColetaAnexo::registraCarga(const AlteracoesDaGrade::Linhas& armazenados) {
    alteracoes_.carrega(armazenados, colunasDaGrade());
}

ColetaAnexo::Gravacao ColetaAnexo::grava() {
    // An older (submitted) quarter opened read-only is never written, on close or on a quarter change.
    if (!trimestre_.isValid() || !editavel_ || !modificado())
        return Gravacao::NadaGravado;
    TdmZEP& dm = modulos_.dm;
    // Only the cells the user (or a file) changed are written, and only if no other user saved them since
    // the load.
    const AlteracoesDaGrade::Linhas alteradas = alteracoes_.alteradas(colunasDaGrade());
    try {
        dm.db().transaction([&] {
            if (alteradas.isEmpty())
                return;
            alteracoes_.confere(alteradas, colunasArmazenadas());
            gravaAnexo(alteradas);
        });
    } catch (const ConflitoDeAtualizacao& e) {
        // Rolled back already: the write lock is released before the user is asked.
        return trataConflito(alteradas, e.text());
    } catch (const DatabaseError& e) {
        // Rolled back already: the write lock is released before the message waits for the user.
        messenger_.message(TraduzErroBanco(e.text()), MessageKind::Error);
        return Gravacao::Recusado;
    } catch (const Error& e) {
        messenger_.message(e.text(), MessageKind::Error);
        return Gravacao::Recusado;
    }
    // Read back what is stored, other users' values included: the grid shows it, and nothing is left to
    // save.
    carregaAnexo(false);
    if (alteradas.isEmpty())
        return Gravacao::NadaGravado;
    dm.notificaMudancaDoTrimestre();
    return Gravacao::Gravado;
}

ColetaAnexo::Gravacao ColetaAnexo::trataConflito(const AlteracoesDaGrade::Linhas& alteradas,
                                                 const QString& mensagem) {
    switch (AlteracoesDaGrade::trata(tratador_, messenger_, mensagem)) {
    case AcaoConflito::Merge: {
        // The stored values come in; what the user changed is put back over them.
        const AlteracoesDaGrade::Celula celulaDe = [this](int chave, const QString& coluna) {
            return celula(chave, coluna);
        };
        const QList<AlteracoesDaGrade::Texto> textos =
            AlteracoesDaGrade::textos(modelo(), alteradas, celulaDe);
        carregaAnexo(false);
        AlteracoesDaGrade::reaplica(modelo(), textos, celulaDe);
        emit carregado();
        break;
    }
    case AcaoConflito::Refresh:
        carregaAnexo(false);
        emit carregado();
        break;
    case AcaoConflito::Cancel:
    case AcaoConflito::Abort:
        break;
    }
    return Gravacao::Conflito;
}

void ColetaAnexo::desfaz() {
    carrega();
}

void ColetaAnexo::liberaEdicao() {
    if (!trimestre_.isValid())
        return;
    // A released quarter is edited like the latest one: its missing rows are created before a cell opens.
    // Nothing was typed in the read-only grid, so reading it again loses nothing.
    editavel_ = true;
    carregaAnexo(true);
    aplicaEditavel(true);
}

void ColetaAnexo::aplicaEditavel(bool editavel) {
    editavel_ = editavel;
    emit editavelMudou(editavel_);
}

void ColetaAnexo::exportaCsv(const QString& arquivo) const {
    AtomicFile::writeAll(arquivo, exportaCsv().toUtf8(), AtomicFile::Access::Shared,
                         ArquivosDoPrograma::protegidos(modulos_.dm.db().filePath(), ProgramFolder::path()));
}

QStringList ColetaAnexo::importaCsv(const QByteArray& conteudo) {
    if (!trimestre_.isValid() || !editavel_)
        return {AnexoSomenteParaConsulta};
    const QStringList erros = aplicaCsv(conteudo);
    if (erros.isEmpty())
        linhasImportadas_ = QuadroCsv::linhasDeValores(conteudo);
    return erros;
}

QStringList ColetaAnexo::importaCsvDoArquivo(const QString& arquivo) {
    QByteArray conteudo;
    try {
        conteudo = QuadroCsv::leArquivo(arquivo);
    } catch (const Error& e) {
        return {e.text()};
    }
    return importaCsv(conteudo);
}

} // namespace zep

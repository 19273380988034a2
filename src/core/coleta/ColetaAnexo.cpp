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
    : ColetaDoTrimestre(modulos, messenger, parent) {}

bool ColetaAnexo::carrega() {
    TdmZEP& dm = modulos().dm;
    dm.RelocalizaOperadora();
    // Only the quarters of the annex era are listed; a quarter before it shows the newest of the era.
    const QDate ultimo = listaTrimestres(AnnexEraStart);
    if (trimestre_.isValid()) {
        dm.contexto().TrimestreAtual = trimestre_;
        dm.AbreTrimestre(operadora(), trimestre_);
    }

    editavel_ = trimestre_.isValid() && trimestre_ == ultimo;
    // An editable quarter gets its missing annex rows first, so that every cell it offers is stored.
    const bool aberto = carregaAnexo(editavel_);
    aplicaEditavel(editavel_);
    emit carregado();
    return aberto;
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
    modulos().dm.contexto().TrimestreAtual = trimestres_.at(indice);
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
    // Only the cells the user (or a file) changed are written, and only if no other user saved them since
    // the load.
    const AlteracoesDaGrade::Linhas alteradas = alteracoes_.alteradas(colunasDaGrade());
    QString conflito;
    switch (escreveNumaTransacao(
        [&] {
            if (alteradas.isEmpty())
                return;
            alteracoes_.confere(alteradas, colunasArmazenadas());
            gravaAnexo(alteradas);
        },
        &conflito)) {
    case Escrita::Conflito:
        return trataConflito(alteradas, conflito);
    case Escrita::Recusada:
        return Gravacao::Recusado;
    case Escrita::Feita:
        break;
    }
    // Read back what is stored, other users' values included: the grid shows it, and nothing is left to
    // save.
    carregaAnexo(false);
    if (alteradas.isEmpty())
        return Gravacao::NadaGravado;
    modulos().dm.notificaMudancaDoTrimestre();
    return Gravacao::Gravado;
}

ColetaAnexo::Gravacao ColetaAnexo::trataConflito(const AlteracoesDaGrade::Linhas& alteradas,
                                                 const QString& mensagem) {
    switch (AlteracoesDaGrade::trata(tratador(), messenger(), mensagem)) {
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

std::optional<QString> ColetaAnexo::importacaoRecusada() const {
    if (!trimestre_.isValid() || !editavel_)
        return AnexoSomenteParaConsulta;
    return std::nullopt;
}

} // namespace zep

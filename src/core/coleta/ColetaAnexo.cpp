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
    if (grava() == Gravacao::Recusado)
        return Selecao::Recusado;
    modulos_.dm.contexto().TrimestreAtual = trimestres_.at(indice);
    carrega();
    return Selecao::Carregado;
}

ColetaAnexo::Gravacao ColetaAnexo::grava() {
    // An older (submitted) quarter opened read-only is never written, on close or on a quarter change.
    if (!trimestre_.isValid() || !editavel_ || !modificado())
        return Gravacao::NadaGravado;
    TdmZEP& dm = modulos_.dm;
    try {
        dm.db().transaction([&] { gravaAnexo(); });
    } catch (const DatabaseError& e) {
        // Rolled back already: the write lock is released before the message waits for the user.
        messenger_.message(TraduzErroBanco(e.text()), MessageKind::Error);
        return Gravacao::Recusado;
    } catch (const Error& e) {
        messenger_.message(e.text(), MessageKind::Error);
        return Gravacao::Recusado;
    }
    // Read back what was stored: the grid shows it, and nothing is left to save.
    carregaAnexo(false);
    dm.notificaMudancaDoTrimestre();
    return Gravacao::Gravado;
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
    return aplicaCsv(conteudo);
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

/*
 * Keeps a record set in memory as a list of rows with a cursor, atual_. abre copies from the
 * shared Tabela the rows whose key matches the parameters, and carrega fills a set that has no
 * table. Edits and insertions build edicao_ until grava posts them into linhas_ and queues a
 * Pendente. aplica replays the queued changes onto the shared table, matching rows by their key as
 * it was before the change, and descartaPendentes or atualiza read the table again. estado_,
 * modificado_ and atual_ together decide what campos shows and what each step does next.
 */
#include "support/RegistroEmMemoria.h"

#include "common/Error.h"

namespace zep::test {

RegistroEmMemoria::RegistroEmMemoria(QString nome, QList<Campo> definicao, QStringList camposChave,
                                     std::shared_ptr<Tabela> tabela)
    : nome_(std::move(nome)), definicao_(std::move(definicao)), chave_(std::move(camposChave)),
      tabela_(std::move(tabela)) {}

// The match ignores case and returns the spelling of the definition, and an unknown field throws.
QString RegistroEmMemoria::nomeDefinido(const QString& campo) const {
    for (const Campo& c : definicao_)
        if (c.nome.compare(campo, Qt::CaseInsensitive) == 0)
            return c.nome;
    throw Error(QStringLiteral("campo inexistente: ") + campo);
}

// A field missing from the row gives an invalid QVariant at its place in the key.
QVariantList RegistroEmMemoria::chaveDa(const Linha& linha) const {
    QVariantList valores;
    for (const QString& campo : chave_)
        valores << linha.value(nomeDefinido(campo));
    return valores;
}

bool RegistroEmMemoria::casa(const Linha& linha, const QStringList& campos,
                             const QVariantList& valores) const {
    // Only as many fields as both lists hold are compared, so with keys {A, B} and parameters {1},
    // every row with A = 1 matches, and empty parameters match every row.
    for (qsizetype i = 0; i < campos.size() && i < valores.size(); ++i)
        if (linha.value(nomeDefinido(campos.at(i))) != valores.at(i))
            return false;
    return true;
}

void RegistroEmMemoria::leTabela() {
    linhas_.clear();
    for (const Linha& linha : tabela_->linhas)
        if (casa(linha, chave_, parametros_))
            linhas_ << linha;
}

void RegistroEmMemoria::carrega(const QList<Linha>& linhas) {
    linhas_ = linhas;
    aberto_ = true;
    // The cursor is on the first row, or -1 when there are no rows.
    atual_ = linhas_.isEmpty() ? -1 : 0;
}

void RegistroEmMemoria::abre(const QVariantList& parametros) {
    parametros_ = parametros;
    // A set without a table keeps the rows carrega gave it.
    if (tabela_)
        leTabela();
    aberto_ = true;
    atual_ = linhas_.isEmpty() ? -1 : 0;
    estado_ = Estado::Navegando;
    modificado_ = false;
    pendentes_.clear();
}

void RegistroEmMemoria::fecha() {
    aberto_ = false;
    estado_ = Estado::Navegando;
    modificado_ = false;
    edicao_.clear();
    pendentes_.clear();
    // Only a set with a table drops its rows, since it reads them again on the next abre; a local
    // set keeps its rows.
    if (tabela_) {
        linhas_.clear();
        atual_ = -1;
    }
}

QList<RegistroDetalhe::Campo> RegistroEmMemoria::campos() const {
    QList<Campo> campos = definicao_;
    // An edit or insertion in progress shows edicao_; otherwise the current row is shown, and with
    // no row every value is empty.
    const Linha* linha = estado_ != Estado::Navegando ? &edicao_
                         : atual_ >= 0                ? &linhas_.at(atual_)
                                                      : nullptr;
    for (Campo& c : campos)
        c.valor = linha ? linha->value(c.nome) : QVariant();
    return campos;
}

void RegistroEmMemoria::setValor(const QString& campo, const QVariant& valor) {
    if (!aberto_ || somenteLeitura_)
        throw Error(QStringLiteral("conjunto fechado ou somente leitura: ") + nome_);
    // The first value set while browsing starts an edit on a copy of the current row, or an
    // insertion when there are no rows.
    if (estado_ == Estado::Navegando) {
        if (linhas_.isEmpty()) {
            insere();
        } else {
            estado_ = Estado::Editando;
            edicao_ = linhas_.at(atual_);
        }
    }
    edicao_.insert(nomeDefinido(campo), valor);
    modificado_ = true;
}

void RegistroEmMemoria::grava() {
    if (estado_ == Estado::Inserindo) {
        linhas_ << edicao_;
        atual_ = int(linhas_.size()) - 1;
        // An insertion has no original key, since the row is not yet in the table.
        pendentes_ << Pendente{Pendente::Tipo::Insere, {}, edicao_};
    } else if (estado_ == Estado::Editando) {
        // The key is taken before the row is overwritten, so that aplica finds the stored row even
        // when key fields were edited.
        pendentes_ << Pendente{Pendente::Tipo::Altera, chaveDa(linhas_.at(atual_)), edicao_};
        linhas_[atual_] = edicao_;
    }
    estado_ = Estado::Navegando;
    edicao_.clear();
    modificado_ = false;
}

void RegistroEmMemoria::cancela() {
    if (estado_ == Estado::Inserindo)
        atual_ = antesDaInsercao_;
    estado_ = Estado::Navegando;
    edicao_.clear();
    modificado_ = false;
}

void RegistroEmMemoria::insere() {
    if (!aberto_ || somenteLeitura_)
        throw Error(QStringLiteral("conjunto fechado ou somente leitura: ") + nome_);
    // An edit in progress is posted when it changed something and dropped otherwise.
    if (estado_ != Estado::Navegando) {
        if (modificado_)
            grava();
        else
            cancela();
    }
    antesDaInsercao_ = atual_;
    estado_ = Estado::Inserindo;
    edicao_.clear();
    modificado_ = false;
}

void RegistroEmMemoria::exclui() {
    if (!aberto_ || somenteLeitura_ || linhas_.isEmpty())
        throw Error(QStringLiteral("nada a excluir em ") + nome_);
    // Deleting during an insertion only drops the new row and queues nothing.
    if (estado_ == Estado::Inserindo) {
        cancela();
        return;
    }
    cancela();
    pendentes_ << Pendente{Pendente::Tipo::Exclui, chaveDa(linhas_.at(atual_)), {}};
    linhas_.removeAt(atual_);
    // The cursor keeps its index or falls back to the new last row: with 3 rows, deleting index 2
    // leaves the cursor at 1, and deleting the only row leaves it at -1.
    atual_ = std::min(atual_, int(linhas_.size()) - 1);
}

bool RegistroEmMemoria::aplica() {
    if (!tabela_) {
        // A local set has nowhere to write, so its changes count as applied.
        pendentes_.clear();
        return true;
    }
    ++aplicacoes;
    // A staged conflict is used up by the first attempt that has changes to apply. Without a
    // handler the attempt aborts and keeps the changes, Merge goes on to apply them, and Refresh
    // or Cancel drop them and read the table again.
    if (!conflito.isEmpty() && !pendentes_.isEmpty()) {
        const QString mensagem = std::exchange(conflito, QString());
        const AcaoConflito acao = tratadorConflito() ? tratadorConflito()(mensagem) : AcaoConflito::Abort;
        switch (acao) {
        case AcaoConflito::Merge:
            break;
        case AcaoConflito::Refresh:
        case AcaoConflito::Cancel:
            descartaPendentes();
            return false;
        case AcaoConflito::Abort:
            return false;
        }
    }
    for (const Pendente& p : pendentes_) {
        QList<Linha>& guardadas = tabela_->linhas;
        // Edits and deletions act on every stored row that has the original key, while insertions
        // are appended without any check for a duplicate key.
        const auto mesma = [&](const Linha& l) { return chaveDa(l) == p.chaveOriginal; };
        switch (p.tipo) {
        case Pendente::Tipo::Insere:
            guardadas << p.linha;
            break;
        case Pendente::Tipo::Altera:
            std::replace_if(guardadas.begin(), guardadas.end(), mesma, p.linha);
            break;
        case Pendente::Tipo::Exclui:
            guardadas.removeIf(mesma);
            break;
        }
    }
    pendentes_.clear();
    return true;
}

void RegistroEmMemoria::descartaPendentes() {
    cancela();
    pendentes_.clear();
    if (tabela_ && aberto_) {
        // The key of the current row is kept so the cursor can return to it after reading the
        // table again; if no row has that key, the cursor stays on the first row.
        const QVariantList chave = atual_ >= 0 ? chaveDa(linhas_.at(atual_)) : QVariantList();
        leTabela();
        atual_ = linhas_.isEmpty() ? -1 : 0;
        if (!chave.isEmpty())
            localiza(chave_, chave);
    }
}

void RegistroEmMemoria::atualiza() {
    if (!tabela_ || !aberto_)
        return;
    // A refresh would lose changes that have not been applied, so it refuses.
    if (!pendentes_.isEmpty())
        throw Error(QStringLiteral("alterações pendentes em ") + nome_);
    descartaPendentes();
}

void RegistroEmMemoria::primeiro() {
    atual_ = linhas_.isEmpty() ? -1 : 0;
}

void RegistroEmMemoria::anterior() {
    if (atual_ > 0)
        --atual_;
}

void RegistroEmMemoria::proximo() {
    if (atual_ + 1 < linhas_.size())
        ++atual_;
}

void RegistroEmMemoria::ultimo() {
    atual_ = int(linhas_.size()) - 1;
}

bool RegistroEmMemoria::localiza(const QStringList& campos, const QVariantList& valores) {
    // The cursor moves to the first row that matches, and it does not move when no row matches.
    for (qsizetype i = 0; i < linhas_.size(); ++i)
        if (casa(linhas_.at(i), campos, valores)) {
            atual_ = int(i);
            return true;
        }
    return false;
}

void RegistroEmMemoria::setCampoSomenteLeitura(const QString& campo, bool somenteLeitura) {
    if (somenteLeitura)
        camposSomenteLeitura.insert(nomeDefinido(campo));
    else
        camposSomenteLeitura.remove(nomeDefinido(campo));
}

} // namespace zep::test

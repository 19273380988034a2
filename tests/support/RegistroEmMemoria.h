#pragma once

#include "common/RegistroDetalhe.h"

#include <QSet>
#include <QVariantMap>
#include <memory>

namespace zep::test {

// A record set in memory that behaves as the detail windows expect of one: a cursor over rows, an edit or
// insertion in progress until posted or dropped, posted changes pending until applied. Sets made over the
// same Tabela share where the records are kept, as a list and the detail set read from one table: the
// detail set opens with key parameters, the list with none; aplica writes to the table, atualiza reads it
// again. A set made without a table is a local one (what a window with EdicaoLocal edits). A test stages
// a refused change by putting the engine's message in `conflito`.
class RegistroEmMemoria : public RegistroDetalhe {
public:
    using Linha = QVariantMap;
    struct Tabela {
        QList<Linha> linhas;
    };

    RegistroEmMemoria(QString nome, QList<Campo> definicao, QStringList camposChave,
                      std::shared_ptr<Tabela> tabela = {});

    QString nome() const override { return nome_; }
    void abre(const QVariantList& parametros) override;
    void fecha() override;
    bool aberto() const override { return aberto_; }
    bool vazio() const override { return linhas_.isEmpty(); }
    Estado estado() const override { return estado_; }
    QList<Campo> campos() const override;
    void setValor(const QString& campo, const QVariant& valor) override;
    QStringList camposChave() const override { return chave_; }
    bool modificado() const override { return modificado_; }
    bool temPendentes() const override { return !pendentes_.isEmpty(); }
    void grava() override;
    void cancela() override;
    void insere() override;
    void exclui() override;
    bool aplica() override;
    void descartaPendentes() override;
    void atualiza() override;
    bool somenteLeitura() const override { return somenteLeitura_; }
    void setSomenteLeitura(bool somenteLeitura) override { somenteLeitura_ = somenteLeitura; }
    void primeiro() override;
    void anterior() override;
    void proximo() override;
    void ultimo() override;
    bool localiza(const QStringList& campos, const QVariantList& valores) override;
    void setCampoSomenteLeitura(const QString& campo, bool somenteLeitura) override;
    void reabreConsultas() override { ++consultasReabertas; }

    // A local set's rows, open, on the first one.
    void carrega(const QList<Linha>& linhas);
    // The rows as posted, and the current one's index (-1 when none).
    const QList<Linha>& linhas() const { return linhas_; }
    int posicao() const { return atual_; }
    const QVariantList& parametros() const { return parametros_; }

    QString conflito;
    int aplicacoes = 0;
    int consultasReabertas = 0;
    QSet<QString> camposSomenteLeitura;

private:
    struct Pendente {
        enum class Tipo { Insere, Altera, Exclui } tipo;
        QVariantList chaveOriginal;
        Linha linha;
    };

    QString nomeDefinido(const QString& campo) const;
    QVariantList chaveDa(const Linha& linha) const;
    bool casa(const Linha& linha, const QStringList& campos, const QVariantList& valores) const;
    void leTabela();

    QString nome_;
    QList<Campo> definicao_;
    QStringList chave_;
    std::shared_ptr<Tabela> tabela_;
    QList<Linha> linhas_;
    int atual_ = -1;
    int antesDaInsercao_ = -1;
    Estado estado_ = Estado::Navegando;
    Linha edicao_;
    bool modificado_ = false;
    bool aberto_ = false;
    bool somenteLeitura_ = false;
    QVariantList parametros_;
    QList<Pendente> pendentes_;
};

} // namespace zep::test

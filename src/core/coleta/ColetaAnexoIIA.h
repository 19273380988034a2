#pragma once

#include "coleta/AnexoIIAModel.h"
#include "coleta/ColetaAnexo.h"

namespace zep {

// The Anexo II-A entry screen's model: the three beneficiary groups of the quarter and their total, saved
// into the quarter's annex rows (a blank cell stored as empty). Its CSV has the header
// `grupo;descricao;quantidade;eventos;despesa;coparticipacao;seguros`, one line per group by code and a
// `total` line with the computed totals, which an import passes over.
class ColetaAnexoIIA : public ColetaAnexo {
    Q_OBJECT
public:
    inline static const QString Cabecalho =
        QStringLiteral("grupo;descricao;quantidade;eventos;despesa;coparticipacao;seguros");

    ColetaAnexoIIA(Modulos& modulos, Messenger& messenger, QObject* parent = nullptr);

    QString titulo() const override;
    AnexoIIAModel& modelo() override { return modelo_; }
    const AnexoIIAModel& modelo() const { return modelo_; }

    using ColetaAnexo::exportaCsv;
    QString exportaCsv() const override;

protected:
    bool carregaAnexo(bool criaFaltantes) override;
    AlteracoesDaGrade::Linhas colunasDaGrade() const override;
    AlteracoesDaGrade::Linhas colunasArmazenadas() override;
    QModelIndex celula(int chave, const QString& coluna) const override;
    void gravaAnexo(const AlteracoesDaGrade::Linhas& alteradas) override;
    bool modificado() const override;
    QStringList aplicaCsv(const QByteArray& conteudo) override;

private:
    AnexoIIAModel modelo_;
};

} // namespace zep

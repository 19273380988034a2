#pragma once

#include "relatorio/JanelaDeTrimestres.h"

#include <QList>
#include <QString>
#include <array>
#include <deque>
#include <optional>

namespace zep {

// The plan type and beneficiary group a line was computed for; unset where the report does not split by it.
struct SecaoDoRelatorio {
    std::optional<int> cdPlano;
    QString plano;
    std::optional<int> cdGrupo;
    QString grupo;
};

// One line of a report, as every output reads it.
struct LinhaDoRelatorio {
    QString descricao;
    // Place of the line inside its section.
    double ordem = 0.0;
    SecaoDoRelatorio secao;
    // The line's figures per window column, oldest quarter first; no value where the quarter shows none.
    std::array<std::optional<double>, 4> colunas;
    std::optional<double> total;
    // Increments in percent of the report quarter over the quarter before and over the first quarter
    // counted; no value on a line without figures (headings and blank lines).
    std::optional<double> incrementoTrimestral;
    std::optional<double> incrementoAcumulado;
    bool negrito = false;
    // Figures print with two decimals.
    bool decimais = false;
    // The expense item the line belongs to, where it belongs to one.
    std::optional<int> item;
};

// How the management report groups its lines (the user's option 0 to 3). The annex reports have one section
// sorted by order, as the management report for the whole operator.
enum class OpcaoDoRelatorio { PlanoEBeneficiario = 0, Plano = 1, Beneficiario = 2, Operadora = 3 };

// Whether the option splits the report by plan type, and by beneficiary group.
inline bool porPlano(OpcaoDoRelatorio opcao) {
    return opcao == OpcaoDoRelatorio::PlanoEBeneficiario || opcao == OpcaoDoRelatorio::Plano;
}
inline bool porGrupo(OpcaoDoRelatorio opcao) {
    return opcao == OpcaoDoRelatorio::PlanoEBeneficiario || opcao == OpcaoDoRelatorio::Beneficiario;
}

// The computed report: its window and its lines. Lines are kept in the order they were written; the
// presentation order sorts them by the option's keys, stably, so lines with equal keys keep their written
// order:
// - by plan type and group: plan type name descending, group code, order;
// - by plan type: plan type name descending, order;
// - by group: group code, order;
// - by operator: order;
// and a new section (page, header block) starts at the first line and wherever the option's keys change.
class DocumentoDeRelatorio {
public:
    DocumentoDeRelatorio(const JanelaDeTrimestres& janela, OpcaoDoRelatorio opcao);

    const JanelaDeTrimestres& janela() const { return janela_; }
    OpcaoDoRelatorio opcao() const { return opcao_; }

    // Appends a line; the reference stays valid while the document lives.
    LinhaDoRelatorio& acrescenta(LinhaDoRelatorio linha);
    const std::deque<LinhaDoRelatorio>& linhasEscritas() const { return linhas_; }
    bool vazio() const { return linhas_.empty(); }

    // The lines in presentation order.
    QList<LinhaDoRelatorio> linhas() const;
    // The lines in presentation order, split into sections.
    QList<QList<LinhaDoRelatorio>> secoes() const;

    // Whether `a` comes before `b` under the option's keys.
    static bool antes(OpcaoDoRelatorio opcao, const LinhaDoRelatorio& a, const LinhaDoRelatorio& b);
    // Whether `atual`, coming after `anterior`, starts a new section under the option.
    static bool iniciaSecao(OpcaoDoRelatorio opcao, const LinhaDoRelatorio& anterior,
                            const LinhaDoRelatorio& atual);

private:
    JanelaDeTrimestres janela_;
    OpcaoDoRelatorio opcao_;
    std::deque<LinhaDoRelatorio> linhas_;
};

} // namespace zep

/*
 * Keeps a report's lines in written order and derives the presentation order and the section split
 * on each call, with nothing cached. linhas stable-sorts a copy with antes, whose keys depend on
 * the option, and secoes walks that sorted list, opening a section at the first line and wherever
 * iniciaSecao sees the option's keys change.
 */
#include "relatorio/DocumentoDeRelatorio.h"

#include "common/FixedLocale.h"

#include <algorithm>
#include <compare>

namespace zep {

namespace {
// A missing key sorts before any value, as an index puts null fields first.
std::weak_ordering comparaCodigos(const std::optional<int>& a, const std::optional<int>& b) {
    // Example: an unset cdGrupo against group 2 compares less, so lines without a group sort
    // first.
    if (a.has_value() != b.has_value())
        return a.has_value() ? std::weak_ordering::greater : std::weak_ordering::less;
    return a ? *a <=> *b : std::weak_ordering::equivalent;
}
std::weak_ordering comparaNomes(const QString& a, const QString& b) {
    // compareNames returns a negative, zero or positive int; comparing it with 0 turns that into
    // an ordering.
    return FixedLocale::compareNames(a, b) <=> 0;
}
std::weak_ordering comparaOrdens(double a, double b) {
    return a < b ? std::weak_ordering::less
                 : (b < a ? std::weak_ordering::greater : std::weak_ordering::equivalent);
}
} // namespace

DocumentoDeRelatorio::DocumentoDeRelatorio(const JanelaDeTrimestres& janela, OpcaoDoRelatorio opcao)
    : janela_(janela), opcao_(opcao) {}

LinhaDoRelatorio& DocumentoDeRelatorio::acrescenta(LinhaDoRelatorio linha) {
    linhas_.push_back(std::move(linha));
    return linhas_.back();
}

bool DocumentoDeRelatorio::antes(OpcaoDoRelatorio opcao, const LinhaDoRelatorio& a,
                                 const LinhaDoRelatorio& b) {
    // The plan type goes by its name, descending: "Individual e Familiar", "Coletivo sem patrocinador",
    // "Coletivo com patrocinador".
    const auto plano = [&] { return comparaNomes(b.secao.plano, a.secao.plano); };
    // Each key is a lambda, so it is computed only when the earlier keys tie.
    const auto grupo = [&] { return comparaCodigos(a.secao.cdGrupo, b.secao.cdGrupo); };
    const auto ordem = [&] { return comparaOrdens(a.ordem, b.ordem); };
    std::weak_ordering c = std::weak_ordering::equivalent;
    switch (opcao) {
    case OpcaoDoRelatorio::PlanoEBeneficiario:
        c = plano();
        if (c == 0)
            c = grupo();
        if (c == 0)
            c = ordem();
        break;
    case OpcaoDoRelatorio::Plano:
        c = plano();
        if (c == 0)
            c = ordem();
        break;
    case OpcaoDoRelatorio::Beneficiario:
        c = grupo();
        if (c == 0)
            c = ordem();
        break;
    case OpcaoDoRelatorio::Operadora:
        c = ordem();
        break;
    }
    // Only a strictly smaller ordering counts, which gives the strict comparison stable_sort
    // needs.
    return c < 0;
}

bool DocumentoDeRelatorio::iniciaSecao(OpcaoDoRelatorio opcao, const LinhaDoRelatorio& anterior,
                                       const LinhaDoRelatorio& atual) {
    // An unset code differs from any set one, so under a group option a line without a group that
    // follows one with a group starts a new section.
    const bool outroPlano = anterior.secao.cdPlano != atual.secao.cdPlano;
    const bool outroGrupo = anterior.secao.cdGrupo != atual.secao.cdGrupo;
    switch (opcao) {
    case OpcaoDoRelatorio::PlanoEBeneficiario:
        return outroPlano || outroGrupo;
    case OpcaoDoRelatorio::Plano:
        return outroPlano;
    case OpcaoDoRelatorio::Beneficiario:
        return outroGrupo;
    case OpcaoDoRelatorio::Operadora:
        return false;
    }
    return false;
}

QList<LinhaDoRelatorio> DocumentoDeRelatorio::linhas() const {
    // The sort works on a copy, so linhasEscritas keeps the written order.
    QList<LinhaDoRelatorio> ordenadas(linhas_.begin(), linhas_.end());
    std::stable_sort(
        ordenadas.begin(), ordenadas.end(),
        [this](const LinhaDoRelatorio& a, const LinhaDoRelatorio& b) { return antes(opcao_, a, b); });
    return ordenadas;
}

QList<QList<LinhaDoRelatorio>> DocumentoDeRelatorio::secoes() const {
    QList<QList<LinhaDoRelatorio>> secoes;
    const QList<LinhaDoRelatorio> ordenadas = linhas();
    for (qsizetype i = 0; i < ordenadas.size(); ++i) {
        // Example under Plano: sorted lines with plan codes 1, 1, 2 give two sections, of two
        // lines and one line; an empty document gives no sections.
        if (i == 0 || iniciaSecao(opcao_, ordenadas.at(i - 1), ordenadas.at(i)))
            secoes.append(QList<LinhaDoRelatorio>());
        secoes.last().append(ordenadas.at(i));
    }
    return secoes;
}

} // namespace zep

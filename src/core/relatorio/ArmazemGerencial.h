#pragma once

#include "data/Rows.h"
#include "relatorio/CampoValor.h"
#include "relatorio/DocumentoDeRelatorio.h"
#include "relatorio/EscritorDeLinhas.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <optional>

namespace zep {

// One expense row of the management report's window: a stored row, or a row the report derives for a parent
// item from its sub-items (from 2005).
struct LinhaDeDespesa {
    QDate data;
    int plano = 0;
    int grupo = 0;
    int item = 0;
    std::optional<qint64> expostos;
    std::optional<qint64> eventos;
    std::optional<double> despesa;
    std::optional<double> recuperacao;    // VL_RECP_DESP_BENE
    std::optional<double> coparticipacao; // VL_RECP_COPT_EXPO
    std::optional<double> seguro;         // VL_RECP_SGRO_EXPO
};

// The six figures of an expense item (or of a set of items) per calendar quarter.
struct CelulasDeDespesa {
    CampoValor expostos;
    CampoValor eventos;
    CampoValor despesa;
    CampoValor recuperacao;
    CampoValor coparticipacao;
    CampoValor seguro;

    void limpa();
    // Adds a row's figures into the quarter (a NULL column adds nothing); the exposed count only when
    // `comExpostos`.
    void acumula(int trimestre, const LinhaDeDespesa& linha, bool comExpostos = true);
};

// A catalogue entry of the report quarter's expense table, as the report reads it.
struct ItemDoCatalogo {
    int ordem = 0;
    ItemFlags flags;
    std::optional<int> superior;
    QString descricao;
};

// What the management report knows while it writes a section: the run's settings and the value cells of
// the section, cleared by group.
struct ArmazemGerencial {
    // --- run settings
    QDate trimestre;
    int quadro = 0;
    OpcaoDoRelatorio opcao = OpcaoDoRelatorio::PlanoEBeneficiario;
    bool bissexto = false;
    // The highest item order of the quadro's catalogue.
    int maiorOrdem = 0;
    std::map<int, ItemDoCatalogo> catalogo;

    // --- the current section
    std::optional<int> grupoDaSecao;
    // Calendar quarters in which the section has at least one expense row.
    std::array<bool, 4> comItens{};

    // Section (group) cells.
    CampoValor eventosDaSecao;
    CampoValor despesaDaSecao;
    CampoValor despesaSemItem8;
    CampoValor despesaDoItem8;
    CampoValor recuperacaoDaSecao;
    CampoValor coparticipacaoDaSecao;
    CampoValor seguroDaSecao;
    // Items 1, 19 and 35 of the dental tables with an outside-list item.
    CelulasDeDespesa foraDoRol;
    // Indicator cells: E(n), C, R, P, the events inside the list, V(n) and X(n).
    std::map<int, CampoValor> eventosDoItem;
    CampoValor consultasIniciais;
    CampoValor rol;
    CampoValor procedimentos;
    CampoValor dentroDoRol;
    std::map<int, CampoValor> eventosV;
    std::map<int, CampoValor> expostosX;
    // Beneficiaries of the section per calendar quarter (the natality divisor).
    CampoValor beneficiarios;
    // The operator's non-assistance expense per calendar quarter as the characterisation gives it (operator
    // report only).
    CampoValor naoAssistencial;

    // The current item.
    CelulasDeDespesa item;

    void limpaSecao();

    bool de2005() const { return trimestre >= QDate(2005, 1, 1); }
    bool de2007() const { return trimestre >= QDate(2007, 1, 1); }
    // A group-3 section of the options that split by group: no exposed persons to speak of.
    bool secaoRestrita() const {
        return grupoDaSecao == 3 &&
               (opcao == OpcaoDoRelatorio::PlanoEBeneficiario || opcao == OpcaoDoRelatorio::Beneficiario);
    }
    bool quadroEm(std::initializer_list<int> quadros) const {
        for (int q : quadros)
            if (q == quadro)
                return true;
        return false;
    }

    // A line's figure per calendar quarter: f(q) (q 1 to 4) where at least one of the cells it reads is
    // present, empty elsewhere.
    static std::array<Valor, 4> calcula(std::initializer_list<const CampoValor*> celulas,
                                        const std::function<double(int)>& f);
    // f(q) where the section has expense rows, empty elsewhere (the indicator lines).
    std::array<Valor, 4> calculaNosTrimestresComItens(const std::function<double(int)>& f) const;
    // The mean of the exposed persons over the window, 0 without any figure.
    double media(const CampoValor& c) const { return valorOuZero(c.mediaPonderada(bissexto)); }
};

// Σ of a cell: empty and null count 0.
inline double somaDe(const CampoValor& c) {
    return valorOuZero(c.soma());
}
// The figure of quarter q (1 to 4), 0 for empty and null.
inline double em(const CampoValor& c, int q) {
    return valorOuZero(c.trimestre(q));
}

} // namespace zep

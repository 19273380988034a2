#pragma once

#include "common/Progresso.h"
#include "relatorio/DocumentoDeRelatorio.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zep {

class Database;

// The management report ("Relatório Gerencial") of an operator's quarter and the three before it: the
// expense tables regrouped by measure, the health indicators and the totals, by plan type and beneficiary
// group, by plan type, by group or for the whole operator.
class RelatorioGerencial {
public:
    RelatorioGerencial() = delete;

    struct Parametros {
        QString operadora;
        // The report quarter's first day.
        QDate trimestre;
        OpcaoDoRelatorio opcao = OpcaoDoRelatorio::PlanoEBeneficiario;
        // Checked plan types (contract conditions) and beneficiary groups; used by the options that split
        // by them.
        QList<int> planos{1, 3, 2};
        QList<int> grupos{1, 2, 3};
    };

    // What the printout and the workbook show above the lines of every section.
    struct Cabecalho {
        QString registro;
        QString razaoSocial;
        // The expense table of the report quarter.
        int quadro = 0;
        std::optional<int> tipoOperadora;
        std::optional<double> despesaNaoAssistencial;
        std::optional<double> taxaMortalidadeMaterna;
        std::optional<double> coeficienteMortalidadeMaterna;
    };

    struct Resultado {
        DocumentoDeRelatorio documento;
        Cabecalho cabecalho;
    };

    // "Não há opção selecionada!": the option splits by plan type or group and none is checked.
    static QString semOpcao() { return QStringLiteral("Não há opção selecionada!"); }
    // Whether the option has the plan types and groups it splits by: at least one checked where it
    // reads them.
    static bool temSelecao(const Parametros& parametros);
    // Whether the screen offers the beneficiary groups: for the options that split by group, and for any
    // quarter before 2005 (whose rows carry their group).
    static bool mostraGrupos(OpcaoDoRelatorio opcao, const QDate& trimestre);

    // Computes the report on db (inside one read snapshot). Throws RuleError(semOpcao()) when the option
    // needs a checked plan type or group and has none. Reports progress over its sections and may be
    // cancelled between them (Cancelado).
    static Resultado calcula(Database& db, const Parametros& parametros, Progresso& progresso);
};

} // namespace zep

#pragma once

#include "data/AnnexRows.h"
#include "data/Database.h"
#include "data/Rows.h"
#include "validation/Finding.h"

#include <QStringList>
#include <optional>

namespace zep {

class FindingsGrid;
class Progresso;
class TdmAnexoIIA;
class TdmAnexoIII;
class TdmAnexoIV;
class TdmZEP;
struct WorkingContext;

// Checks an operator's quarter before it may be submitted: the registration section, the expense tables
// and, from 2005, the three annexes. A run reads the quarter itself, in one snapshot of the database, and
// leaves the data module's open rows and the working context alone; what the screens expect it to change
// in the context comes back as values (Efeitos) for the caller to apply.
class ValidationEngine {
public:
    // The context a run leaves for the screens: GrupoAtual on the last portfolio row walked, QuadroAtual
    // through the simplified-table switch, BeneficiariosZero when the total of beneficiaries of an
    // old-era quarter is not above 0.
    struct Efeitos {
        int GrupoAtual = 0;
        int QuadroAtual = 0;
        bool BeneficiariosZero = false;
        void aplicaEm(WorkingContext& contexto) const;
    };
    struct Validacao {
        Findings achados;
        Efeitos efeitos;
        bool temErro() const { return countOf(achados, Severity::Error) > 0; }
        // The findings as the lines of the list, in order.
        QStringList linhas() const;
    };

    // What a run is given: the operator's quarter, its long label, and the expense table in force and the
    // group of the context before the run (QuadroAtual, GrupoAtual).
    struct Pedido {
        QString operadora;
        QDate trimestre;
        QString rotulo;
        int quadro = 0;
        int grupo = 0;
    };

    ValidationEngine(TdmZEP& zep, TdmAnexoIIA& anexoIIA, TdmAnexoIII& anexoIII, TdmAnexoIV& anexoIV);

    // A whole run for the operator's quarter (see Pedido). It reports each portfolio line walked to
    // progresso, when given, and ends there (Cancelado) when asked to.
    Validacao valida(const OperatorRow& operadora, const QDate& trimestre, const QString& rotulo, int quadro,
                     int grupo, Progresso* progresso = nullptr);

    // The run as a job: on the caller's thread, with a connection of its own to the database file.
    static Validacao trabalho(const Database::Location& banco, const Pedido& pedido, Progresso& progresso);
    // The request for the current operator's TrimestreAtual, as the screens run it.
    static Pedido pedidoAtual(TdmZEP& zep, const QString& rotulo);

    // A run on this module's own connection for the current operator's TrimestreAtual, into the grid, with
    // the effects applied to the context. Screens run trabalho as a job instead.
    void ValidaAssistencia(FindingsGrid& grade, const QString& rotulo);
    // The findings of the last run, and the same as lines.
    const Findings& achados() const { return achados_; }
    QStringList linhas() const;

    void ComparaAnexoIIIComAnexoII(const QList<AnnexComparisonRow>& comparacao, bool& veredito);

    // The six perinatal values of an Anexo IV walk (items 13, 14, 24, 25, 26, 27), empty when not informed.
    struct ValoresPerinatais {
        std::optional<qint64> item13, item14, item24, item25, item26, item27;
    };
    static void GuardaValorPerinatal(int item, const std::optional<qint64>& eventos,
                                     ValoresPerinatais& valores);
    void ValidaPerinatal(const ValoresPerinatais& valores, bool& veredito);

    // A typed number without its thousands points; "0" when nothing is left.
    static QString RetiraPontos(const QString& texto);

private:
    void corre(const QString& rotulo);
    // Between units of work: reports the unit and ends the run when it was cancelled.
    void passo();
    void ValidaQuadros();
    void VerificaItensNaoCadastrados(int condicao, int grupo);
    void ValidaMortalidadeMaterna(const CarteiraRow& carteira);
    void ValidaAnexoIIA();
    void ValidaAnexoIII();
    void ValidaItemAnexoIII(const AnnexIIIItemRow& item, bool& veredito);
    void ValidaAnexoIV();
    void ValidaItemAnexoIV(const AnnexIVRow& item, bool& veredito);
    void trocaTabelaSimplificada(int grupo);
    qint64 totalDeBeneficiarios() const;

    // The item's description in the item table; none when the code is not there.
    std::optional<QString> descricao(int item) const;
    void acrescenta(Severity severidade, const QString& texto, const FindingLocation& onde = {});

    TdmZEP& zep_;
    TdmAnexoIIA& anexoIIA_;
    TdmAnexoIII& anexoIII_;
    TdmAnexoIV& anexoIV_;

    // The run in progress.
    OperatorRow operadora_;
    QDate trimestre_;
    std::optional<AcompanhamentoRow> acomp_;
    FindingSection secao_ = FindingSection::Cadastro;
    // Where the findings of the expense-table walk point, and the annex being checked.
    FindingLocation onde_;
    Efeitos efeitos_;
    Findings achados_;
    Progresso* progresso_ = nullptr;
    int unidades_ = 0;
    int feitas_ = 0;
    bool vereditoDaLinha_ = true;
    int quadroSalvo_ = 0;
};

} // namespace zep

#pragma once

#include "common/Messenger.h"
#include "common/TextosComuns.h"
#include "data/Rows.h"
#include "data/TdmZEP.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zep {

struct Modulos;

// The characterisation of an operator's quarter: operator type, beneficiary total, plan types (contract
// conditions) and, before 2005, the beneficiary groups of each plan type, plus the quarter's values
// (non-assistance expenses, maternal mortality rate and coefficient). This is the period screen's model: it
// loads a quarter into a plain screen state, says which controls are editable and which layout applies,
// checks the plan types, saves (deleting and creating the expense and annex rows the change implies) and
// adds quarters. Messages and questions go through the Messenger, always outside a write transaction; a
// save that did not happen says so in its result, so that the screen keeps the quarter and the typed values.
class CaracterizacaoPeriodo {
public:
    // Number of contract conditions and of beneficiary groups (codes 1 to 3 each).
    static constexpr int Condicoes = 3;
    static constexpr int Grupos = 3;

    // The screen's controls, as values. Conditions and groups are indexed from 0 (condition 1 is
    // planos[0]; group 2 of condition 3 is grupos[2][1]). The texts are what the fields show or the user
    // typed, in the fixed locale ("1.234,56"); an empty text is an empty field.
    struct Tela {
        // CD_TIPO_OPER: 0 "Sim" (exclusively dental), 1 "Não"; none when no item is selected.
        std::optional<int> tipo;
        QString totalBeneficiarios;
        QString despesaNaoAssistencial;
        QString taxaMortalidade;
        QString coefMortalidade;
        std::array<bool, Condicoes> planos{};
        std::array<std::array<bool, Grupos>, Condicoes> grupos{};
        bool operator==(const Tela&) const = default;
    };

    // A control the screen puts the focus on after a refusal.
    enum class Campo {
        Nenhum,
        Periodo,
        Tipo,
        TotalBeneficiarios,
        Plano, // condicao
        Grupo, // condicao, grupo
        DespesaNaoAssistencial,
        TaxaMortalidade,
        CoefMortalidade,
    };
    struct Foco {
        Campo campo = Campo::Nenhum;
        int condicao = 0; // 1 to 3, for Plano and Grupo
        int grupo = 0;    // 1 to 3, for Grupo
        bool operator==(const Foco&) const = default;
    };

    enum class Resultado {
        Gravado,     // written and committed
        Recusado,    // refused by a check (plan types, groups, a value): its message was shown
        Declinado,   // the user answered No to a loss question: nothing written
        NadaAGravar, // no quarter is current
        Falhou,      // a database failure: everything rolled back, the error shown after the rollback
    };
    struct Gravacao {
        Resultado resultado = Resultado::NadaAGravar;
        // Where the focus goes after a refusal.
        Foco foco;
    };

    enum class ResultadoInclusao {
        Incluido,     // the quarter was created and is now the one shown
        JaCadastrado, // "Período já cadastrado!" was shown; the existing quarter is now the one shown
        NaoEncerrado, // "Período não pode ser maior que o atual" was shown; nothing changed
        NaoGravado,   // the save of the quarter on screen did not happen; nothing changed
        Falhou,       // a database failure, told after the rollback; the screen shows the quarter open now
    };
    struct Inclusao {
        ResultadoInclusao resultado = ResultadoInclusao::NaoGravado;
        // The save of the quarter on screen that ran first.
        Gravacao gravacao;
    };

    // The texts of the messages and questions.
    static inline const QString MsgSemPlano =
        QStringLiteral("Pelo menos um Tipo de Plano deve ser selecionado!");
    static inline const QString MsgSemGrupo =
        QStringLiteral("Pelo menos um Tipo de Beneficiário deve ser selecionado!");
    static inline const QString MsgSemTipo =
        QStringLiteral("Informe se a operadora é exclusivamente odontológica antes de selecionar os grupos "
                       "de beneficiários.");
    static inline const QString PerguntaTipoOuFaixa =
        QStringLiteral("A alteração no tipo da operadora ou\r\na alteração na quantidade de beneficiários "
                       "implicará\r\nna PERDA DE TODOS OS DADOS anteriormente digitados\r\nConfirma a "
                       "alteração ?");
    static inline const QString PerguntaRemocao =
        QStringLiteral("A alteração no Tipo de Plano de Produtos implicará \r\nna PERDA DE TODOS OS DADOS "
                       "anteriormente digitados da condição desmarcada.\r\nConfirma a alteração ?");
    static inline const QString PerguntaDesfazer = QStringLiteral(
        "Esta operação irá desconsiderar as informações digitadas na tela.\rConfirma desfazer.");

    // Widths of the fields, in the characters the user types (Digitacao: digits and the comma).
    static constexpr int TamanhoTotalBeneficiarios = 8;
    static constexpr int TamanhoMortalidade = 8;
    static constexpr int TamanhoDespesa = 15;
    // What each field takes while the user types: the total digits (and thousands points), the rates and
    // the expenses also a comma and two decimals; never a sign or a letter. A field that held a value
    // longer than its width (stored so by another program) may be shortened, not lengthened.
    static bool totalAceitavel(const QString& anterior, const QString& texto);
    static bool mortalidadeAceitavel(const QString& anterior, const QString& texto);
    static bool despesaAceitavel(const QString& anterior, const QString& texto);

    // Works on the current operator of modulos.dm and its TrimestreAtual.
    CaracterizacaoPeriodo(Modulos& modulos, Messenger& messenger);

    // Loads the current quarter (MostraDados): reloads the operator, lists its quarters, opens the quarter
    // and returns the screen state as stored; editability, layout and the maternal fields follow it.
    Tela carrega();
    // The screen state of the last load (or of the last save, which reloads it).
    const Tela& inicial() const { return inicial_; }
    // Reloads the quarter shown, discarding what was typed (DesfazAlteracoes).
    Tela desfaz();

    // The quarter shown; invalid when there is none.
    QDate trimestre() const;
    bool temTrimestre() const { return trimestre().isValid(); }
    // Operator type, plan types, groups and total may be changed: the quarter is the operator's latest one
    // started before today, or editing was released. The three value fields are always editable.
    bool editavel() const { return editavel_; }
    // "Alterar dados do período": editing released for the quarter shown, whatever its age.
    void liberaEdicao();
    // The quarter starts before 2005: groups per plan type, operator type and total shown (full layout).
    bool regimeAntigo() const;
    // The maternal mortality fields are shown: an old-regime October quarter of edition 4, 5, 7 or 8.
    bool mostraMortalidadeMaterna() const;

    // The quarter list (CarregaPeriodos): every registered quarter of both regimes started on or before
    // today, newest first, with their labels; and the position of the quarter shown.
    const QList<QDate>& periodos() const { return lista_.trimestres; }
    QStringList rotulosDosPeriodos() const { return lista_.rotulos(); }
    int periodoSelecionado() const { return lista_.selecionado; }
    // SelecionaPeriodo: makes the quarter at that position current; editable exactly when it is the
    // latest one. The screen saves before and loads (carrega) after, as the list change does.
    void selecionaPeriodo(int indice);

    // A click on a plan-type box, already applied to tela.planos: unticking it unticks its groups.
    static void clicaPlano(Tela& tela, int condicao);
    // The groups of a plan type are enabled exactly when the plan type is ticked.
    static bool gruposHabilitados(const Tela& tela, int condicao) { return tela.planos.at(condicao - 1); }
    // A click that ticks a group box. Before 2005 a group cannot be ticked while the operator type is unset
    // (its expense rows would come from another quarter's table): the message is shown, the box is
    // unticked again in tela, and the focus goes to the operator type. An untick always passes.
    Foco clicaGrupo(Tela& tela, int condicao, int grupo);

    // The plan-type check, run before every save, before adding a quarter and when the quarter list opens:
    // the typed total is not 0 and no plan type is ticked; an old-regime plan type without a group; an
    // old-regime group ticked while the operator type is unset. Shows the message and returns the control
    // to focus; Campo::Nenhum when the check passes.
    Foco confere(const Tela& tela);

    // Saves the screen (GravaDados). Nothing when no quarter is current, and nothing (no check, no
    // question) when the screen is as loaded. In a read-only quarter only the three value fields are
    // written; a field left as loaded keeps its stored value. The loss questions are asked before the write
    // transaction begins; No leaves everything as it was (and keeps the just-added flag). A failure rolls the
    // whole save back and then shows the error. After a save that reached its end the just-added flag is
    // cleared.
    Gravacao grava(const Tela& tela);

    // What a save will change, decided from the screen to save, the screen as loaded and what is stored
    // now, before anything is asked or written.
    struct PlanoDeGravacao {
        Tela tela;             // the screen as it is saved (see telaAGravar)
        bool antigo = false;   // an old-regime quarter (before 2005)
        bool editavel = false; // the characterisation is written (not a read-only quarter)
        bool recria = false; // the quarter is deleted and created again: the type or its size bracket changed
        bool remocao = false;    // the rows of unticked plan types (before 2005, groups) are deleted
        QStringList removidos;   // the groups unticked on screen ("C-G"), whose beneficiaries are cleared
        QString pergunta;        // the loss question asked before anything is written; empty for none
        bool criaAnexos = false; // the annex rows the quarter lacks are created (from 2005)
        qint64 total = 0;        // the beneficiary total written
        // The value fields as written: a field left as loaded keeps what is stored.
        std::optional<double> despesa;
        std::optional<double> taxa;
        std::optional<double> coef;
    };
    // The screen a save writes: a read-only quarter keeps its loaded characterisation (only the value
    // fields are taken); a group counts only under its ticked plan type, and only before 2005.
    static Tela telaAGravar(const Tela& digitada, const Tela& inicial, bool editavel, bool antigo);
    // The plan of a save of `tela` (from telaAGravar, its fields readable) over the stored quarter row and
    // portfolio rows.
    static PlanoDeGravacao planeja(const Tela& tela, const Tela& inicial, const AcompanhamentoRow& armazenado,
                                   const QList<CarteiraRow>& carteira, bool editavel, bool acabouDeIncluir);

    // Adds a quarter (IncluiPeriodo, after the year-and-quarter dialog): refused while the quarter has not
    // ended; otherwise saves the quarter on screen (tela) and, when that save happened, registers the
    // chosen quarter, which becomes the one shown (load it with inicial() afterwards). The just-added flag
    // is set only when the quarter was really created.
    Inclusao incluiPeriodo(int ano, int numero, const Tela& tela);
    bool acabouDeIncluir() const { return acabouDeIncluir_; }

    // The display of the stored values: total ",0", maternal values "#,##0.00", non-assistance expenses
    // "###,###,###,##0.00".
    static QString formataTotal(qint64 total);
    static QString formataMortalidade(double valor);
    static QString formataDespesa(double valor);

private:
    // The stored state of the quarter shown as screen values.
    Tela leTela() const;
    void aplicaEditavel(bool editavel) { editavel_ = editavel && temTrimestre(); }
    // The write of a save's plan; runs inside its transaction.
    void executa(const PlanoDeGravacao& plano, const AcompanhamentoRow& armazenado,
                 QList<CarteiraRow> carteira);
    QString operadora() const;

    Modulos& modulos_;
    TdmZEP& dm_;
    Messenger& messenger_;
    TdmZEP::ListaDeTrimestres lista_;
    Tela inicial_;
    bool editavel_ = false;
    bool acabouDeIncluir_ = false;
};

} // namespace zep

#pragma once

#include "data/AcompanhamentoStore.h"
#include "data/AnexoIIIStore.h"
#include "data/CarteiraStore.h"
#include "data/CatalogoStore.h"
#include "data/Database.h"
#include "data/ItemDespesaStore.h"
#include "data/OperadoraStore.h"
#include "data/Rows.h"
#include "data/SistemaStore.h"
#include "data/WorkingContext.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace zep {

class Messenger;
class Settings;

// The central data module: owns the one database connection, the reference tables, the operator list with
// its current row, and the working context every screen shares. Its operations keep the open rows, the
// context and the signals; the statements of each table are in that table's store.
class TdmZEP : public QObject {
    Q_OBJECT
public:
    // The database version this program works with.
    static inline const QString VersaoDoBanco = QStringLiteral("3.2.0");

    explicit TdmZEP(int busyTimeoutMs = Database::DefaultBusyTimeoutMs, QObject* parent = nullptr);

    Database& db() { return db_; }

    // The program's own files, which no output the user names may replace (AtomicFile refuses them).

    QStringList arquivosProtegidos() const;
    // Where the files kept beside the database live (the submissions' log): the database file's folder,
    // or the program's folder for a server database.
    QString pastaDosRegistros() const;
    WorkingContext& contexto() { return contexto_; }
    const ReferenceTables& referencias() const { return referencias_; }

    // "Today" for every date rule; tests fix it.
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }
    QDate today() const { return today_(); }

    // Reads ZEP.INI (writing the keys it finds missing), connects to the database it names, checks the
    // database version, opens the reference tables and the operator list positioned on the remembered
    // operator. A failure is shown through the messenger, translated by TraduzErroBanco, and leaves the
    // module disconnected. Returns the state.
    bool ConectaBanco(Settings& settings, Messenger& messenger);
    // The same connection steps for a database file given directly, positioned on lembrada when not empty.
    bool conecta(const QString& arquivo, const QString& lembrada, Messenger& messenger);
    bool conectado() const { return db_.isOpen(); }
    // The same steps for a job on its own thread, which needs a connection of its own (a connection
    // belongs to the thread that opened it): the database file, positioned on operadora. A failure throws
    // (nothing is shown: a job has no messenger).
    void conectaTrabalho(const Database::Location& banco, const QString& operadora);

    // The operator list (tblOper), ordered by company name, and its current row.
    const QList<OperatorRow>& operadoras() const { return operadoras_; }
    bool temOperadoraAtual() const { return atual_ >= 0 && atual_ < operadoras_.size(); }
    // The current operator; an empty row when there is none.
    OperatorRow operadoraAtual() const;
    // Moves to the operator with this registration (exact match); false and no move when there is none.
    bool posicionaOperadora(const QString& registro);
    void setIndiceOperadora(int index);
    int indiceOperadora() const { return atual_; }

    // The latest quarter of the operator that started before today becomes TrimestreAtual (invalid when
    // there is none); the menus then follow that quarter's era.
    QDate UltimoTrimestre(const QString& operadora);

    // True when the total equals the beneficiaries of the current operator's portfolio rows of the quarter
    // the label names, leaving out the group "Expostos Não Beneficiários" (an empty sum counts as 0).
    bool ConfereTotalBeneficiarios(qint64 total, const QString& rotulo);
    bool ConfereTotalBeneficiarios(const QString& operadora, const QDate& trimestre, qint64 total);

    // The catalogue of a table with descriptions, in item order.
    QList<CatalogueRow> AbreCatalogoDoQuadro(int quadro);

    // --- The quarter being worked on -------------------------------------------------------------------

    // Opens the characterisation row and the portfolio rows (conditions by description descending, then
    // groups) of the operator's quarter, then selects the expense table in force. An empty operator only
    // closes them.
    void AbreTrimestre(const QString& operadora, const QDate& trimestre);
    // QuadroAtual := the expense table of the quarter, from the open characterisation row's operator type
    // and beneficiary total (unchanged when the type is not set in the old era). An empty operator gives 0.
    void SelecionaQuadro(const QString& operadora, const QDate& trimestre);
    // The rows AbreTrimestre opened: the characterisation row (none when the quarter is not registered)
    // and the portfolio rows.
    const std::optional<AcompanhamentoRow>& acomp() const { return acomp_; }
    const QList<CarteiraRow>& carteira() const { return carteira_; }
    // The expense rows AbreItensDoQuadro opened.
    const QList<ItemDespesaRow>& itensDoQuadro() const { return itens_; }

    // --- Reads that leave the open rows and the context alone (validation, file writing, models) -------

    std::optional<AcompanhamentoRow> LeAcomp(const QString& operadora, const QDate& trimestre);
    // The portfolio rows in the order AbreTrimestre opens them.
    QList<CarteiraRow> LeCarteira(const QString& operadora, const QDate& trimestre);
    // The expense rows of a portfolio line with the flags of the table (see AbreItensDoQuadro).
    QList<ItemDespesaRow> LeItensDoQuadro(const QString& operadora, int quadro, int grupo, int condicao,
                                          const QDate& trimestre);
    // The expense table in force for a quarter whose characterisation row is `acomp`; `anterior` stays
    // when the rule leaves it (no operator type in the old era).
    static int QuadroEmVigor(const std::optional<AcompanhamentoRow>& acomp, const QDate& trimestre,
                             int anterior);
    // Rows of a table's catalogue, and expense rows stored for a portfolio line.
    int ContaItensDoCatalogo(int quadro);
    int ContaItensDaCarteira(const QString& operadora, const QDate& trimestre, int condicao, int grupo);

    // A new characterisation row: beneficiary total and maternal mortality figures start at 0.
    static AcompanhamentoRow novoAcomp(const QString& operadora, const QDate& trimestre);
    // Writes a characterisation row (insert or update); the total and the two maternal mortality figures
    // posted empty are stored as 0.
    void gravaAcomp(AcompanhamentoRow row);
    // Writes the active flag, beneficiaries and maternal mortality figures of a portfolio row.
    void gravaCarteira(const CarteiraRow& row);
    // Writes some figures of an expense row (column name -> value; an empty value as NULL): only the cells
    // a save changed. False when the row does not exist. It does not signal: a table is written row by row
    // inside its caller's transaction.
    bool gravaColunasItemDespesa(const QString& operadora, const QDate& trimestre, int condicao, int grupo,
                                 int item, const QMap<QString, QVariant>& colunas);
    // Writes some figures of a portfolio row (NR_BENE, VL_TAXA_MORTE_MATERN, VL_COEF_MORTE_MATERN), the
    // others left as stored. False when the row does not exist. It does not signal, as above.
    bool gravaColunasCarteira(const QString& operadora, const QDate& trimestre, int condicao, int grupo,
                              const QMap<QString, QVariant>& colunas);

    // Registers a quarter: its characterisation row (with the operator type when type >= 0) and one
    // inactive portfolio row per contract condition (annex era, group 0) or per condition and group.
    void CriaTrimestre(const QString& operadora, int tipo, const QDate& trimestre);
    // The registered quarters of an operator offered in a period list, newest first, with the one to
    // select and the era of the menus.
    struct ListaDeTrimestres {
        QList<QDate> trimestres;
        int selecionado = -1;
        bool menusAntigos = false;
        QStringList rotulos() const;
    };
    // What registering a quarter did: whether it created the quarter, and the new list.
    struct InclusaoDeTrimestre {
        bool incluido = false;
        ListaDeTrimestres lista;
    };
    // Registers a quarter for the current operator unless it exists ("Período já cadastrado!"), then
    // opens it, lists the quarters again and makes it TrimestreAtual.
    InclusaoDeTrimestre IncluiTrimestre(const QDate& trimestre, Messenger& messenger);
    // Deletes a quarter's expense rows, portfolio rows and characterisation row; the annexes stay.
    void ExcluiTrimestre(const QString& operadora, const QDate& trimestre);
    // Deletes the expense rows of a portfolio line; group 0 means every group of the condition.
    void ExcluiItensDaCarteira(const QString& operadora, int condicao, int grupo, const QDate& trimestre);
    // Creates the empty expense rows of a portfolio line from the catalogue of the table in force (the
    // total-only table 6 for group 3 of a small operator). Only the missing rows are created: rows left by
    // an earlier save keep their figures, and a second call adds nothing.
    void CriaItensDoQuadro(const QString& operadora, int condicao, int grupo, const QDate& trimestre);
    // Opens the expense rows of a portfolio line with the flags of the table: 11 or 15 in the annex era,
    // the given table before it. An empty operator sets QuadroAtual to 0 and opens nothing.
    const QList<ItemDespesaRow>& AbreItensDoQuadro(const QString& operadora, int quadro, int grupo,
                                                   int condicao, const QDate& trimestre);

    // era: an invalid date lists every quarter; a date from 2005 only the annex era, before it only the
    // old era. Quarters after today end the list; while EmTelaDeEnvio, quarters before 2002 are skipped.
    ListaDeTrimestres PreencheTrimestres(const QString& operadora, const QDate& era);
    // The quarter at that position of the last list becomes TrimestreAtual and is opened with its expense
    // rows; true when it is the latest quarter that started before today.
    bool SelecionaTrimestreDoCombo(int indice);

    // --- Operators -------------------------------------------------------------------------------------

    // Reloads the operator list and stays on the current operator (case-insensitive match).
    void RelocalizaOperadora();
    bool ExisteOperadora(const QString& registro);
    // True when another operator (a different registration) holds this CNPJ.
    bool ExisteCNPJ(const QString& cnpj, const QString& registro);
    // Inserts (novo) or updates an operator's name and CNPJ in one transaction, then makes it current and
    // opens its quarter: no quarter after an insert, the quarter already open after an edit. A CNPJ that
    // another operator holds when the row is written (another workstation may have saved it since the
    // screen's check) is refused with RuleError(CNPJJaCadastrado) and nothing is stored.
    void GravaOperadora(const OperatorRow& operadora, bool novo);
    static inline const QString CNPJJaCadastrado =
        QStringLiteral("Já foi cadastrada operadora com este CNPJ!");

    // Reloads the working context before a screen opens: the table in force, the quarter's rows and the
    // expense rows of the chosen condition and group, for the current operator and TrimestreAtual.
    void RecarregaContexto();
    // Why a plan entry of the main menu opens nothing: its portfolio row (condition and GrupoAtual) is not
    // active. Empty when it is active. Reads the portfolio as the last RecarregaContexto left it.
    QString planoDesabilitado(int condicao, int grupo);
    // The refusal itself, counted afresh for the current operator and TrimestreAtual: the group's wording
    // when the quarter has active plans and the group is not 0, else the plan type's.
    QString motivoPlanoDesabilitado(int grupo);

    // --- Checks used by the screens --------------------------------------------------------------------

    // Number of active portfolio rows of the operator's quarter.
    int VerificaPlanosOperadora(const QString& operadora, const QDate& trimestre);
    // Whether the open portfolio row of the condition and GrupoAtual is active (false when none).
    bool CarteiraAtiva(int condicao) const;
    // A plan's beneficiaries may not exceed the operator's total ("Número de Beneficiários maior que o total
    // da operadora.").
    bool ConfereBeneficiarios(qint64 numero, qint64 total, Messenger& messenger);
    // The Anexo III rows of the quarter whose item also has an expense row.
    QList<AnexoIIIRow> AbreAnexoIIIComItens(const QString& operadora, const QDate& trimestre);
    // Events per item summed over every portfolio line, for the items also present in Anexo III.
    QList<ItemEventsRow> TotaisAnexoII(const QString& operadora, const QDate& trimestre);
    // Sets the events of the Anexo III rows of these items to their TotaisAnexoII sum, or clears them when
    // the quarter has no events of the item left (its expense rows were deleted), in one transaction.
    void AtualizaEventosAnexoIII(const QString& operadora, const QDate& trimestre, const QList<int>& itens);
    // The catalogue items of a table (in item order) that have no expense row in the portfolio line.
    QList<int> ItensNaoCadastrados(const QString& operadora, int quadro, int condicao, int grupo,
                                   const QDate& trimestre);
    // The highest item order of a table; 0 when it has no rows.
    int MaiorOrdemDoQuadro(int quadro);

signals:
    // The main window shows the menu set of the old era (quarters before 2005) or of the annex era.
    void menusDoTrimestre(bool antigo);
    // The operator list or its current row changed.
    void operadoraMudou();
    // The open quarter or its open rows changed, or rows of a quarter were written: a model showing them
    // reads them again.
    void trimestreMudou();

public:
    // For the annex modules, which write through this module's connection.
    void notificaMudancaDoTrimestre() { emit trimestreMudou(); }

private:
    void abreReferencias();
    void abreOperadoras();
    void fechaTrimestre();

    std::optional<AcompanhamentoRow> acomp_;
    bool acompAberto_ = false;
    QList<CarteiraRow> carteira_;
    QList<ItemDespesaRow> itens_;
    QList<QDate> ultimaLista_;
    QDate ultimoCalculado_;

    Database db_;
    SistemaStore sistemaStore_{db_};
    CatalogoStore catalogoStore_{db_};
    OperadoraStore operadoraStore_{db_};
    AcompanhamentoStore acompanhamentoStore_{db_};
    CarteiraStore carteiraStore_{db_};
    ItemDespesaStore itemDespesaStore_{db_};
    AnexoIIIStore anexoIIIStore_{db_};
    WorkingContext contexto_;
    ReferenceTables referencias_;
    QList<OperatorRow> operadoras_;
    int atual_ = -1;
    std::function<QDate()> today_ = [] { return QDate::currentDate(); };
};

} // namespace zep

#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zep {

// Row values of the tables the data modules read. Fields carry the column names. A column the user may
// leave empty is an optional, empty when not filled in: counts std::optional<qint64>, amounts and rates
// std::optional<double>, codes std::optional<int>.

struct OperatorRow {
    QString NR_REGS_OPER;
    QString NM_RAZAO_SOCIAL;
    QString CD_CNPJ_OPER;
    QString TX_EMAIL;
};

// A row of one of the small code tables (operator types, contract conditions, groups, tables).
struct CodeRow {
    int codigo = 0;
    QString descricao;
};

// The six value flags of an expense item, in catalogue order.
struct ItemFlags {
    bool ID_EXPO = false;
    bool ID_EVEN = false;
    bool ID_TOTL_DESP = false;
    bool ID_RECP = false;
    bool ID_RECP_BENE = false;
    bool ID_RECP_SGRO = false;
};

// A row of TA_TIPO_ITEM_DESP_ASSISTENCIAL.
struct ItemTypeRow {
    int CD_ITEM_DESP_ASST = 0;
    QString DE_ITEM_DESP_ASST;
    ItemFlags flags;
    std::optional<int> CD_ITEM_DESP_SUPERIOR;
};

// The reference tables opened on connection.
struct ReferenceTables {
    QList<CodeRow> tiposOperadora; // TA_TIPO_OPERADORA
    QList<CodeRow> condicoes;      // TA_CONDICAO_CONTRATACAO, in table order
    QList<CodeRow> quadros;        // TA_QUADRO
    QList<ItemTypeRow> itens;      // TA_TIPO_ITEM_DESP_ASSISTENCIAL
    QList<CodeRow> tiposExposto;   // TA_TIPO_EXPOSTO, including code 0
};

} // namespace zep

namespace zep {

// A catalogue row of one table (RL_QUADRO_TIPO_ITEM_DESP_ASST) with the item's description.
struct CatalogueRow {
    int NR_ORDE_ITEM = 0;
    int CD_ITEM_DESP_ASST = 0;
    ItemFlags flags;
    std::optional<int> CD_ITEM_DESP_SUPERIOR;
    QString CD_REF_ITEM_DESP_ASST;
    int NR_NIVEL = 0;
    bool ID_GERA_EVENTO = false;
    QString DE_ITEM_DESP_ASST;
};

} // namespace zep

namespace zep {

// The characterisation row of an operator in a quarter (TB_ACOMPANHAMENTO).
struct AcompanhamentoRow {
    QString NR_REGS_OPER;
    QDate DT_INIC_VIGN;
    std::optional<int> CD_TIPO_OPER;
    std::optional<qint64> NR_TOT_BENE;
    std::optional<double> VL_DESP_NAO_ASST;
    std::optional<double> VL_TAXA_MORTE_MATERN;
    std::optional<double> VL_COEF_MORTE_MATERN;
};

// A portfolio row (RL_CARTEIRA_ASSISTENCIAL) with its condition's description.
struct CarteiraRow {
    QDate DT_INIC_VIGN;
    QString NR_REGS_OPER;
    int CD_COND_CTRT = 0;
    bool ID_COND_ATIV = false;
    int CD_TIPO_EXPOSTO = 0;
    std::optional<double> VL_TAXA_MORTE_MATERN;
    std::optional<double> VL_COEF_MORTE_MATERN;
    std::optional<qint64> NR_BENE;
    QString DE_COND_CTRT;
};

// An expense row (RL_ITEM_DESP_ASSISTENCIAL) with the flags and parent of its item in the table read.
struct ItemDespesaRow {
    QDate DT_INIC_VIGN;
    QString NR_REGS_OPER;
    int CD_COND_CTRT = 0;
    int CD_ITEM_DESP_ASST = 0;
    int NR_ORDE_ITEM = 0;
    std::optional<qint64> NR_EXPO;
    std::optional<qint64> NR_EVEN;
    std::optional<double> VL_TOTL_DESP_ASST;
    std::optional<double> VL_RECP_DESP_ASST;
    std::optional<double> VL_RECP_DESP_BENE;
    std::optional<double> VL_RECP_SGRO_EXPO;
    int CD_TIPO_EXPOSTO = 0;
    std::optional<double> VL_RECP_COPT_EXPO;
    ItemFlags flags;
    std::optional<int> CD_ITEM_DESP_SUPERIOR;
};

// An Anexo III row (TB_ZEP_ANEXO_III).
struct AnexoIIIRow {
    QString NR_REGS_OPER;
    QDate DT_INIC_VIGN;
    int CD_ITEM_DESP_ASST = 0;
    std::optional<qint64> NR_EVEN;
    int NR_ORDE_ITEM = 0;
};

// Events of one item summed over the expense rows of a quarter (none when every row is empty).
struct ItemEventsRow {
    int CD_ITEM_DESP_ASST = 0;
    std::optional<qint64> NR_EVEN;
};

} // namespace zep

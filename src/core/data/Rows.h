#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace zep {

// Row values of the tables the data modules read. Fields carry the column names; a QVariant field may be
// null (not filled in).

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
    QVariant CD_ITEM_DESP_SUPERIOR;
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
    QVariant CD_ITEM_DESP_SUPERIOR;
    QString CD_REF_ITEM_DESP_ASST;
    int NR_NIVEL = 0;
    bool ID_GERA_EVENTO = false;
    QString DE_ITEM_DESP_ASST;
};

} // namespace zep

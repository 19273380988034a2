#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace zep {

// Rows the annex data modules return. Fields carry the column names; an optional is empty when the column
// is not filled in, or when a sum ran over nothing but empty values. Counts and their sums are qint64.

// An Anexo II-A row (TB_ZEP_ANEXO_II_A) with its group's description.
struct AnnexIIARow {
    QString NR_REGS_OPER;
    QDate DT_INIC_VIGN;
    std::optional<int> CD_COND_CTRT;
    int CD_TIPO_EXPOSTO = 0;
    QString DE_TIPO_EXPOSTO;
    std::optional<qint64> NR_BENE;
    std::optional<qint64> NR_EVEN;
    std::optional<double> VL_TOTL_DESP_ASST;
    std::optional<double> VL_RECP_COPT_EXPO;
    std::optional<double> VL_RECP_SGRO_EXPO;
};

// An Anexo III row of a child item, with the item's description, its parent and the flags of the item in
// the Anexo III edition of the quarter read.
struct AnnexIIIItemRow {
    QString NR_REGS_OPER;
    QDate DT_INIC_VIGN;
    int CD_ITEM_DESP_ASST = 0;
    std::optional<qint64> NR_EVEN;
    int NR_ORDE_ITEM = 0;
    QString DE_ITEM_DESP_ASST;
    int CD_ITEM_DESP_SUPERIOR = 0;
    QString DE_ITEM_DESP_ASST_SUPERIOR;
    bool ID_EXPO = false;
    bool ID_EVEN = false;
};

// An Anexo IV row with the item's description and its flags in the Anexo IV edition of the quarter read.
struct AnnexIVRow {
    QString NR_REGS_OPER;
    QDate DT_INIC_VIGN;
    int CD_ITEM_DESP_ASST = 0;
    std::optional<qint64> NR_EXPO;
    std::optional<qint64> NR_EVEN;
    int NR_ORDE_ITEM = 0;
    QString DE_ITEM_DESP_ASST;
    bool ID_EXPO = false;
    bool ID_EVEN = false;
};

// Anexo III against the expense tables, per parent item: events declared in Anexo III (DEPENDENTE) and
// in the expense tables (SUPERIOR).
struct AnnexComparisonRow {
    int CD_ITEM_DESP_SUPERIOR = 0;
    std::optional<qint64> DEPENDENTE;
    std::optional<qint64> SUPERIOR;
};

// Events summed under a parent item in one quarter.
struct SuperiorEventsRow {
    QDate DT_INIC_VIGN;
    int CD_ITEM_DESP_SUPERIOR = 0;
    std::optional<qint64> NR_EVEN;
};

// Events summed over one quarter.
struct QuarterEventsRow {
    QDate DT_INIC_VIGN;
    std::optional<qint64> NR_EVEN;
};

// Exposed beneficiaries of one item summed over one quarter.
struct ItemExposedRow {
    int CD_ITEM_DESP_ASST = 0;
    QDate DT_INIC_VIGN;
    std::optional<qint64> NR_EXPO;
};

// Beneficiaries summed over one quarter.
struct QuarterBeneficiariesRow {
    QDate DT_INIC_VIGN;
    std::optional<qint64> NR_BENE;
};

// Exposed beneficiaries and events summed over one quarter.
struct QuarterExposedEventsRow {
    QDate DT_INIC_VIGN;
    std::optional<qint64> NR_EXPO;
    std::optional<qint64> NR_EVEN;
};

// The quarters an annex operation reads: the quarter alone, or with the period flag the four quarters
// ending with it. The Anexo III, IV and II operations reach back in 2005 and 2007 only to the year's first
// quarter, because a new annex edition began in those years and one period must not mix two editions;
// Anexo II-A has one layout in both editions and always reads four quarters.
struct AnnexPeriod {
    QDate first;
    QDate last;

    static AnnexPeriod withinEdition(const QDate& quarter, bool periodo) {
        if (periodo && (quarter.year() == 2005 || quarter.year() == 2007))
            return {QDate(quarter.year(), 1, 1), quarter};
        return fourQuarters(quarter, periodo);
    }
    static AnnexPeriod fourQuarters(const QDate& quarter, bool periodo) {
        return {periodo ? quarter.addMonths(-9) : quarter, quarter};
    }
};

} // namespace zep

#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zep {
class Database;
} // namespace zep

namespace zep::test {

// Writes the rows of a test quarter straight into a database: an operator, a quarter's characterisation
// row, its portfolio, expense rows and annex rows, in a few chained calls. It writes what it is told,
// including states the program would refuse (negative figures, missing rows, codes outside the catalogue),
// so that a test can show how the rules meet them. Every quarter row belongs to the current operator and
// quarter: the ones given to the constructor, or the last ones operadora()/trimestre() registered or
// daOperadora()/noTrimestre() chose.
//
// Each row writer sets one whole row: it updates the row with that key when there is one (every column it
// writes, an empty one to NULL) and inserts it otherwise. An item's order (NR_ORDE_ITEM) is the one the
// catalogue gives it in the table or annex edition involved unless the row names its own; an item the
// edition lacks gets none. Empty values are QVariant(); they are stored as NULL.
class QuarterBuilder {
public:
    // An expense row of one item: its values in the order of the expense table's columns, NR_EXPO,
    // NR_EVEN, VL_TOTL_DESP_ASST, VL_RECP_DESP_BENE, VL_RECP_COPT_EXPO, VL_RECP_SGRO_EXPO and
    // VL_RECP_DESP_ASST; the ones left out are empty.
    struct Item {
        int item;
        QVariantList valores;
        QVariant ordem = {};
    };

    explicit QuarterBuilder(Database& db, const QString& operadora = {}, const QDate& trimestre = {});

    // Registers an operator (TB_OPERADORA) and makes it the current one.
    QuarterBuilder& operadora(const QString& registro, const QVariant& nome = {}, const QVariant& cnpj = {});
    // Makes an operator already registered the current one, writing nothing.
    QuarterBuilder& daOperadora(const QString& registro);

    // Registers a quarter of the current operator with its characterisation row (TB_ACOMPANHAMENTO) and
    // makes it the current one. The maternal mortality figures start at 0, as the program stores them.
    QuarterBuilder& trimestre(const QDate& trimestre, const QVariant& tipo, const QVariant& beneficiarios,
                              const QVariant& despesaNaoAssistencial = {},
                              const QVariant& taxaMortalidade = 0,
                              const QVariant& coeficienteMortalidade = 0);
    // Makes a quarter the current one, writing nothing.
    QuarterBuilder& noTrimestre(const QDate& trimestre);

    // One portfolio row (RL_CARTEIRA_ASSISTENCIAL).
    QuarterBuilder& carteira(int condicao, int grupo, bool ativa, const QVariant& beneficiarios = {},
                             const QVariant& taxaMortalidade = {},
                             const QVariant& coeficienteMortalidade = {});
    // Every portfolio row of the quarter's era, all active or all inactive, without figures: one per
    // contract condition with group 0 from 2005, one per condition and group 1 to 3 before. Inactive, they
    // are what registering the quarter leaves.
    QuarterBuilder& carteiraCompleta(bool ativa);

    // Expense rows (RL_ITEM_DESP_ASSISTENCIAL) of a portfolio line, ordered as in table quadro.
    QuarterBuilder& itens(int condicao, int grupo, int quadro, const QList<Item>& itens);
    // Every item of table quadro for a portfolio line, each column the table flags keyed (exposed 10,
    // events 5, expense 100, recovery 1, co-participation 2, insurance 3) and the others empty: a line no
    // rule of the expense tables objects to.
    QuarterBuilder& quadroPreenchido(int condicao, int grupo, int quadro);

    // The Anexo II-A row of a group: NR_BENE, NR_EVEN, VL_TOTL_DESP_ASST, VL_RECP_COPT_EXPO and
    // VL_RECP_SGRO_EXPO, the ones left out empty.
    QuarterBuilder& anexoIIA(int grupo, const QVariantList& valores);
    // The Anexo III row of an item, ordered as in the quarter's Anexo III edition unless ordem is given.
    QuarterBuilder& anexoIII(int item, const QVariant& eventos, const QVariant& ordem = {});
    // The Anexo IV row of an item, ordered as in the quarter's Anexo IV edition unless ordem is given.
    QuarterBuilder& anexoIV(int item, const QVariant& expostos, const QVariant& eventos,
                            const QVariant& ordem = {});

private:
    // Updates the row of table whose key columns hold key, or inserts it; the key starts with the current
    // operator and quarter unless withQuarter is false.
    void write(const QString& table, const QStringList& keyColumns, const QVariantList& key,
               const QStringList& columns, const QVariantList& values, bool withQuarter = true);
    // The order of an item in a table or annex edition; empty when the edition lacks it.
    QVariant orderIn(int quadro, int item, const QVariant& given);
    // The current quarter as stored; refuses to write without an operator and a quarter.
    QString quarterKey() const;

    Database& db_;
    QString operadora_;
    QDate trimestre_;
};

} // namespace zep::test

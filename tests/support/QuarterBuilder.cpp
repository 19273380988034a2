/*
 * Writes the rows of a test quarter through plain SQL, with every public writer funnelling into
 * write. write puts the current operator and quarter in front of the key, except for the operator
 * row, and builds an UPDATE from column names. It sends an INSERT only when the UPDATE changed no
 * row. The current operator and quarter are member state set by the chained calls, and a quarter
 * row written before both are set throws from quarterKey before any SQL runs. Item orders come
 * from orderIn, which asks RL_QUADRO_TIPO_ITEM_DESP_ASST unless the caller names one.
 */
#include "support/QuarterBuilder.h"

#include "common/Error.h"
#include "common/Trimestre.h"
#include "data/CatalogoStore.h"
#include "data/Database.h"
#include "data/RowReader.h"

#include <QSqlQuery>

namespace zep::test {

namespace {

// Key columns that start the key of every quarter row: the operator's register and the quarter's
// start date.
const QString Registro = QStringLiteral("NR_REGS_OPER");
const QString Inicio = QStringLiteral("DT_INIC_VIGN");

// Pads values with empty ones up to the number of columns; more values than columns is a slip of the test.
QVariantList padded(QVariantList values, qsizetype columns, const char* what) {
    // For example, 8 values for 7 columns throws, while 3 values for 7 columns come back with 4
    // empty QVariant() appended.
    if (values.size() > columns)
        throw Error(QStringLiteral("%1: %2 values for %3 columns")
                        .arg(QLatin1String(what))
                        .arg(values.size())
                        .arg(columns));
    while (values.size() < columns)
        values << QVariant();
    return values;
}

// One placeholder per bound value of an INSERT; marks(3) gives "?, ?, ?".
QString marks(qsizetype count) {
    QStringList list;
    for (qsizetype i = 0; i < count; ++i)
        list << QStringLiteral("?");
    return list.join(QStringLiteral(", "));
}

} // namespace

QuarterBuilder::QuarterBuilder(Database& db, const QString& operadora, const QDate& trimestre)
    : db_(db), operadora_(operadora), trimestre_(trimestre) {}

QuarterBuilder& QuarterBuilder::operadora(const QString& registro, const QVariant& nome,
                                          const QVariant& cnpj) {
    // withQuarter is false because an operator row is keyed by its register alone, not by operator
    // and quarter.
    write(QStringLiteral("TB_OPERADORA"), {Registro}, {registro},
          {QStringLiteral("NM_RAZAO_SOCIAL"), QStringLiteral("CD_CNPJ_OPER")}, {nome, cnpj}, false);
    return daOperadora(registro);
}

QuarterBuilder& QuarterBuilder::daOperadora(const QString& registro) {
    operadora_ = registro;
    return *this;
}

QuarterBuilder& QuarterBuilder::trimestre(const QDate& trimestre, const QVariant& tipo,
                                          const QVariant& beneficiarios,
                                          const QVariant& despesaNaoAssistencial,
                                          const QVariant& taxaMortalidade,
                                          const QVariant& coeficienteMortalidade) {
    // The quarter is switched first so that write keys this row with the new date; with no key
    // columns of its own, the row is keyed by operator and quarter only.
    noTrimestre(trimestre);
    write(QStringLiteral("TB_ACOMPANHAMENTO"), {}, {},
          {QStringLiteral("CD_TIPO_OPER"), QStringLiteral("NR_TOT_BENE"), QStringLiteral("VL_DESP_NAO_ASST"),
           QStringLiteral("VL_TAXA_MORTE_MATERN"), QStringLiteral("VL_COEF_MORTE_MATERN")},
          {tipo, beneficiarios, despesaNaoAssistencial, taxaMortalidade, coeficienteMortalidade});
    return *this;
}

QuarterBuilder& QuarterBuilder::noTrimestre(const QDate& trimestre) {
    trimestre_ = trimestre;
    return *this;
}

QuarterBuilder& QuarterBuilder::carteira(int condicao, int grupo, bool ativa, const QVariant& beneficiarios,
                                         const QVariant& taxaMortalidade,
                                         const QVariant& coeficienteMortalidade) {
    // The flag is stored as the integer 0 or 1.
    write(QStringLiteral("RL_CARTEIRA_ASSISTENCIAL"),
          {QStringLiteral("CD_COND_CTRT"), QStringLiteral("CD_TIPO_EXPOSTO")}, {condicao, grupo},
          {QStringLiteral("ID_COND_ATIV"), QStringLiteral("NR_BENE"), QStringLiteral("VL_TAXA_MORTE_MATERN"),
           QStringLiteral("VL_COEF_MORTE_MATERN")},
          {int(ativa), beneficiarios, taxaMortalidade, coeficienteMortalidade});
    return *this;
}

QuarterBuilder& QuarterBuilder::carteiraCompleta(bool ativa) {
    // Before AnnexEraStart each of the 3 conditions gets groups 1 to 3, which makes 9 rows; from
    // then on each gets group 0 only, which makes 3 rows.
    const QList<int> grupos = trimestre_ < AnnexEraStart ? QList<int>{1, 2, 3} : QList<int>{0};
    for (int condicao : {1, 2, 3})
        for (int grupo : grupos)
            carteira(condicao, grupo, ativa);
    return *this;
}

QuarterBuilder& QuarterBuilder::itens(int condicao, int grupo, int quadro, const QList<Item>& itens) {
    // The first column is the order and the remaining 7 take the item's values, which is why the
    // values are padded to columns.size() - 1.
    static const QStringList columns{
        QStringLiteral("NR_ORDE_ITEM"),      QStringLiteral("NR_EXPO"),
        QStringLiteral("NR_EVEN"),           QStringLiteral("VL_TOTL_DESP_ASST"),
        QStringLiteral("VL_RECP_DESP_BENE"), QStringLiteral("VL_RECP_COPT_EXPO"),
        QStringLiteral("VL_RECP_SGRO_EXPO"), QStringLiteral("VL_RECP_DESP_ASST")};
    // Each item becomes its own row keyed by condition, group and item code. Its order is taken
    // from table quadro unless the Item names one.
    for (const Item& item : itens)
        write(QStringLiteral("RL_ITEM_DESP_ASSISTENCIAL"),
              {QStringLiteral("CD_COND_CTRT"), QStringLiteral("CD_TIPO_EXPOSTO"),
               QStringLiteral("CD_ITEM_DESP_ASST")},
              {condicao, grupo, item.item}, columns,
              QVariantList{orderIn(quadro, item.item, item.ordem)} +
                  padded(item.valores, columns.size() - 1, "expense row"));
    return *this;
}

QuarterBuilder& QuarterBuilder::quadroPreenchido(int condicao, int grupo, int quadro) {
    QList<Item> linhas;
    // Reads the catalogue entries of table quadro; each carries its order and one flag per measure
    // column.
    QSqlQuery q = db_.query(QStringLiteral("SELECT CD_ITEM_DESP_ASST, NR_ORDE_ITEM, ID_EXPO, ID_EVEN, "
                                           "ID_TOTL_DESP, ID_RECP, ID_RECP_BENE, ID_RECP_SGRO "
                                           "FROM RL_QUADRO_TIPO_ITEM_DESP_ASST WHERE CD_QUADRO = ?"),
                            {quadro});
    const RowReader r(q, QStringLiteral("RL_QUADRO_TIPO_ITEM_DESP_ASST"));
    while (db_.next(q)) {
        const ItemFlags f = CatalogoStore::flagsFrom(r);
        // A value goes in only where the catalogue flags that column, and otherwise the cell is
        // left empty.
        const auto seMarcado = [](bool flag, const QVariant& value) { return flag ? value : QVariant(); };
        // Six values fill NR_EXPO through VL_RECP_SGRO_EXPO in column order, and padding leaves
        // VL_RECP_DESP_ASST empty. The catalogue's own order is passed, so orderIn returns it
        // without a second query.
        linhas << Item{r.smallInteger("CD_ITEM_DESP_ASST"),
                       {seMarcado(f.ID_EXPO, 10), seMarcado(f.ID_EVEN, 5), seMarcado(f.ID_TOTL_DESP, 100.0),
                        seMarcado(f.ID_RECP, 1.0), seMarcado(f.ID_RECP_BENE, 2.0),
                        seMarcado(f.ID_RECP_SGRO, 3.0)},
                       r.smallInteger("NR_ORDE_ITEM")};
    }
    return itens(condicao, grupo, quadro, linhas);
}

QuarterBuilder& QuarterBuilder::anexoIIA(int grupo, const QVariantList& valores) {
    static const QStringList columns{QStringLiteral("NR_BENE"), QStringLiteral("NR_EVEN"),
                                     QStringLiteral("VL_TOTL_DESP_ASST"), QStringLiteral("VL_RECP_COPT_EXPO"),
                                     QStringLiteral("VL_RECP_SGRO_EXPO")};
    // There is no order column here, so the values are padded to all 5 columns.
    write(QStringLiteral("TB_ZEP_ANEXO_II_A"), {QStringLiteral("CD_TIPO_EXPOSTO")}, {grupo}, columns,
          padded(valores, columns.size(), "Anexo II-A row"));
    return *this;
}

QuarterBuilder& QuarterBuilder::anexoIII(int item, const QVariant& eventos, const QVariant& ordem) {
    // The value annexEdition gives for the current quarter takes the place of the table code when
    // the order is looked up.
    write(QStringLiteral("TB_ZEP_ANEXO_III"), {QStringLiteral("CD_ITEM_DESP_ASST")}, {item},
          {QStringLiteral("NR_ORDE_ITEM"), QStringLiteral("NR_EVEN")},
          {orderIn(annexEdition(AnnexTable::AnexoIII, trimestre_), item, ordem), eventos});
    return *this;
}

QuarterBuilder& QuarterBuilder::anexoIV(int item, const QVariant& expostos, const QVariant& eventos,
                                        const QVariant& ordem) {
    write(QStringLiteral("TB_ZEP_ANEXO_IV"), {QStringLiteral("CD_ITEM_DESP_ASST")}, {item},
          {QStringLiteral("NR_ORDE_ITEM"), QStringLiteral("NR_EXPO"), QStringLiteral("NR_EVEN")},
          {orderIn(annexEdition(AnnexTable::AnexoIV, trimestre_), item, ordem), expostos, eventos});
    return *this;
}

void QuarterBuilder::write(const QString& table, const QStringList& keyColumns, const QVariantList& key,
                           const QStringList& columns, const QVariantList& values, bool withQuarter) {
    // Without the quarter prefix, the key is exactly what the caller passed.
    QStringList allKeys = keyColumns;
    QVariantList allKey = key;
    if (withQuarter) {
        allKeys = QStringList{Registro, Inicio} + keyColumns;
        // quarterKey is called here, so a missing operator or quarter throws before anything is
        // written.
        allKey = QVariantList{operadora_, quarterKey()} + key;
    }
    QStringList sets;
    for (const QString& column : columns)
        sets << column + QStringLiteral(" = ?");
    QStringList where;
    for (const QString& column : allKeys)
        where << column + QStringLiteral(" = ?");
    // The values are bound before the key because the SET placeholders come before the WHERE ones
    // in the statement.
    const QSqlQuery update =
        db_.query(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))),
                  values + allKey);
    // When a row with this key exists, the UPDATE has overwritten every written column, including
    // empty ones, so no insert follows.
    if (update.numRowsAffected() > 0)
        return;
    // The column list is keys then columns, so the values are bound in that same order.
    db_.query(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, (allKeys + columns).join(QStringLiteral(", ")),
                       marks(allKeys.size() + columns.size())),
              allKey + values);
}

QVariant QuarterBuilder::orderIn(int quadro, int item, const QVariant& given) {
    // An order given by the caller wins, even when the catalogue has another one.
    if (given.isValid())
        return given;
    return db_.scalar(QStringLiteral("SELECT NR_ORDE_ITEM FROM RL_QUADRO_TIPO_ITEM_DESP_ASST "
                                     "WHERE CD_QUADRO = ? AND CD_ITEM_DESP_ASST = ?"),
                      {quadro, item});
}

// The check runs before the date is converted, so a quarter row is never keyed by an empty
// operator or an invalid date.
QString QuarterBuilder::quarterKey() const {
    if (operadora_.isEmpty() || !trimestre_.isValid())
        throw Error(QStringLiteral("QuarterBuilder: no operator or quarter chosen for a quarter row"));
    return Database::toSql(trimestre_);
}

} // namespace zep::test

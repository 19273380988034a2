/*
 * Tests the RegrasDaGrade free functions that fix the grid's behaviour without a model: validation
 * of typed and pasted text, editor limits, forward and backward keyboard navigation, which cells
 * are keyed and why one is locked, row labels and heights, each edition's column layout, and
 * hints. Most checks are QTest data tables: each _data slot adds named rows and the matching slot
 * fetches one row and compares a single call's result. Columns are passed by number; in these rows
 * 2 and 3 are counts and 4 to 6 amounts. Catalogue rows are built by item from letter flags, and a
 * refusal (nullopt) is compared as the Invalido text.
 */
#include "coleta/RegrasDaGrade.h"

#include <QTest>
#include <set>

using namespace zep;
using namespace zep::RegrasDaGrade;

namespace {

// Substituted through value_or for a nullopt result, so a refusal can be written in the data
// tables as a string and stays distinct from an accepted blank "".
const QString Invalido = QStringLiteral("<inválido>");

// An item of a catalogue with the flags written as letters: X ID_EXPO, E ID_EVEN, T ID_TOTL_DESP, R ID_RECP,
// B ID_RECP_BENE, S ID_RECP_SGRO.
CatalogueRow item(int codigo, const QString& flags, const QString& descricao = QStringLiteral("Item"),
                  std::optional<int> superior = std::nullopt,
                  const QString& referencia = QStringLiteral("1")) {
    // superior, when set, makes the row a child, which rotulos shows indented; referencia defaults
    // to "1".
    CatalogueRow row;
    row.CD_ITEM_DESP_ASST = codigo;
    row.DE_ITEM_DESP_ASST = descricao;
    row.CD_REF_ITEM_DESP_ASST = referencia;
    row.CD_ITEM_DESP_SUPERIOR = superior;
    // Each flag is true when its letter appears anywhere in flags; order does not matter and other
    // letters are ignored.
    row.flags.ID_EXPO = flags.contains(u'X');
    row.flags.ID_EVEN = flags.contains(u'E');
    row.flags.ID_TOTL_DESP = flags.contains(u'T');
    row.flags.ID_RECP = flags.contains(u'R');
    row.flags.ID_RECP_BENE = flags.contains(u'B');
    row.flags.ID_RECP_SGRO = flags.contains(u'S');
    return row;
}

} // namespace

class TstRegrasDaGrade : public QObject {
    Q_OBJECT

private slots:
    // What a cell shows after a text is entered: counts rounded, amounts cut to two decimals, a blank kept
    // blank, anything that is not a plain pt-BR number refused, and an amount too long for the column refused
    // rather than cut to its rightmost digits.
    void validacao_data() {
        // Columns 2 and 3 are counts and 4 to 6 amounts, as ColunaDeContagem decides in validacao.
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("1,5 in an amount") << 4 << "1,5"
                                          << "1,50";
        QTest::newRow("1234,5 gets its thousands point") << 4 << "1234,5"
                                                         << "1.234,50";
        // Counts round half up: 12,6 to 13, 12,4 to 12, 12,5 to 13.
        QTest::newRow("12,6 in a count is 13") << 2 << "12,6"
                                               << "13";
        QTest::newRow("12,4 in a count is 12") << 3 << "12,4"
                                               << "12";
        QTest::newRow("12,5 in a count rounds up") << 3 << "12,5"
                                                   << "13";
        // Amounts are cut, not rounded: 1,239 shows 1,23.
        QTest::newRow("third decimal dropped") << 5 << "1,239"
                                               << "1,23";
        // Amounts take at most 12 integer digits; a 13th refuses the text instead of cutting it.
        QTest::newRow("13 integer digits refused") << 4 << "1234567890123" << Invalido;
        QTest::newRow("13 integer digits with decimals refused") << 6 << "1234567890123,4" << Invalido;
        QTest::newRow("12 integer digits kept") << 4 << "123456789012"
                                                << "123.456.789.012,00";
        // Leading zeros don't count: "0001234567890,1" has 13 integer characters but only 10
        // significant digits, so it is accepted.
        QTest::newRow("leading zeros are not digits of the value") << 4 << "0001234567890,1"
                                                                   << "1.234.567.890,10";
        QTest::newRow("abc") << 4 << "abc" << Invalido;
        QTest::newRow("abc in a count") << 2 << "abc" << Invalido;
        QTest::newRow("blank") << 4 << ""
                               << "";
        QTest::newRow("spaces are blank") << 3 << "   "
                                          << "";
        QTest::newRow("exponent in a count") << 2 << "9e99" << Invalido;
        QTest::newRow("exponent in an amount") << 4 << "9e99" << Invalido;
        // A minus is refused in a count but accepted in an amount, and "-0" loses its sign.
        QTest::newRow("negative count") << 2 << "-1" << Invalido;
        QTest::newRow("negative amount") << 4 << "-1"
                                         << "-1,00";
        QTest::newRow("negative amount with thousands") << 6 << "-1234,5"
                                                        << "-1.234,50";
        QTest::newRow("largest negative amount") << 5 << "-999999999999,99"
                                                 << "-999.999.999.999,99";
        QTest::newRow("negative zero has no sign") << 4 << "-0"
                                                   << "0,00";
        QTest::newRow("lone minus") << 4 << "-" << Invalido;
        QTest::newRow("minus after the digits") << 4 << "5-" << Invalido;
        QTest::newRow("two minus signs") << 4 << "--5" << Invalido;
        QTest::newRow("two commas") << 4 << "1,2,3" << Invalido;
        QTest::newRow("lone comma") << 4 << "," << Invalido;
        QTest::newRow("pasted pt-BR amount") << 4 << "1.234,56"
                                             << "1.234,56";
        // A typed point is read as a thousands separator, so "1.234" in a count is 1234, shown
        // grouped.
        QTest::newRow("pasted pt-BR count") << 3 << "1.234"
                                            << "1.234";
        QTest::newRow("largest count") << 3 << "999.999.999"
                                       << "999.999.999";
        // Counts stop at 999.999.999; "999999999,5" rounds to 1000000000 and is refused, so the
        // limit applies after rounding.
        QTest::newRow("count above 999.999.999") << 3 << "1000000000" << Invalido;
        QTest::newRow("count rounding past the limit") << 2 << "999999999,5" << Invalido;
        QTest::newRow("zero amount shows") << 4 << "0"
                                           << "0,00";
        QTest::newRow("zero count shows") << 2 << "0"
                                          << "0";
        QTest::newRow("decimals only") << 4 << ",5"
                                       << "0,50";
    }
    void validacao() {
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QFETCH(QString, mostrado);
        const std::optional<QString> resultado = ValidaTextoDaCelula(coluna, texto);
        QCOMPARE(resultado.value_or(Invalido), mostrado);
        // For each accepted non-blank result, the editor text and the stored number must both turn
        // back into the same shown text, e.g. "1.234,50" edits as "1234,50" and validates again to
        // "1.234,50".
        if (resultado && !resultado->isEmpty()) {
            // What a cell shows reads back as what it shows, in its editor and as a stored value.
            QCOMPARE(ValidaTextoDaCelula(coluna, TextoParaEdicao(*resultado)), resultado);
            // Counts go through ContagemDaCelula and FormataContagem, amounts through
            // ValorDaCelula and FormataValor.
            if (ColunaDeContagem(coluna))
                QCOMPARE(FormataContagem(ContagemDaCelula(*resultado)), *resultado);
            else
                QCOMPARE(FormataValor(ValorDaCelula(*resultado)), *resultado);
        }
    }

    // A pasted or imported text is taken only in the unambiguous Brazilian form: no point read as a
    // thousands separator where it is a decimal one, no decimals dropped, a minus only in an amount.
    void colado_data() {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mostrado");
        // Pasted text is stricter than typed text: a point is only a thousands separator in
        // correct groups, so "1234.56" is refused rather than read as 123.456,00.
        QTest::newRow("1234.56 is not 123.456,00") << 4 << "1234.56" << Invalido;
        QTest::newRow("1,234.56 is not 1,23") << 4 << "1,234.56" << Invalido;
        // A third decimal refuses the paste, where typing 1,239 is cut to 1,23.
        QTest::newRow("0,009 is not 0,00") << 4 << "0,009" << Invalido;
        // Groups after the first need exactly three digits and the first at most three: "12.34,00"
        // and "1234.567,00" are refused.
        QTest::newRow("point inside a group") << 4 << "12.34,00" << Invalido;
        QTest::newRow("point after four digits") << 4 << "1234.567,00" << Invalido;
        QTest::newRow("two commas") << 4 << "1,2,3" << Invalido;
        // A count with a fraction is refused when pasted, though typing 12,6 rounds it to 13.
        QTest::newRow("count with decimals") << 3 << "12,6" << Invalido;
        QTest::newRow("count with a decimal point") << 2 << "1.5" << Invalido;
        QTest::newRow("negative count") << 2 << "-5" << Invalido;
        // The minus must touch the digits, and a plus sign is never taken.
        QTest::newRow("minus after a blank") << 4 << "- 5" << Invalido;
        QTest::newRow("plus sign") << 4 << "+5" << Invalido;
        QTest::newRow("grouped amount") << 4 << "1.234.567,5"
                                        << "1.234.567,50";
        QTest::newRow("plain amount") << 5 << "1234567"
                                      << "1.234.567,00";
        QTest::newRow("negative amount") << 6 << "-1.234,56"
                                         << "-1.234,56";
        // Negative zero is shown as "0,00", as it is when typed.
        QTest::newRow("negative zero is zero") << 4 << "-0"
                                               << "0,00";
        QTest::newRow("grouped count") << 3 << "1.500.000"
                                       << "1.500.000";
        QTest::newRow("blank") << 4 << " "
                               << "";
    }
    void colado() {
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QFETCH(QString, mostrado);
        // Pasted text is judged by ValidaTextoColado alone, with no second round trip.
        QCOMPARE(ValidaTextoColado(coluna, texto).value_or(Invalido), mostrado);
    }

    // The editors hold only what their column may hold, however the text arrived. The limit counts the
    // digits and the comma typed, not a sign; a value loaded longer than the limit may be shortened or
    // corrected, never lengthened.
    void editor_data() {
        // anterior is the text already in the editor, letting a loaded value longer than the limit
        // be edited down.
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        // A count holds 9 characters: "123456789" fits, "1234567890" does not.
        QTest::newRow("count digits") << 2 << ""
                                      << "123456789" << true;
        QTest::newRow("count too long") << 3 << ""
                                        << "1234567890" << false;
        // A comma is allowed in a count editor because ValidaTextoDaCelula rounds the value
        // afterwards; a second comma or a minus is not.
        QTest::newRow("count with a fraction, rounded later") << 2 << ""
                                                              << "12,6" << true;
        QTest::newRow("count two commas") << 3 << ""
                                          << "1,2,3" << false;
        QTest::newRow("count minus") << 3 << ""
                                     << "-1" << false;
        // An amount holds 15 characters counting digits and the comma: "123456789012,34" has 15,
        // "1234567890123,45" has 16.
        QTest::newRow("amount digits and a comma") << 4 << ""
                                                   << "123456789012,34" << true;
        QTest::newRow("amount too long") << 5 << ""
                                         << "1234567890123,45" << false;
        QTest::newRow("amount two commas") << 6 << ""
                                           << "1,2,3" << false;
        // The amount editor takes no point, even though pasted text may carry grouping points.
        QTest::newRow("amount point") << 4 << ""
                                      << "1.234" << false;
        QTest::newRow("amount minus") << 4 << ""
                                      << "-5" << true;
        // "-123456789012,34" is 16 characters but the sign is not counted, so it is accepted.
        QTest::newRow("amount minus with the whole width") << 5 << ""
                                                           << "-123456789012,34" << true;
        QTest::newRow("amount minus not leading") << 6 << ""
                                                  << "5-" << false;
        QTest::newRow("amount exponent") << 4 << ""
                                         << "9e99" << false;
        QTest::newRow("empty") << 4 << ""
                               << "" << true;
        // "2147483647" has 10 digits, past the limit of 9: a 9-digit text or another 10-digit text
        // is accepted, an 11-digit one is refused.
        QTest::newRow("stored count past the limit shortened") << 3 << "2147483647"
                                                               << "214748364" << true;
        QTest::newRow("stored count past the limit corrected") << 3 << "2147483647"
                                                               << "2147483640" << true;
        QTest::newRow("stored count past the limit lengthened") << 3 << "2147483647"
                                                                << "21474836471" << false;
        // The stored amount has 17 counted characters; cutting it to 16 is accepted though still
        // past 15.
        QTest::newRow("stored amount past the limit shortened") << 4 << "-10000000000000,00"
                                                                << "-1000000000000,00" << true;
    }
    void editor() {
        QFETCH(int, coluna);
        QFETCH(QString, anterior);
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        QCOMPARE(TextoAceitavel(coluna, texto, anterior), aceito);
        // Checked on every row: 9 characters for counts, 15 for amounts.
        QCOMPARE(TamanhoMaximo(coluna), ColunaDeContagem(coluna) ? 9 : 15);
    }

    // Shift+Tab and the left arrow look backwards for the nearest cell that may be keyed: to the left, then
    // the earlier rows from their last column, wrapping from the first row to the last; one pass.
    void celulaAnterior_data() {
        // Cells are "row:column" in a grid of linhas rows and 5 columns; the full set makes
        // columns 2 to 4 of each row editable.
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QStringList>("editaveis");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("esperada");
        const QStringList todas{"0:2", "0:3", "0:4", "1:2", "1:3", "1:4", "2:2", "2:3", "2:4"};
        QTest::newRow("to the left") << 3 << todas << "1:3"
                                     << "1:2";
        QTest::newRow("previous row from its last column") << 3 << todas << "1:2"
                                                           << "0:4";
        QTest::newRow("first cell wraps to the last row") << 3 << todas << "0:2"
                                                          << "2:4";
        // From 2:3: 2:2 is grey, row 1 is all grey, row 0 is read from its last column and 0:3 is
        // found.
        QTest::newRow("grey cells skipped") << 3 << QStringList{"0:3", "2:4"} << "2:3"
                                            << "0:3";
        // From the grey 1:3, the search passes 1:2, row 0 and, after the wrap, row 2, and reaches
        // 1:4 last, so the start cell need not be editable.
        QTest::newRow("from a grey cell") << 3 << QStringList{"1:4"} << "1:3"
                                          << "1:4";
        // With nothing editable the result is nullopt, compared as an empty string.
        QTest::newRow("no editable cell: the search ends") << 3 << QStringList{} << "1:3"
                                                           << "";
    }
    void celulaAnterior() {
        QFETCH(int, linhas);
        QFETCH(QStringList, editaveis);
        QFETCH(QString, de);
        QFETCH(QString, esperada);
        // The predicate answers whether "l:c" is in this set.
        const std::set<QString> conjunto(editaveis.cbegin(), editaveis.cend());
        // 5 is the column count handed to the search.
        const std::optional<Celula> anterior = CelulaEditavelAnterior(
            linhas, 5, Celula{de.section(u':', 0, 0).toInt(), de.section(u':', 1).toInt()},
            [&](int l, int c) { return conjunto.count(QStringLiteral("%1:%2").arg(l).arg(c)) > 0; });
        QCOMPARE(anterior ? QStringLiteral("%1:%2").arg(anterior->linha).arg(anterior->coluna) : QString(),
                 esperada);
    }

    // Tab and Enter move to the next editable cell: to the right, then the next rows from column 2, wrapping
    // to the first row, and the search ends after one pass. Cells are "row:column".
    void proximaCelula_data() {
        // Same grid and notation as celulaAnterior, searching forward instead.
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QStringList>("editaveis");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("esperada");
        const QStringList todas{"0:2", "0:3", "0:4", "1:2", "1:3", "1:4", "2:2", "2:3", "2:4"};
        QTest::newRow("to the right") << 3 << todas << "0:2"
                                      << "0:3";
        QTest::newRow("next row from column 2") << 3 << todas << "0:4"
                                                << "1:2";
        QTest::newRow("last cell wraps to row 1") << 3 << todas << "2:4"
                                                  << "0:2";
        // From 0:2 every later cell is grey until 2:3.
        QTest::newRow("grey cells skipped") << 3 << QStringList{"0:2", "2:3"} << "0:2"
                                            << "2:3";
        // From 1:3: 1:4 and row 2 are grey, the search wraps to row 0 and finds 0:4.
        QTest::newRow("grey rows skipped across the wrap") << 3 << QStringList{"0:4", "1:3"} << "1:3"
                                                           << "0:4";
        QTest::newRow("column 3 of the same row after a wrap") << 3 << QStringList{"1:3"} << "1:2"
                                                               << "1:3";
        // When the start cell is the only editable one, a full pass comes back to it.
        QTest::newRow("the only editable cell is itself") << 3 << QStringList{"1:3"} << "1:3"
                                                          << "1:3";
        QTest::newRow("no editable cell: the search ends") << 3 << QStringList{} << "1:3"
                                                           << "";
        // With no rows nothing can be found, and the predicate count check below still holds.
        QTest::newRow("no rows") << 0 << QStringList{} << "0:2"
                                 << "";
        // Starting in column 1, the search still moves right through row 0 and on to 1:4.
        QTest::newRow("from the label column") << 2 << QStringList{"1:4"} << "0:1"
                                               << "1:4";
    }
    void proximaCelula() {
        QFETCH(int, linhas);
        QFETCH(QStringList, editaveis);
        QFETCH(QString, de);
        QFETCH(QString, esperada);
        const std::set<QString> conjunto(editaveis.cbegin(), editaveis.cend());
        int consultas = 0;
        const std::optional<Celula> proxima = ProximaCelulaEditavel(
            linhas, 5, Celula{de.section(u':', 0, 0).toInt(), de.section(u':', 1).toInt()},
            [&](int l, int c) {
                ++consultas;
                return conjunto.count(QStringLiteral("%1:%2").arg(l).arg(c)) > 0;
            });
        QCOMPARE(proxima ? QStringLiteral("%1:%2").arg(proxima->linha).arg(proxima->coluna) : QString(),
                 esperada);
        // Bounds the predicate to one pass: at most one extra row's worth of questions beyond the
        // grid, e.g. 3 rows allow 20 calls and 0 rows allow 5.
        QVERIFY(consultas <= (linhas + 1) * 5);
    }

    // Which cells are keyed: each edition's flag rules, item 1 only in table 6, the non-assistance row only
    // its total and only for the exposed beneficiaries, never column 2 of group 3.
    void celulaEditavel_data() {
        // editaveis lists, in ascending order, the digits of the keyed columns as the loop below
        // collects them.
        QTest::addColumn<int>("quadro");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("editaveis"); // the columns 2 to 6 keyed
        const QString item = QStringLiteral("Consultas");
        const QString naoAssistencial = QStringLiteral("Despesas não assistenciais");
        // Item 1 is grey in tables 2, 4, 7 and 9 whatever its flags, and keyed in table 6 (columns
        // 3 to 5, column 2 being excluded in group 3).
        QTest::newRow("item 1 in table 2 is grey") << 2 << 3 << 1 << "Total"
                                                   << "ETR"
                                                   << "";
        QTest::newRow("item 1 in table 4 is grey") << 4 << 1 << 1 << "Total"
                                                   << "ETR"
                                                   << "";
        QTest::newRow("item 1 in table 7 is grey") << 7 << 2 << 1 << "Total"
                                                   << "ETR"
                                                   << "";
        QTest::newRow("item 1 in table 9 is grey") << 9 << 1 << 1 << "Total"
                                                   << "ETR"
                                                   << "";
        QTest::newRow("item 1 in table 6 is keyed") << 6 << 3 << 1 << "Total"
                                                    << "ETR"
                                                    << "345";
        QTest::newRow("table 2: no column rule") << 2 << 1 << 15 << item << "XETR"
                                                 << "2345";
        QTest::newRow("table 4: events need no flag") << 4 << 1 << 13 << item << "E"
                                                      << "3";
        QTest::newRow("table 4: flags") << 4 << 1 << 6 << item << "XETR"
                                        << "2345";
        // Table 4 has no column 6, so the S flag adds nothing.
        QTest::newRow("table 4 has no column 6") << 4 << 1 << 6 << item << "XETRS"
                                                 << "2345";
        // Without R, table 9 leaves column 5 grey.
        QTest::newRow("table 9: recovery needs R") << 9 << 1 << 15 << item << "XET"
                                                   << "234";
        // In table 15 the events column stays grey without an E flag, while B and S open columns 5
        // and 6.
        QTest::newRow("table 15: no events flag") << 15 << 0 << 2 << item << "TBS"
                                                  << "456";
        QTest::newRow("table 15: a heading") << 15 << 0 << 171 << item << ""
                                             << "";
        QTest::newRow("table 8: insurance only") << 8 << 1 << 9 << item << "S"
                                                 << "6";
        QTest::newRow("table 3: no column rule") << 3 << 1 << 15 << item << "XETBS"
                                                 << "23456";
        QTest::newRow("group 3: column 2 never") << 5 << 3 << 6 << item << "XETBS"
                                                 << "3456";
        // The non-assistance row keys only its total, column 4, and only in group 1; in groups 2
        // and 3 it is grey.
        QTest::newRow("non-assistance, table 2, group 1") << 2 << 1 << 8 << naoAssistencial << "T"
                                                          << "4";
        QTest::newRow("non-assistance, table 3, group 1") << 3 << 1 << 8 << naoAssistencial << "T"
                                                          << "4";
        QTest::newRow("non-assistance, table 4, group 1") << 4 << 1 << 8 << naoAssistencial << "T"
                                                          << "4";
        QTest::newRow("non-assistance, group 2") << 2 << 2 << 8 << naoAssistencial << "T"
                                                 << "";
        QTest::newRow("non-assistance, group 3") << 8 << 3 << 8 << naoAssistencial << "T"
                                                 << "";
    }
    void celulaEditavel() {
        QFETCH(int, quadro);
        QFETCH(int, grupo);
        QFETCH(int, codigo);
        QFETCH(QString, descricao);
        QFETCH(QString, flags);
        QFETCH(QString, editaveis);
        // Built with the row's own description, so the non-assistance cases carry their text.
        const CatalogueRow row = item(codigo, flags, descricao);
        QString obtidas;
        // Scans every column index from 0, so a label or code column that answered true would show
        // up in obtidas.
        for (int coluna = 0; coluna < MaximoDeColunas; ++coluna)
            if (CelulaEditavel(quadro, grupo, coluna, row))
                obtidas += QString::number(coluna);
        QCOMPARE(obtidas, editaveis);
    }

    // The non-assistance total is keyed once, in the exposed beneficiaries' table; elsewhere a key typed in
    // it is answered with the reason.
    void motivoDoBloqueio() {
        // A total locked in one place answers with the message; where it is keyed, in another
        // column, or for an ordinary item, the reason is empty.
        const CatalogueRow despesa = item(8, "T", "Despesas não assistenciais");
        QCOMPARE(MotivoDoBloqueio(2, ColunaDespesa, despesa),
                 QStringLiteral("Esta informação será informada no grupo de beneficiários expostos"));
        QCOMPARE(MotivoDoBloqueio(1, ColunaDespesa, despesa), QString());
        QCOMPARE(MotivoDoBloqueio(2, ColunaEventos, despesa), QString());
        QCOMPARE(MotivoDoBloqueio(2, ColunaDespesa, item(6, "XETR")), QString());
    }

    // Labels: reference and description, children indented by two blanks, edition 15 renames items 3
    // and 5; a label longer than 40 characters makes its row taller.
    void rotulos_data() {
        // Label is reference, a blank and description, with two leading blanks for a child; height
        // grows by 18 as labels pass 40 characters: 40 stays 18, the 48-character renamed item 5
        // gets 36, 81 characters get 54.
        QTest::addColumn<int>("quadro");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<bool>("filho");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<int>("altura");
        QTest::newRow("top level") << 4 << 6 << "1"
                                   << "Consultas médicas" << false << "1 Consultas médicas" << 18;
        QTest::newRow("child") << 15 << 66 << "3.1.1"
                               << "Ressonância magnética" << true << "  3.1.1 Ressonância magnética" << 18;
        QTest::newRow("edition 15 item 3") << 15 << 3 << "3"
                                           << "Exames complementares" << false << "3 Exames" << 18;
        // Edition 15 renames item 5, and the longer label alone makes its row 36 high.
        QTest::newRow("edition 15 item 5")
            << 15 << 5 << "5"
            << "Internações" << false << "5 Internações e outros atendimentos hospitalares" << 36;
        QTest::newRow("item 5 elsewhere") << 11 << 5 << "5"
                                          << "Internações" << false << "5 Internações" << 18;
        QTest::newRow("40 characters")
            << 4 << 7 << "1" << QString(38, u'a') << false << "1 " + QString(38, u'a') << 18;
        QTest::newRow("81 characters")
            << 4 << 7 << "1" << QString(79, u'a') << false << "1 " + QString(79, u'a') << 54;
    }
    void rotulos() {
        QFETCH(int, quadro);
        QFETCH(int, codigo);
        QFETCH(QString, referencia);
        QFETCH(QString, descricao);
        QFETCH(bool, filho);
        QFETCH(QString, rotulo);
        QFETCH(int, altura);
        const CatalogueRow row =
            item(codigo, "E", descricao, filho ? std::optional<int>(3) : std::nullopt, referencia);
        const QList<LinhaDoQuadro> linhas = MontaLinhasQuadro({row}, quadro);
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas.at(0).codigo, codigo);
        QCOMPARE(linhas.at(0).rotulo, rotulo);
        QCOMPARE(linhas.at(0).altura, altura);
    }

    // The layout of each edition: columns, sizes, fixed columns and the group-3 narrowing.
    void colunas_data() {
        // tamanho is the table's pixel size, fixas the columns that stay fixed, cabecalho the
        // header height.
        QTest::addColumn<int>("quadro");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<int>("fixas");
        QTest::addColumn<bool>("expostosVisivel");
        QTest::addColumn<int>("cabecalho");
        QTest::addColumn<QString>("titulo5");
        const QString recuperacao = QStringLiteral("Recuperação\nde\nIndenização de Despesa\nAssistencial");
        const QString coparticipacao =
            QStringLiteral("Partic. Benef.\nem Eventos\nIndenizáveis:\nCo-participação");
        QTest::newRow("2") << 2 << 1 << QDate(2003, 1, 1) << 6 << QSize(688, 153) << 2 << true << 54
                           << recuperacao;
        // Group 3 narrows the table by 81 pixels, hides Expostos and fixes three columns instead
        // of two.
        QTest::newRow("6 as 2") << 6 << 3 << QDate(2003, 1, 1) << 6 << QSize(688 - 81, 153) << 3 << false
                                << 54 << recuperacao;
        QTest::newRow("7") << 7 << 1 << QDate(2004, 1, 1) << 6 << QSize(705, 289) << 2 << true << 54
                           << recuperacao;
        QTest::newRow("4, group 3") << 4 << 3 << QDate(2003, 1, 1) << 6 << QSize(688 - 81, 286) << 3 << false
                                    << 54 << recuperacao;
        // Table 3 keeps seven columns across July 2002 but changes size from 641x153 to 767x210.
        QTest::newRow("3 before July 2002")
            << 3 << 1 << QDate(2002, 4, 1) << 7 << QSize(641, 153) << 2 << true << 54 << coparticipacao;
        QTest::newRow("3 from July 2002")
            << 3 << 2 << QDate(2002, 7, 1) << 7 << QSize(767, 210) << 2 << true << 54 << coparticipacao;
        QTest::newRow("10") << 10 << 1 << QDate(2004, 1, 1) << 7 << QSize(745, 210) << 2 << true << 54
                            << coparticipacao;
        // Table 15 alone has a 68-pixel header; the six-column editions title column 5 for
        // recovery and the seven-column ones for co-participation.
        QTest::newRow("15") << 15 << 0 << QDate(2007, 1, 1) << 7 << QSize(761, 300) << 2 << true << 68
                            << coparticipacao;
    }
    void colunas() {
        QFETCH(int, quadro);
        QFETCH(int, grupo);
        QFETCH(QDate, trimestre);
        QFETCH(int, quantidade);
        QFETCH(QSize, tamanho);
        QFETCH(int, fixas);
        QFETCH(bool, expostosVisivel);
        QFETCH(int, cabecalho);
        QFETCH(QString, titulo5);
        const ColunasDoQuadro c = MontaColunasQuadro(quadro, grupo, trimestre);
        QCOMPARE(c.quantidade, quantidade);
        QCOMPARE(c.tamanho, tamanho);
        QCOMPARE(c.colunasFixas, fixas);
        QCOMPARE(c.visivel(ColunaExpostos), expostosVisivel);
        // The code column exists for lookups but is never shown.
        QVERIFY(!c.visivel(ColunaCodigo));
        QCOMPARE(c.alturaDoCabecalho, cabecalho);
        QCOMPARE(c.titulos[ColunaRecuperacao], titulo5);
        QCOMPARE(c.titulos[ColunaEventos], QStringLiteral("\nNº de Eventos"));
        // Only the seven-column editions have the insurance column.
        QCOMPARE(c.existe(ColunaSeguros), quantidade == 7);
    }

    // Hints: columns 2 to 4 give the same hint on every row, column 1 the item's definition, columns 5 and
    // 6 depend on the edition, and the non-assistance row has its own column-5 hint.
    void dicas() {
        const ColunasDoQuadro c15 = MontaColunasQuadro(15, 0, QDate(2007, 1, 1));
        const ColunasDoQuadro c4 = MontaColunasQuadro(4, 1, QDate(2003, 1, 1));
        const CatalogueRow consultas = item(6, "XETBS");
        const CatalogueRow exames = item(3, "XETBS");
        // Columns Expostos, Eventos and Despesa give the same non-empty hint on any row, and it
        // equals the header's.
        for (int coluna : {ColunaExpostos, ColunaEventos, ColunaDespesa}) {
            QVERIFY(!DicaDaCelula(c15, 15, coluna, consultas).isEmpty());
            QCOMPARE(DicaDaCelula(c15, 15, coluna, consultas), DicaDaCelula(c15, 15, coluna, exames));
            QCOMPARE(DicaDaCelula(c15, 15, coluna, consultas), DicaDoCabecalho(c15, 15, coluna));
        }
        // Hint texts break their lines with \r.
        QCOMPARE(
            DicaDaCelula(c15, 15, ColunaEventos, consultas),
            QStringLiteral("Somatório das ocorrências de cada item\rde despesa assistencial  realizada  no\r"
                           "período."));
        QVERIFY(DicaDaCelula(c15, 15, ColunaExpostos, consultas)
                    .startsWith(
                        QStringLiteral("Resultado do somatório de todos os dias de  exposição  em\rem  que  "
                                       "cada  beneficiário  do  plano teve  o direito de\r")));
        QCOMPARE(DicaDoCabecalho(c15, 15, ColunaItem),
                 QStringLiteral("Subconjunto das despesas da operadora."));
        // The item column's cell hint depends on the item: item 1 has its own text, while the
        // header keeps the general one.
        QCOMPARE(DicaDaCelula(c15, 15, ColunaItem, item(1, "ETR")),
                 QStringLiteral("Total referente a beneficiários não expostos"));
        // Column 5 has no hint in edition 15 but has one in edition 4, and the non-assistance row
        // replaces it with its own.
        QCOMPARE(DicaDaCelula(c15, 15, ColunaRecuperacao, consultas), QString());
        QVERIFY(DicaDaCelula(c4, 4, ColunaRecuperacao, consultas)
                    .startsWith(QStringLiteral("Valor total, expresso")));
        QCOMPARE(DicaDaCelula(c4, 4, ColunaRecuperacao, item(8, "T", "Despesas não assistenciais")),
                 QStringLiteral(
                     "Valor total da Operadora com despesas administrativas\re outras não relacionadas à "
                     "prestação da  assistência\rdireta ao beneficiário."));
        // An unknown column name gives an empty hint.
        QCOMPARE(DicaDaColuna(QStringLiteral("outra")), QString());
    }
};

// Runs under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstRegrasDaGrade)
#include "tst_regrasdagrade.moc"

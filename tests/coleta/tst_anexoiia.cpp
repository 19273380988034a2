/*
 * Tests AnexoIIAModel, the editable grid of one quarter's Anexo II-A, by driving it as a view
 * would and checking what it reports back. Each test builds a Fixture, which loads a quarter with
 * the reference groups, a three-item catalogue and annex rows, then turns editing on; a
 * QAbstractItemModelTester stays attached for the model's whole life. Tests feed typed text
 * through previa, commits through setData and pasted blocks through cola. They then read display
 * text, the EstadoRole cell state, flags, headers and sizes. G1, G3, G2 and Total name grid rows,
 * not group codes, because the grid sorts groups by description.
 */
#include "coleta/AnexoIIAModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace zep;
using Model = AnexoIIAModel;
using Estado = ModeloDeGrade::EstadoCelula;

namespace {

// The groups as the reference table lists them; the grid orders them by description: 1, 3, 2.
const QList<CodeRow> Grupos{{0, QStringLiteral("Sem grupo de beneficiários (a partir de 2005)")},
                            {1, QStringLiteral("Beneficiários Expostos")},
                            {2, QStringLiteral("Expostos Não Beneficiários")},
                            {3, QStringLiteral("Beneficiários Não Expostos")}};
// Grid rows in description order: group 1 at row 0, group 3 at row 1, group 2 at row 2, and the
// total row last.
constexpr int G1 = 0, G3 = 1, G2 = 2, Total = 3;

// The Anexo II-A catalogue as shipped: group 2 has neither co-participation nor insurance.
QList<CatalogueRow> catalogo() {
    QList<CatalogueRow> itens;
    // One item per group 1 to 3, with the order number equal to the group code and expense item
    // codes 501, 502 and 503.
    for (int grupo = 1; grupo <= 3; ++grupo) {
        CatalogueRow item;
        item.NR_ORDE_ITEM = grupo;
        item.CD_ITEM_DESP_ASST = 500 + grupo;
        // Only the last two flags vary, and only group 2 has them false;
        // grupo2SemCoparticipacaoESeguros relies on that difference alone.
        item.flags = {true, true, true, false, grupo != 2, grupo != 2};
        itens << item;
    }
    return itens;
}

// An unset optional leaves that value absent, and the tests expect such cells to show blank.
AnnexIIARow linha(int grupo, std::optional<qint64> beneficiarios = {}, std::optional<double> despesa = {}) {
    AnnexIIARow row;
    row.CD_TIPO_EXPOSTO = grupo;
    row.NR_BENE = beneficiarios;
    row.VL_TOTL_DESP_ASST = despesa;
    return row;
}

// A model of one quarter under the model tester, editable.
struct Fixture {
    Model model;
    // Declared after model, so the tester is destroyed first and never watches a destroyed model.
    std::unique_ptr<QAbstractItemModelTester> tester;

    // By default a 2006 quarter with rows for all three groups and no values, so every data cell
    // starts blank.
    explicit Fixture(const QDate& trimestre = QDate(2006, 10, 1),
                     const QList<AnnexIIARow>& linhas = {linha(1), linha(2), linha(3)}) {
        // Attached before carrega so the signals of the load are checked too; QtTest mode turns
        // any model violation into a failure of the running test.
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.carrega(trimestre, Grupos, catalogo(), linhas);
        model.setEditavel(true);
    }
    // Reads the cell state through the custom EstadoRole, converted back to the enum.
    Estado estado(int row, int column) const {
        return model.data(model.index(row, column), Model::EstadoRole).value<Estado>();
    }
    QString texto(int row, int column) const { return model.data(model.index(row, column)).toString(); }
};

} // namespace

// Each slot is one test; a slot ending in _data supplies the rows for the slot of the same name.
class TstAnexoIIA : public QObject {
    Q_OBJECT

private slots:
    void linhasNaOrdemDasDescricoes() {
        Fixture f;
        // Three group rows plus the total row.
        QCOMPARE(f.model.rowCount(), 4);
        QCOMPARE(f.model.columnCount(), 7);
        QCOMPARE(f.texto(G1, Model::Grupo), QStringLiteral(" 1.1. Beneficiários Expostos"));
        QCOMPARE(f.texto(G3, Model::Grupo), QStringLiteral(" 1.2. Beneficiários Não Expostos"));
        QCOMPARE(f.texto(G2, Model::Grupo), QStringLiteral(" 1.3. Expostos Não Beneficiários"));
        QCOMPARE(f.texto(Total, Model::Grupo), QStringLiteral(" 1.4. Total"));
        // The hidden Codigo column confirms that row G2 holds group code 2.
        QCOMPARE(f.texto(G2, Model::Codigo), QStringLiteral("2"));
        QVERIFY(!f.model.colunaVisivel(Model::Codigo));
        QCOMPARE(f.model.celulaInicial(), f.model.index(G1, Model::Quantidade));
    }

    // The total row follows the text being typed (previa) and the committed values (setData); it is blank
    // when every group cell of its column is.
    void totalAcompanhaDigitacao_data() {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("soloA");
        QTest::addColumn<QString>("soma");
        QTest::newRow("quantidade") << int(Model::Quantidade) << "10"
                                    << "5"
                                    << "10"
                                    << "15";
        QTest::newRow("despesa") << int(Model::Despesa) << "0,10"
                                 << "0,2"
                                 << "0,10"
                                 << "0,30";
        QTest::newRow("milhares") << int(Model::Eventos) << "999999999"
                                  << "1"
                                  << "999.999.999"
                                  << "1.000.000.000";
    }
    void totalAcompanhaDigitacao() {
        QFETCH(int, coluna);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, soloA);
        QFETCH(QString, soma);
        Fixture f;
        QCOMPARE(f.texto(Total, coluna), QString());
        // Set up before previa so it records the dataChanged the preview emits for the total cell.
        QSignalSpy mudou(&f.model, &QAbstractItemModel::dataChanged);
        const QModelIndex total = f.model.index(Total, coluna);

        f.model.previa(f.model.index(G1, coluna), a);
        QCOMPARE(f.texto(Total, coluna), soloA);
        // A preview alone must notify the total cell, or a view would not repaint it while the
        // user types.
        QVERIFY(std::any_of(mudou.cbegin(), mudou.cend(),
                            [&](const QList<QVariant>& args) { return args.at(0).toModelIndex() == total; }));
        QVERIFY(f.model.setData(f.model.index(G1, coluna), a));
        // Ends G1's preview, so its committed value stands from here on.
        f.model.previa(f.model.index(G1, coluna), std::nullopt);
        f.model.previa(f.model.index(G3, coluna), b);
        // The total combines G1's stored value with G3's preview.
        QCOMPARE(f.texto(Total, coluna), soma);
        // An edit left without committing shows the stored values' total again.
        f.model.previa(f.model.index(G3, coluna), std::nullopt);
        QCOMPARE(f.texto(Total, coluna), soloA);
        QVERIFY(f.model.setData(f.model.index(G3, coluna), b));
        QCOMPARE(f.texto(Total, coluna), soma);

        // Clearing both, first while typing, then for good.
        f.model.previa(f.model.index(G1, coluna), QString());
        // An empty preview changes the total at once, before anything is committed.
        QVERIFY(f.texto(Total, coluna) != soma);
        QVERIFY(f.model.setData(f.model.index(G1, coluna), QString()));
        QVERIFY(f.model.setData(f.model.index(G3, coluna), QString()));
        QCOMPARE(f.texto(Total, coluna), QString());
        // A blank total is still a label: not editable, and setData refuses it.
        QCOMPARE(f.estado(Total, coluna), Estado::Rotulo);
        QVERIFY(!(f.model.flags(total) & Qt::ItemIsEditable));
        QVERIFY(!f.model.setData(total, QStringLiteral("1")));
    }

    // Totals at load: the sum of the stored values, blank columns stay blank.
    void totaisAoCarregar() {
        // Quantidade 10 + 5 = 15, Despesa 1.5 + 2.25 = 3.75 shown as 3,75; Eventos is never set,
        // so its total stays blank.
        Fixture f(QDate(2006, 10, 1), {linha(1, 10, 1.5), linha(2, {}, 2.25), linha(3, 5)});
        QCOMPARE(f.texto(Total, Model::Quantidade), QStringLiteral("15"));
        QCOMPARE(f.texto(Total, Model::Despesa), QStringLiteral("3,75"));
        QCOMPARE(f.texto(Total, Model::Eventos), QString());
    }

    // The catalogue gives group 2 no co-participation and no insurance: those cells stay grey, refuse a
    // value and are passed over by the cursor.
    void grupo2SemCoparticipacaoESeguros() {
        Fixture f;
        for (int coluna : {Model::Coparticipacao, Model::Seguros}) {
            QCOMPARE(f.estado(G2, coluna), Estado::Bloqueada);
            QVERIFY(!(f.model.flags(f.model.index(G2, coluna)) & Qt::ItemIsEditable));
            QVERIFY(!f.model.setData(f.model.index(G2, coluna), QStringLiteral("1")));
            QCOMPARE(f.estado(G1, coluna), Estado::Editavel);
        }
        QCOMPARE(f.estado(G2, Model::Despesa), Estado::Editavel);
        // The state is also readable as a plain int with the enum's value.
        QCOMPARE(f.model.data(f.model.index(G2, Model::Seguros), Model::EstadoRole).toInt(),
                 int(Estado::Bloqueada));
        // From G2's Despesa the cursor skips the two grey cells and the total row, wrapping to the
        // first group row.
        QCOMPARE(f.model.proximaCelulaEditavel(f.model.index(G2, Model::Despesa)),
                 f.model.index(G1, Model::Quantidade));
    }

    // A group whose annex row does not exist takes nothing: a typed value could not be stored.
    void linhaInexistenteNaoEditavel() {
        // Group 3 has no annex row but still appears at its sorted row.
        Fixture f(QDate(2006, 10, 1), {linha(1), linha(2)});
        QCOMPARE(f.texto(G3, Model::Grupo), QStringLiteral(" 1.2. Beneficiários Não Expostos"));
        for (int coluna = Model::Quantidade; coluna <= Model::Seguros; ++coluna) {
            QCOMPARE(f.estado(G3, coluna), Estado::Bloqueada);
            QVERIFY(!f.model.setData(f.model.index(G3, coluna), QStringLiteral("1")));
        }
        // From G1's last column the cursor skips the whole G3 row.
        QCOMPARE(f.model.proximaCelulaEditavel(f.model.index(G1, Model::Seguros)),
                 f.model.index(G2, Model::Quantidade));
        // Refused setData calls leave the model unmodified.
        QVERIFY(!f.model.modificado());
    }

    // Worked numbers: in 2007 the header grows from 54 to 84 and the grid height from 134 to 164,
    // both by 30. Seguros widens from 105 to 125, and the grid width goes from 755 to 775, both by
    // 20. The window exceeds the grid by 23 by 138 in both eras.
    void cabecalhosPorEra_data() {
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<QString>("coparticipacao");
        QTest::addColumn<QString>("seguros");
        QTest::addColumn<int>("altura");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QSize>("grade");
        QTest::addColumn<QSize>("janela");
        QTest::newRow("2005-2006") << QDate(2006, 10, 1)
                                   << "5. Partic. Benef.\nem Eventos\nIndenizáveis:\nCo-participação"
                                   << "6. Recuperação de\nEventos\nIndenizáveis:\nSeguros" << 54 << 105
                                   << QSize(755, 134) << QSize(778, 272);
        QTest::newRow("2007")
            << QDate(2007, 1, 1) << "\n5. Partic. Benef.\nem Eventos\nIndenizáveis:\nCo-participação"
            << "\n6. Recuperação\nde Despesas com\nEventos/Sinistros\nIndenizáveis -\nSeguros" << 84 << 125
            << QSize(775, 164) << QSize(798, 302);
    }
    void cabecalhosPorEra() {
        QFETCH(QDate, trimestre);
        Fixture f(trimestre);
        // Quantidade, Eventos, Grupo and Coparticipacao widths are the same in both eras.
        QCOMPARE(f.model.headerData(Model::Quantidade, Qt::Horizontal).toString(),
                 QStringLiteral("\n2. Quantidade"));
        QCOMPARE(f.model.headerData(Model::Eventos, Qt::Horizontal).toString(),
                 QStringLiteral("\n3. Nº. de\nEventos"));
        QTEST(f.model.headerData(Model::Coparticipacao, Qt::Horizontal).toString(), "coparticipacao");
        QTEST(f.model.headerData(Model::Seguros, Qt::Horizontal).toString(), "seguros");
        QTEST(f.model.alturaDoCabecalho(), "altura");
        QTEST(f.model.larguraDaColuna(Model::Seguros), "largura");
        QCOMPARE(f.model.larguraDaColuna(Model::Grupo), 220);
        QCOMPARE(f.model.larguraDaColuna(Model::Coparticipacao), 105);
        QTEST(f.model.tamanhoDaGrade(), "grade");
        QTEST(f.model.tamanhoDaJanela(), "janela");
    }

    void dicas() {
        Fixture f;
        QCOMPARE(
            f.model.data(f.model.index(G3, Model::Quantidade), Qt::ToolTipRole).toString(),
            QStringLiteral("Quantidade de beneficiários não-expostos, que somado ao número\nde beneficiários "
                           "expostos deve representar o número total de \nbeneficiários da operadora."));
        // The total row's Quantidade reuses the tooltip of G2's cell in that column.
        QCOMPARE(f.model.data(f.model.index(Total, Model::Quantidade), Qt::ToolTipRole),
                 f.model.data(f.model.index(G2, Model::Quantidade), Qt::ToolTipRole));
        QCOMPARE(
            f.model.data(f.model.index(Total, Model::Grupo), Qt::ToolTipRole).toString(),
            QStringLiteral("Valor total dos itens relacionados aos grupos de beneficiários da operadora"));
    }

    // A paste is validated whole: one bad cell (an unreadable value, a grey cell) changes nothing.
    void colaTudoOuNada_data() {
        // linha and coluna anchor the block's top-left cell; tabs separate columns and line breaks
        // separate rows; erro is the message cola returns. The 2x2 block puts x on G3's Eventos,
        // and the message quotes the header with its line breaks turned to spaces. The 2x3 block
        // from G3's Despesa reaches G2's grey Coparticipacao. Two rows from G2 reach the total
        // row, and three rows would pass row 3, the last one.
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("bloco");
        QTest::addColumn<QString>("erro");
        QTest::newRow("valor ilegível") << G1 << int(Model::Quantidade) << "1\t2\n3\tx"
                                        << "Grupo \"1.2. Beneficiários Não Expostos\", coluna \"3. Nº. de "
                                           "Eventos\": Valor inválido";
        QTest::newRow("célula cinza")
            << G3 << int(Model::Despesa) << "1\t2\t3\n4\t5\t6"
            << "Grupo \"1.3. Expostos Não Beneficiários\", coluna \"5. Partic. "
               "Benef. em Eventos Indenizáveis: Co-participação\": célula não editável";
        QTest::newRow("linha do total")
            << G2 << int(Model::Quantidade) << "1\n2"
            << "Grupo \"1.4. Total\", coluna \"2. Quantidade\": célula não editável";
        QTest::newRow("fora da grade") << G2 << int(Model::Quantidade) << "1\n2\n3"
                                       << "A área colada ultrapassa os limites do quadro.";
    }
    void colaTudoOuNada() {
        QFETCH(int, linha);
        QFETCH(int, coluna);
        QFETCH(QString, bloco);
        Fixture f;
        // cola yields nullopt on success, which value_or turns into an empty string.
        QTEST(f.model.cola(f.model.index(linha, coluna), bloco).value_or(QString()), "erro");
        // Every data cell is still blank, so a rejected paste applies no part of the block.
        for (int row = 0; row < f.model.rowCount(); ++row)
            for (int column = Model::Quantidade; column <= Model::Seguros; ++column)
                QCOMPARE(f.texto(row, column), QString());
        QVERIFY(!f.model.modificado());

        // CRLF line ends and a trailing break are accepted, and 1.000 reads as 1000. The block
        // puts 1000 and 2 into G1's Quantidade and Eventos, and 3 and 5 into G3's. The Quantidade
        // total is then 1000 + 3, shown as 1.003.
        QCOMPARE(f.model.cola(f.model.index(G1, Model::Quantidade), QStringLiteral("1.000\t2\r\n3\t5\r\n")),
                 std::nullopt);
        QCOMPARE(f.texto(G3, Model::Eventos), QStringLiteral("5"));
        QCOMPARE(f.texto(Total, Model::Quantidade), QStringLiteral("1.003"));
        // A successful paste marks the model modified.
        QVERIFY(f.model.modificado());
    }

    // A read-only quarter's grid takes nothing, typed or pasted.
    void somenteConsulta() {
        Fixture f;
        // Turns off the editing the Fixture had turned on.
        f.model.setEditavel(false);
        QVERIFY(!(f.model.flags(f.model.index(G1, Model::Quantidade)) & Qt::ItemIsEditable));
        QVERIFY(!f.model.setData(f.model.index(G1, Model::Quantidade), QStringLiteral("1")));
        // A read-only grid answers a paste with a message, never with nullopt.
        QVERIFY(f.model.cola(f.model.index(G1, Model::Quantidade), QStringLiteral("1")).has_value());
        QCOMPARE(f.texto(G1, Model::Quantidade), QString());
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TstAnexoIIA)
#include "tst_anexoiia.moc"

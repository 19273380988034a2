#include "coleta/ColetaAnexoIII.h"
#include "common/Trimestre.h"
#include "data/Modulos.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <memory>

using namespace zep;
using Model = AnexoIIIModel;
using Estado = ModeloDeGrade::EstadoCelula;
using Gravacao = ColetaAnexo::Gravacao;
// Item code -> the events field of its CSV line.
using Valores = QHash<int, QString>;

namespace {

const QString Oper = QStringLiteral("123455");
const QDate T2006(2006, 10, 1);
const QDate T2007(2007, 1, 1);

// The Anexo II events (expense table of condition 1) and the annex events each era's quarter starts with.
// 2005-2006: exams 66 and 72 under 3, therapy 84 under 4, hospitalisations 5 and consultations 6 keyed
// themselves; in the annex the breakdown of 5 (91, 92), a specialty of 6 (39) and two procedures of 96.
// From 2007: exams 66 and 10 under 3, 131 and 132 under 5, the psychiatric admissions 179 (also in their
// annex row, as the expense save leaves it), and two procedures of 139.
QHash<int, int> anexoIIDoTrimestre(const QDate& q) {
    if (q < T2007)
        return {{66, 7}, {72, 3}, {84, 2}, {5, 40}, {6, 100}};
    return {{66, 7}, {10, 3}, {131, 20}, {132, 5}, {6, 100}, {179, 8}};
}
QHash<int, int> anexoIIIDoTrimestre(const QDate& q) {
    if (q < T2007)
        return {{91, 10}, {92, 5}, {39, 4}, {49, 2}, {50, 3}};
    return {{39, 4}, {40, 6}, {49, 2}, {50, 3}, {179, 8}};
}

// A database with one operator and the data modules on it, today fixed; the Anexo III screen model under
// the model tester.
struct Fixture {
    test::TempBase base;
    Modulos m;
    test::ScriptedMessenger messenger;
    ColetaAnexoIII coleta{m, messenger};
    std::unique_ptr<QAbstractItemModelTester> tester;

    Fixture() {
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db).operadora(Oper, "Alfa Saúde", "11222333000181");
        }
        m.dm.setToday([] { return QDate(2026, 12, 13); });
        if (!m.dm.conecta(base.file(), Oper, messenger))
            qFatal("no connection");
        tester = std::make_unique<QAbstractItemModelTester>(
            &coleta.modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    Model& modelo() { return coleta.modelo(); }

    // Registers a quarter with an active plan, its Anexo II events and, when given, its annex rows.
    void trimestre(const QDate& q, const QHash<int, int>& anexoII, const QHash<int, int>& anexoIII) {
        test::QuarterBuilder b(m.dm.db(), Oper, q);
        b.trimestre(q, 1, 1000).carteiraCompleta(true);
        QList<test::QuarterBuilder::Item> itens;
        for (auto it = anexoII.cbegin(); it != anexoII.cend(); ++it)
            itens.append({it.key(), {QVariant(), it.value()}});
        b.itens(1, 0, annexEdition(AnnexTable::AnexoII, q), itens);
        for (auto it = anexoIII.cbegin(); it != anexoIII.cend(); ++it)
            b.anexoIII(it.key(), it.value());
    }
    void trimestreDaEra(const QDate& q) { trimestre(q, anexoIIDoTrimestre(q), anexoIIIDoTrimestre(q)); }

    // Opens the screen on a quarter, as the main window does.
    bool abre(const QDate& q) {
        m.dm.contexto().TrimestreAtual = q;
        return coleta.carrega();
    }

    int linha(int item) { return modelo().linhaDoItem(item); }
    QModelIndex celula(int item) { return modelo().index(linha(item), Model::Eventos); }
    QString texto(int item) { return modelo().data(celula(item)).toString(); }

    QVariant gravado(const QDate& q, int item) {
        return m.dm.db().scalar(QStringLiteral("SELECT NR_EVEN FROM TB_ZEP_ANEXO_III WHERE NR_REGS_OPER = ? "
                                               "AND DT_INIC_VIGN = ? AND CD_ITEM_DESP_ASST = ?"),
                                {Oper, Database::toSql(q), item});
    }
    void executa(const QString& sql, const QVariantList& params) { m.dm.db().query(sql, params); }
};

} // namespace

class TstAnexoIII : public QObject {
    Q_OBJECT

private slots:
    // What each row shows and how it is painted. Parents show their Anexo II totals except the ones the
    // bottom-up walk reaches, which stops after 96 (2005-2006) or 179 (2007 on); 179 shows its stored
    // value. Children counted in the expense tables show those events (their annex rows, created at
    // opening, take them at once) and are never keyed.
    void linhas_data() {
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("destaque");
        const int editavel = int(Estado::Editavel), calculada = int(Estado::Calculada);
        const int branca = int(Estado::Rotulo);
        QTest::newRow("2006 exames: total do Anexo II") << T2006 << 3 << "10" << calculada << true;
        QTest::newRow("2006 ressonância espelhada, em branco") << T2006 << 66 << "7" << branca << false;
        QTest::newRow("2006 exame sem despesa, em branco") << T2006 << 80 << "" << branca << false;
        QTest::newRow("2006 terapias") << T2006 << 4 << "2" << calculada << true;
        QTest::newRow("2006 internações: Anexo II, não a soma") << T2006 << 5 << "40" << calculada << true;
        QTest::newRow("2006 internação digitada") << T2006 << 91 << "10" << editavel << false;
        QTest::newRow("2006 consultas: Anexo II") << T2006 << 6 << "100" << calculada << true;
        QTest::newRow("2006 96: soma dos filhos") << T2006 << 96 << "5" << calculada << true;
        QTest::newRow("2006 procedimento vazio") << T2006 << 58 << "" << editavel << false;
        QTest::newRow("2007 exames") << T2007 << 3 << "10" << calculada << true;
        QTest::newRow("2007 ressonância espelhada, cinza") << T2007 << 66 << "7" << calculada << false;
        QTest::newRow("2007 exames de 10 espelhados") << T2007 << 10 << "3" << calculada << false;
        QTest::newRow("2007 internações") << T2007 << 5 << "25" << calculada << true;
        QTest::newRow("2007 internação espelhada") << T2007 << 131 << "20" << calculada << false;
        QTest::newRow("2007 consulta digitada") << T2007 << 39 << "4" << editavel << false;
        QTest::newRow("2007 179: valor gravado, não 0") << T2007 << 179 << "8" << calculada << true;
        QTest::newRow("2007 139: soma dos filhos") << T2007 << 139 << "5" << calculada << true;
    }
    void linhas() {
        QFETCH(QDate, trimestre);
        QFETCH(int, item);
        QFETCH(QString, texto);
        QFETCH(int, estado);
        QFETCH(bool, destaque);
        Fixture f;
        f.trimestreDaEra(trimestre);
        QVERIFY(f.abre(trimestre));
        QVERIFY(f.linha(item) >= 0);
        QCOMPARE(f.texto(item), texto);
        // The view reads the state as a number.
        QCOMPARE(f.celula(item).data(ModeloDeGrade::EstadoRole).toInt(), estado);
        QCOMPARE(bool(f.modelo().flags(f.celula(item)) & Qt::ItemIsEditable),
                 estado == int(Estado::Editavel));
        QCOMPARE(f.modelo().index(f.linha(item), Model::Item).data(ModeloDeGrade::DestaqueRole).toBool(),
                 destaque);
        QVERIFY(!f.modelo().setData(f.celula(66), QStringLiteral("1")));
        QCOMPARE(f.texto(66), QStringLiteral("7"));
    }

    // A child keyed in the annex whose row does not exist is not editable (a read-only quarter is never
    // given rows); releasing the quarter for editing creates its rows and opens the cell. Without its row,
    // an item counted in the expense tables shows their sum.
    void linhaSemRegistro() {
        Fixture f;
        f.trimestre(T2006, anexoIIDoTrimestre(T2006), {{91, 10}});
        f.trimestreDaEra(T2007);
        QVERIFY(f.abre(T2007));
        QCOMPARE(f.coleta.selecionaPeriodo(int(f.coleta.trimestres().indexOf(T2006))),
                 ColetaAnexo::Selecao::Carregado);
        QVERIFY(!f.coleta.editavel());
        QVERIFY(f.modelo().celulaEditavel(f.linha(91), Model::Eventos));
        QVERIFY(!f.modelo().celulaEditavel(f.linha(92), Model::Eventos));
        QCOMPARE(f.texto(66), QStringLiteral("7"));
        QVERIFY(!f.gravado(T2006, 92).isValid());

        f.coleta.liberaEdicao();
        QVERIFY(f.modelo().celulaEditavel(f.linha(92), Model::Eventos));
        QVERIFY(f.modelo().setData(f.celula(92), QStringLiteral("3")));
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QCOMPARE(f.gravado(T2006, 92).toInt(), 3);
        QCOMPARE(f.gravado(T2006, 66).toInt(), 7);
    }

    // Typing under 96 (139 from 2007) changes that parent at once; the parents above keep their Anexo II
    // totals and 179 its stored value. An edit that ends without being committed puts the totals back (the
    // end of another cell's edit does not); a committed one keeps them.
    void previa_data() {
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<int>("superior");
        QTest::addColumn<int>("fixo");
        QTest::addColumn<QString>("fixoTexto");
        QTest::newRow("2006") << T2006 << 96 << 6 << "100";
        QTest::newRow("2007") << T2007 << 139 << 179 << "8";
    }
    void previa() {
        QFETCH(QDate, trimestre);
        QFETCH(int, superior);
        QFETCH(int, fixo);
        QFETCH(QString, fixoTexto);
        Fixture f;
        f.trimestreDaEra(trimestre);
        QVERIFY(f.abre(trimestre));
        QCOMPARE(f.texto(superior), QStringLiteral("5"));

        f.modelo().previa(f.celula(49), QStringLiteral("1"));
        QCOMPARE(f.texto(superior), QStringLiteral("4"));
        f.modelo().previa(f.celula(49), QStringLiteral("1200"));
        QCOMPARE(f.texto(superior), QStringLiteral("1.203"));
        QCOMPARE(f.texto(49), QStringLiteral("2"));
        // The editor of the cell left before goes only after this one opened.
        f.modelo().previa(f.celula(50), std::nullopt);
        QCOMPARE(f.texto(superior), QStringLiteral("1.203"));
        f.modelo().previa(f.celula(49), QString());
        QCOMPARE(f.texto(superior), QStringLiteral("3"));
        QCOMPARE(f.texto(fixo), fixoTexto);
        QCOMPARE(f.texto(6), QStringLiteral("100"));
        QVERIFY(!f.modelo().modificado());
        f.modelo().previa(f.celula(49), std::nullopt);
        QCOMPARE(f.texto(superior), QStringLiteral("5"));

        f.modelo().previa(f.celula(49), QStringLiteral("1200"));
        QVERIFY(f.modelo().setData(f.celula(49), QStringLiteral("1200")));
        f.modelo().previa(f.celula(49), std::nullopt);
        QCOMPARE(f.texto(49), QStringLiteral("1.200"));
        QCOMPARE(f.texto(superior), QStringLiteral("1.203"));
        QCOMPARE(f.texto(fixo), fixoTexto);
        QVERIFY(f.modelo().modificado());
    }

    // The cursor enters on the events of the second row; that row (66, counted in the expense tables) may
    // not be keyed, so it goes on to the first cell that may.
    void celulaInicial_data() {
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<int>("item");
        QTest::newRow("2006") << T2006 << 91;
        QTest::newRow("2007") << T2007 << 39;
    }
    void celulaInicial() {
        QFETCH(QDate, trimestre);
        QFETCH(int, item);
        Fixture f;
        f.trimestreDaEra(trimestre);
        QVERIFY(f.abre(trimestre));
        QCOMPARE(f.modelo().codigoDaLinha(1), 66);
        QCOMPARE(f.modelo().celulaInicial(), f.celula(item));
    }

    // Headers, layout and labels: the reference immediately followed by the description, item 3 read as
    // "Exames", and from 2007 item 5 as the hospital care it covers.
    void cabecalhos_data() {
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<QString>("rotulo5");
        QTest::newRow("2006") << T2006 << "3 - Internações";
        QTest::newRow("2007") << T2007 << "3 - Internações e outros atendimentos hospitalares";
    }
    void cabecalhos() {
        QFETCH(QDate, trimestre);
        QFETCH(QString, rotulo5);
        Fixture f;
        f.trimestreDaEra(trimestre);
        QVERIFY(f.abre(trimestre));
        const Model& modelo = f.modelo();
        QCOMPARE(f.coleta.titulo(), QStringLiteral("Anexo III"));
        QCOMPARE(modelo.headerData(Model::Item, Qt::Horizontal).toString(), QStringLiteral("\nItem"));
        QCOMPARE(modelo.headerData(Model::Eventos, Qt::Horizontal).toString(),
                 QStringLiteral("\nNº de Eventos"));
        QVERIFY(!modelo.colunaVisivel(Model::Codigo));
        QCOMPARE(modelo.larguraDaColuna(Model::Item), 350);
        QCOMPARE(modelo.larguraDaColuna(Model::Eventos), 105);
        QCOMPARE(modelo.tamanhoDaGrade().height(), 381);
        QCOMPARE(modelo.rotulo(f.linha(3)), QStringLiteral("1 - Exames"));
        QCOMPARE(modelo.rotulo(f.linha(5)), rotulo5);
        QCOMPARE(modelo.rotulo(f.linha(39)), QStringLiteral("4.1 - Consultas em clínica médica"));
        QVERIFY(
            modelo.data(f.celula(39), Qt::ToolTipRole).toString().startsWith(u"Somatório das ocorrências"));
    }

    // The save writes the cells that may be keyed (a blank one as NULL) and nothing else: figures another
    // workstation's expense save wrote meanwhile into the mirrored rows and into 179 stay.
    void gravaSoOsEditaveis() {
        Fixture f;
        f.trimestreDaEra(T2007);
        QVERIFY(f.abre(T2007));
        QVERIFY(f.modelo().setData(f.celula(39), QStringLiteral("12")));
        QVERIFY(f.modelo().setData(f.celula(40), QString()));
        const QString sql =
            QStringLiteral("UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = ? WHERE CD_ITEM_DESP_ASST = ?");
        f.executa(sql, {50, 66});
        f.executa(sql, {9, 179});

        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QCOMPARE(f.gravado(T2007, 39).toInt(), 12);
        QVERIFY(f.gravado(T2007, 40).isValid() && f.gravado(T2007, 40).isNull());
        QCOMPARE(f.gravado(T2007, 49).toInt(), 2);
        QCOMPARE(f.gravado(T2007, 66).toInt(), 50);
        QCOMPARE(f.gravado(T2007, 179).toInt(), 9);
        QVERIFY(f.messenger.messages.isEmpty());
        // Read back: what is stored is shown.
        QCOMPARE(f.texto(66), QStringLiteral("50"));
        QCOMPARE(f.texto(179), QStringLiteral("9"));
    }

    // A row gone between the load and the save (another workstation) refuses the whole save: nothing is
    // written and the typed values stay on screen.
    void gravacaoSemRegistroNaoGravaNada() {
        Fixture f;
        f.trimestreDaEra(T2007);
        QVERIFY(f.abre(T2007));
        QVERIFY(f.modelo().setData(f.celula(39), QStringLiteral("12")));
        QVERIFY(f.modelo().setData(f.celula(40), QStringLiteral("13")));
        f.executa(QStringLiteral("DELETE FROM TB_ZEP_ANEXO_III WHERE CD_ITEM_DESP_ASST = ?"), {40});

        QCOMPARE(f.coleta.grava(), Gravacao::Recusado);
        QCOMPARE(f.messenger.messages.size(), 1);
        QVERIFY(f.messenger.messages.constFirst().contains(u"item 40"));
        QCOMPARE(f.gravado(T2007, 39).toInt(), 4);
        QCOMPARE(f.texto(39), QStringLiteral("12"));
        QVERIFY(f.modelo().modificado());
    }

    // A screen opened on a quarter without annex rows (here a read-only one, which is never given rows)
    // says so and does not open; chosen later in the list, such a quarter is shown without a word (179,
    // without its row, shows nothing rather than a sum). An editable quarter without rows gets them and
    // opens.
    void semRegistros() {
        Fixture f;
        f.trimestre(T2006, anexoIIDoTrimestre(T2006), {});
        f.trimestre(T2007, anexoIIDoTrimestre(T2007), {});
        QVERIFY(!f.abre(T2006));
        QCOMPARE(f.messenger.messages, QStringList{ColetaAnexoIII::SemItens});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Information});
        QVERIFY(!f.gravado(T2006, 91).isValid());

        const QDate T2007b(2007, 4, 1);
        Fixture g;
        g.trimestre(T2007, anexoIIDoTrimestre(T2007), {});
        g.trimestre(T2007b, anexoIIDoTrimestre(T2007), {});
        QVERIFY(g.abre(T2007b));
        QCOMPARE(g.gravado(T2007b, 66).toInt(), 7);
        QCOMPARE(g.gravado(T2007b, 179).toInt(), 8);
        QCOMPARE(g.coleta.selecionaPeriodo(int(g.coleta.trimestres().indexOf(T2007))),
                 ColetaAnexo::Selecao::Carregado);
        QCOMPARE(g.coleta.trimestre(), T2007);
        QVERIFY(g.messenger.messages.isEmpty());
        QVERIFY(!g.gravado(T2007, 66).isValid());
        QCOMPARE(g.texto(66), QStringLiteral("7"));
        QCOMPARE(g.texto(179), QString());
        QVERIFY(!g.modelo().celulaEditavel(g.linha(39), Model::Eventos));
    }

    // The CSV holds the values the screen shows, parents included, and re-imports as it is.
    void csvIdaEVolta() {
        Fixture f;
        f.trimestreDaEra(T2007);
        QVERIFY(f.abre(T2007));
        const QString csv = f.coleta.exportaCsv();
        const QStringList linhas = csv.split(u'\n');
        QCOMPARE(linhas.constFirst(), QStringLiteral("item;descricao;eventos"));
        QCOMPARE(linhas.at(1), QStringLiteral("3;1 - Exames;10"));
        QVERIFY(linhas.contains(QStringLiteral("179;5 - Internações psiquiátricas;8")));
        QVERIFY(linhas.contains(QStringLiteral("139;6 - Procedimentos selecionados;5")));
        QCOMPARE(linhas.size(), f.modelo().rowCount() + 2);

        QCOMPARE(f.coleta.importaCsv(csv.toUtf8()), QStringList());
        QVERIFY(!f.modelo().modificado());
        QCOMPARE(f.coleta.exportaCsv(), csv);
    }

    // An import changes the cells that may be keyed, all or nothing: with one bad line, the good change
    // beside it (39 to 15) is not made either. A parent's value must be the total of the file's children.
    void importacao_data() {
        QTest::addColumn<Valores>("valores");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("erro");
        QTest::newRow("aceita") << Valores{{39, "15"}, {49, "4"}, {139, "7"}} << QString() << QString();
        QTest::newRow("valor inválido")
            << Valores{{39, "15"}, {40, "abc"}} << QString() << "linha %1, eventos: Valor inválido|40";
        QTest::newRow("item espelhado")
            << Valores{{39, "15"}, {66, "99"}} << QString() << "linha %1, eventos: célula não editável|66";
        QTest::newRow("total desatualizado")
            << Valores{{39, "15"}, {49, "4"}} << QString() << "linha %1, eventos: célula não editável|139";
        QTest::newRow("179 calculado")
            << Valores{{39, "15"}, {179, "0"}} << QString() << "linha %1, eventos: célula não editável|179";
        QTest::newRow("item desconhecido") << Valores{{39, "15"}} << "999;Outro;1"
                                           << "item: o item \"999\" não pertence a este anexo";
        QTest::newRow("item repetido") << Valores{{39, "15"}} << "40;x;1"
                                       << "item: o item 40 já foi informado na linha";
    }
    void importacao() {
        QFETCH(Valores, valores);
        QFETCH(QString, extra);
        QFETCH(QString, erro);
        Fixture f;
        f.trimestreDaEra(T2007);
        QVERIFY(f.abre(T2007));
        QStringList linhas = f.coleta.exportaCsv().split(u'\n');
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            QString& linha = linhas[f.linha(it.key()) + 1];
            linha = linha.left(linha.lastIndexOf(u';') + 1) + it.value();
        }
        if (!extra.isEmpty())
            linhas.insert(linhas.size() - 1, extra);

        const QStringList erros = f.coleta.importaCsv(linhas.join(u'\n').toUtf8());
        if (erro.isEmpty()) {
            QCOMPARE(erros, QStringList());
            QCOMPARE(f.texto(39), QStringLiteral("15"));
            QCOMPARE(f.texto(139), QStringLiteral("7"));
            QVERIFY(f.modelo().modificado());
            return;
        }
        QCOMPARE(erros.size(), 1);
        const QStringList partes = erro.split(u'|');
        const QString esperado =
            partes.size() > 1 ? partes.at(0).arg(f.linha(partes.at(1).toInt()) + 2) : partes.at(0);
        QVERIFY2(erros.constFirst().contains(esperado), qPrintable(erros.constFirst()));
        QCOMPARE(f.texto(39), QStringLiteral("4"));
        QCOMPARE(f.texto(139), QStringLiteral("5"));
        QVERIFY(!f.modelo().modificado());
    }

    // A paste is one change or none: a bad value or a cell that may not be keyed refuses all of it.
    void cola() {
        Fixture f;
        f.trimestreDaEra(T2007);
        QVERIFY(f.abre(T2007));
        Model& modelo = f.modelo();
        QVERIFY(modelo.cola(f.celula(49), QStringLiteral("5\nabc\n"))
                    .value_or(QString())
                    .contains(u"Valor inválido"));
        QVERIFY(modelo.cola(f.celula(58), QStringLiteral("5\n6\n")).value_or(QString()).contains(u"limites"));
        QVERIFY(modelo.cola(f.celula(47), QStringLiteral("5\n6\n"))
                    .value_or(QString())
                    .contains(u"não editável"));
        QCOMPARE(f.texto(49), QStringLiteral("2"));
        QCOMPARE(f.texto(47), QString());
        QVERIFY(!modelo.modificado());

        QCOMPARE(modelo.cola(f.celula(49), QStringLiteral("5\r\n6\r\n")), std::nullopt);
        QCOMPARE(f.texto(49), QStringLiteral("5"));
        QCOMPARE(f.texto(50), QStringLiteral("6"));
        QCOMPARE(f.texto(139), QStringLiteral("11"));
        QVERIFY(modelo.modificado());
    }
};

QTEST_GUILESS_MAIN(TstAnexoIII)
#include "tst_anexoiii.moc"

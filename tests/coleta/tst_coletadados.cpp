#include "coleta/ColetaDados.h"
#include "common/Error.h"
#include "data/CatalogoStore.h"
#include "data/Modulos.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"

#include <QTest>
#include <functional>

using namespace zep;
using Model = QuadroDespesasModel;
using Gravacao = ColetaDados::Gravacao;
using Selecao = ColetaDados::Selecao;

namespace {

const QString Oper = QStringLiteral("123455");
const QString MsgBeneficiarios = QStringLiteral("Número de Beneficiários maior que o total da operadora.");

// Notes at every message whether another workstation could take the write lock at that moment: no dialog
// may wait while this program holds it.
class ProbingMessenger : public test::ScriptedMessenger {
public:
    QString file;
    // Run before the probe (a test that holds a lock itself releases it there).
    std::function<void()> antes;
    QList<bool> lockLivre;

    void message(const QString& text, MessageKind kind) override {
        if (antes)
            antes();
        Database other(0);
        other.open(file);
        try {
            other.query(QStringLiteral("BEGIN IMMEDIATE"));
            other.query(QStringLiteral("ROLLBACK"));
            lockLivre << true;
        } catch (const DatabaseError&) {
            lockLivre << false;
        }
        ScriptedMessenger::message(text, kind);
    }
};

// A database with one operator, the data modules on it with today fixed, and the collection model.
struct Fixture {
    test::TempBase base;
    Modulos m;
    ProbingMessenger messenger;
    ColetaDados coleta{m, messenger};

    Fixture() {
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db).operadora(Oper, "Alfa Saúde", "11222333000181");
        }
        messenger.file = base.file();
        m.dm.setToday([] { return QDate(2026, 12, 13); });
        if (!m.dm.conecta(base.file(), Oper, messenger))
            qFatal("no connection");
    }

    test::QuarterBuilder quarter(const QDate& q) { return test::QuarterBuilder(m.dm.db(), Oper, q); }

    // Empty expense rows of every catalogue item of a table, as the characterisation creates them.
    static QList<test::QuarterBuilder::Item> vazio(Database& db, int quadro) {
        QList<test::QuarterBuilder::Item> itens;
        for (const CatalogoStore::Posicao& p : CatalogoStore(db).posicoesDoQuadro(quadro))
            itens.append(test::QuarterBuilder::Item{p.CD_ITEM_DESP_ASST, {}});
        return itens;
    }
    void linhaVazia(const QDate& q, int condicao, int grupo, int quadro) {
        quarter(q).carteira(condicao, grupo, true).itens(condicao, grupo, quadro, vazio(m.dm.db(), quadro));
    }

    // Opens the table of a quarter, condition and group, as the menu entries do.
    void abre(const QDate& q, int condicao, int grupo) {
        WorkingContext& ctx = m.dm.contexto();
        ctx.TrimestreAtual = q;
        ctx.CondicaoAtual = condicao;
        ctx.GrupoAtual = grupo;
        coleta.carrega();
    }

    QModelIndex celula(int item, int coluna) {
        Model& model = coleta.modelo();
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.data(model.index(row, Model::Codigo)).toInt() == item)
                return model.index(row, coluna);
        return {};
    }

    QVariant valor(const QString& sql, const QVariantList& params) { return m.dm.db().scalar(sql, params); }
    QVariant itemDespesa(const char* coluna, const QDate& q, int condicao, int grupo, int item) {
        return valor(QStringLiteral("SELECT %1 FROM RL_ITEM_DESP_ASSISTENCIAL WHERE NR_REGS_OPER = ? AND "
                                    "DT_INIC_VIGN = ? AND CD_COND_CTRT = ? AND CD_TIPO_EXPOSTO = ? AND "
                                    "CD_ITEM_DESP_ASST = ?")
                         .arg(QLatin1String(coluna)),
                     {Oper, Database::toSql(q), condicao, grupo, item});
    }
    QVariant carteira(const char* coluna, const QDate& q, int condicao, int grupo) {
        return valor(QStringLiteral("SELECT %1 FROM RL_CARTEIRA_ASSISTENCIAL WHERE NR_REGS_OPER = ? AND "
                                    "DT_INIC_VIGN = ? AND CD_COND_CTRT = ? AND CD_TIPO_EXPOSTO = ?")
                         .arg(QLatin1String(coluna)),
                     {Oper, Database::toSql(q), condicao, grupo});
    }
    QVariant anexoIII(const QDate& q, int item) {
        return valor(QStringLiteral("SELECT NR_EVEN FROM TB_ZEP_ANEXO_III WHERE NR_REGS_OPER = ? AND "
                                    "DT_INIC_VIGN = ? AND CD_ITEM_DESP_ASST = ?"),
                     {Oper, Database::toSql(q), item});
    }
};

const QDate T2007(2007, 1, 1);

} // namespace

class TstColetaDados : public QObject {
    Q_OBJECT

private slots:
    // A cell emptied by the user is stored as empty, never as 0; a count typed with a fraction is stored
    // rounded; what the table does not show stays as it was.
    void gravaBrancoComoNulo() {
        Fixture f;
        f.quarter(T2007).trimestre(T2007, 1, 1000).carteira(1, 0, true).quadroPreenchido(1, 0, 15);
        f.abre(T2007, 1, 0);
        QVERIFY(f.coleta.editavel());
        QCOMPARE(f.coleta.titulo(), QStringLiteral("Anexo II - Individual e Familiar"));
        QVERIFY(!f.coleta.mostraBeneficiarios());
        Model& model = f.coleta.modelo();
        QVERIFY(model.setData(f.celula(6, Model::Despesa), QString()));
        QVERIFY(model.setData(f.celula(6, Model::Eventos), QStringLiteral("12,6")));
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QVERIFY(f.itemDespesa("VL_TOTL_DESP_ASST", T2007, 1, 0, 6).isNull());
        QCOMPARE(f.itemDespesa("NR_EVEN", T2007, 1, 0, 6).toInt(), 13);
        QCOMPARE(f.itemDespesa("VL_TOTL_DESP_ASST", T2007, 1, 0, 7).toDouble(), 100.0);
        QCOMPARE(f.itemDespesa("VL_RECP_COPT_EXPO", T2007, 1, 0, 6).toDouble(), 2.0);
        QVERIFY(f.carteira("NR_BENE", T2007, 1, 0).isNull());
        QVERIFY(!f.coleta.modificado());
        QCOMPARE(f.messenger.messages, QStringList());
    }

    // Annex III counts the events of an item over every table of the quarter: after keying item 66 in two
    // conditions its annex row holds the sum; an annex item the expense tables do not have keeps its value.
    void anexoIIISomaAsCondicoes() {
        Fixture f;
        f.quarter(T2007).trimestre(T2007, 1, 1000).anexoIII(66, 99).anexoIII(39, 5);
        f.linhaVazia(T2007, 1, 0, 15);
        f.linhaVazia(T2007, 3, 0, 15);
        f.abre(T2007, 1, 0);
        QVERIFY(f.coleta.modelo().setData(f.celula(66, Model::Eventos), QStringLiteral("3")));
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QCOMPARE(f.anexoIII(T2007, 66).toInt(), 3);
        f.abre(T2007, 3, 0);
        QVERIFY(f.coleta.modelo().setData(f.celula(66, Model::Eventos), QStringLiteral("4")));
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QCOMPARE(f.anexoIII(T2007, 66).toInt(), 7);
        QCOMPARE(f.anexoIII(T2007, 39).toInt(), 5);
        // Emptied everywhere, the sum is empty.
        QVERIFY(f.coleta.modelo().setData(f.celula(66, Model::Eventos), QString()));
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QCOMPARE(f.anexoIII(T2007, 66).toInt(), 3);
    }

    // Beneficiaries above the operator's total: the error is shown, outside any transaction, and the value
    // is stored all the same.
    void beneficiariosAcimaDoTotal() {
        Fixture f;
        const QDate q(2003, 4, 1);
        f.quarter(q).trimestre(q, 1, 1000);
        f.linhaVazia(q, 1, 1, 4);
        f.abre(q, 1, 1);
        QVERIFY(f.coleta.mostraBeneficiarios());
        QCOMPARE(f.coleta.beneficiarios(), QStringLiteral("0"));
        QCOMPARE(f.coleta.rotuloBeneficiarios(), QStringLiteral("Total Benef. Expostos"));
        f.coleta.setBeneficiarios(QStringLiteral("2.000"));
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QCOMPARE(f.messenger.messages, QStringList{MsgBeneficiarios});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QCOMPARE(f.messenger.lockLivre, QList<bool>{true});
        QCOMPARE(f.carteira("NR_BENE", q, 1, 1).toInt(), 2000);
        QCOMPARE(f.coleta.beneficiarios(), QStringLiteral("2.000"));
    }

    // An older (sent) quarter opened read-only, or a plan not active in the quarter, is never written by
    // a save on close: the Annex III figures and the beneficiaries stay as they are.
    void naoGravaSomenteConsulta_data() {
        QTest::addColumn<bool>("antigo");
        QTest::newRow("older quarter") << true;
        QTest::newRow("plan inactive") << false;
    }
    void naoGravaSomenteConsulta() {
        QFETCH(bool, antigo);
        Fixture f;
        const QDate q(2004, 7, 1), ultimo(2004, 10, 1);
        f.quarter(q).trimestre(q, 1, 1000);
        f.linhaVazia(q, 1, 1, 7);
        f.quarter(ultimo).trimestre(ultimo, 1, 1000);
        f.linhaVazia(ultimo, 1, 1, 7);
        if (!antigo)
            f.quarter(ultimo).carteira(1, 1, false);
        const QDate mostrado = antigo ? q : ultimo;
        f.abre(mostrado, 1, 1);
        QCOMPARE(f.coleta.trimestre(), mostrado);
        QCOMPARE(f.coleta.editavel(), !antigo);
        f.coleta.setBeneficiarios(QStringLiteral("10"));
        QCOMPARE(f.coleta.grava(), Gravacao::NadaGravado);
        QVERIFY(f.carteira("NR_BENE", mostrado, 1, 1).isNull());
        if (antigo) {
            // The edit button releases it.
            f.coleta.liberaEdicao();
            QVERIFY(f.coleta.modelo().flags(f.celula(6, Model::Eventos)) & Qt::ItemIsEditable);
            QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
            QCOMPARE(f.carteira("NR_BENE", q, 1, 1).toInt(), 10);
        }
    }

    // A save the database refuses leaves nothing of it: the error is shown after the rollback, the typed
    // values stay on screen, and the screen stays on its quarter.
    void falhaNaGravacao_data() {
        QTest::addColumn<bool>("bloqueado");
        QTest::newRow("locked by another workstation") << true;
        QTest::newRow("failure midway") << false;
    }
    void falhaNaGravacao() {
        QFETCH(bool, bloqueado);
        Fixture f;
        f.quarter(T2007)
            .trimestre(T2007, 1, 1000)
            .carteira(1, 0, true)
            .quadroPreenchido(1, 0, 15)
            .anexoIII(66, 99);
        f.abre(T2007, 1, 0);
        QVERIFY(f.coleta.modelo().setData(f.celula(6, Model::Eventos), QStringLiteral("77")));

        Database outra(0);
        outra.open(f.base.file());
        if (bloqueado) {
            f.m.dm.db().query(QStringLiteral("PRAGMA busy_timeout = 50"));
            outra.query(QStringLiteral("BEGIN IMMEDIATE"));
            f.messenger.antes = [&] {
                outra.query(QStringLiteral("ROLLBACK"));
                f.messenger.antes = nullptr;
            };
        } else {
            // The last write of the save, the Annex III totals, fails after the expense rows were written.
            outra.query(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON TB_ZEP_ANEXO_III "
                                       "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
        }
        QCOMPARE(f.coleta.grava(), Gravacao::Recusado);
        QCOMPARE(f.messenger.messages.size(), 1);
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QCOMPARE(f.messenger.lockLivre, QList<bool>{true});
        if (bloqueado)
            QCOMPARE(f.messenger.messages.constFirst(),
                     QStringLiteral("Registro está sendo alterado por outro usuário"));
        QCOMPARE(f.itemDespesa("NR_EVEN", T2007, 1, 0, 6).toInt(), 5);
        QCOMPARE(f.anexoIII(T2007, 66).toInt(), 99);
        QCOMPARE(f.coleta.modelo().data(f.celula(6, Model::Eventos)).toString(), QStringLiteral("77"));
        QVERIFY(f.coleta.modificado());
    }

    // Group 3 of a small operator keys table 6 (item 1 only) in the layout of its own table, without the
    // exposed beneficiaries' column; a larger operator keeps its table.
    void tabela6_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("quadro");
        QTest::addColumn<int>("colunas");
        QTest::newRow("dental up to 20.000") << 0 << 20000 << 6 << 6;
        QTest::newRow("medical up to 100.000") << 1 << 100000 << 6 << 6;
        QTest::newRow("dental above 20.000") << 0 << 20001 << 3 << 7;
    }
    void tabela6() {
        QFETCH(int, tipo);
        QFETCH(int, total);
        QFETCH(int, quadro);
        QFETCH(int, colunas);
        Fixture f;
        const QDate q(2003, 4, 1);
        f.quarter(q).trimestre(q, tipo, total);
        f.linhaVazia(q, 2, 3, quadro);
        f.abre(q, 2, 3);
        Model& model = f.coleta.modelo();
        QCOMPARE(model.quadro(), quadro);
        QCOMPARE(f.m.dm.contexto().QuadroAtual, quadro);
        QCOMPARE(model.columnCount(), colunas);
        QVERIFY(!model.colunaVisivel(Model::Expostos));
        QCOMPARE(model.celulaInicial().column(), int(Model::Eventos));
        QCOMPARE(model.rowCount(), int(CatalogoStore(f.m.dm.db()).contaItens(quadro)));
        if (quadro != 6)
            return;
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(model.setData(f.celula(1, Model::Eventos), QStringLiteral("7")));
        QVERIFY(model.setData(f.celula(1, Model::Recuperacao), QStringLiteral("2,5")));
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QCOMPARE(f.itemDespesa("NR_EVEN", q, 2, 3, 1).toInt(), 7);
        QCOMPARE(f.itemDespesa("VL_RECP_DESP_BENE", q, 2, 3, 1).toDouble(), 2.5);
    }

    // The maternal mortality figures are shown exactly where they are stored: old-era fourth quarters of
    // the medical-hospital tables, table 6 standing for 4 or 7 included.
    void mortalidadeMaterna_data() {
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<int>("quadro");
        QTest::addColumn<bool>("mostra");
        QTest::newRow("Q4 2003, table 4") << QDate(2003, 10, 1) << 1 << 50000 << 1 << 4 << true;
        QTest::newRow("Q3 2003, table 4") << QDate(2003, 7, 1) << 1 << 50000 << 1 << 4 << false;
        QTest::newRow("Q4 2003, dental") << QDate(2003, 10, 1) << 0 << 5000 << 1 << 2 << false;
        QTest::newRow("Q4 2003, table 6 for 4") << QDate(2003, 10, 1) << 1 << 50000 << 3 << 6 << true;
        QTest::newRow("Q4 2004, table 8") << QDate(2004, 10, 1) << 1 << 200000 << 2 << 8 << true;
        QTest::newRow("Q4 2006, Anexo II") << QDate(2006, 10, 1) << 1 << 200000 << 0 << 11 << false;
    }
    void mortalidadeMaterna() {
        QFETCH(QDate, trimestre);
        QFETCH(int, tipo);
        QFETCH(int, total);
        QFETCH(int, grupo);
        QFETCH(int, quadro);
        QFETCH(bool, mostra);
        Fixture f;
        f.quarter(trimestre).trimestre(trimestre, tipo, total);
        f.linhaVazia(trimestre, 1, grupo, quadro);
        f.abre(trimestre, 1, grupo);
        QCOMPARE(f.coleta.modelo().quadro(), quadro);
        QCOMPARE(f.coleta.mostraMortalidadeMaterna(), mostra);
        f.coleta.setTaxa(QStringLiteral("1,5"));
        f.coleta.setCoef(QStringLiteral("2"));
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        const QVariant taxa = f.carteira("VL_TAXA_MORTE_MATERN", trimestre, 1, grupo);
        QCOMPARE(taxa.isNull(), !mostra);
        if (mostra) {
            QCOMPARE(taxa.toDouble(), 1.5);
            QCOMPARE(f.carteira("VL_COEF_MORTE_MATERN", trimestre, 1, grupo).toDouble(), 2.0);
        }
    }

    // A change of quarter saves the table shown first. A refused save keeps the quarter and what was typed;
    // a quarter where the plan is not active closes the screen after the save.
    void trocaDeTrimestre() {
        Fixture f;
        const QDate antigo(2004, 7, 1), atual(2004, 10, 1);
        f.quarter(antigo).trimestre(antigo, 1, 1000).carteiraCompleta(false);
        f.quarter(atual).trimestre(atual, 1, 1000);
        f.linhaVazia(atual, 1, 1, 7);
        f.abre(atual, 1, 1);
        QCOMPARE(f.coleta.periodos(), QStringList({QStringLiteral("4º Trimestre de 2004"),
                                                   QStringLiteral("3º Trimestre de 2004")}));
        QVERIFY(f.coleta.modelo().setData(f.celula(6, Model::Eventos), QStringLiteral("8")));

        f.coleta.setBeneficiarios(QStringLiteral("abc"));
        QCOMPARE(f.coleta.selecionaPeriodo(1), Selecao::Recusado);
        QCOMPARE(f.messenger.messages, QStringList{QStringLiteral("Valor inválido")});
        QCOMPARE(f.coleta.trimestre(), atual);
        QCOMPARE(f.coleta.beneficiarios(), QStringLiteral("abc"));
        QVERIFY(f.itemDespesa("NR_EVEN", atual, 1, 1, 6).isNull());

        f.coleta.setBeneficiarios(QStringLiteral("12"));
        QCOMPARE(f.coleta.selecionaPeriodo(1), Selecao::PlanoInativo);
        QCOMPARE(f.itemDespesa("NR_EVEN", atual, 1, 1, 6).toInt(), 8);
        QCOMPARE(f.carteira("NR_BENE", atual, 1, 1).toInt(), 12);
        // Closing now writes nothing into the quarter where the plan is inactive.
        QCOMPARE(f.coleta.grava(), Gravacao::NadaGravado);
    }
};

QTEST_GUILESS_MAIN(TstColetaDados)
#include "tst_coletadados.moc"

#include "coleta/ColetaAnexoIIA.h"
#include "common/Error.h"
#include "data/Modulos.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"

#include <QTest>

using namespace zep;
using Model = AnexoIIAModel;
using Gravacao = ColetaAnexo::Gravacao;
using Selecao = ColetaAnexo::Selecao;

namespace {

const QString Oper = QStringLiteral("123455");
// The quarter list of 2007 from today's point of view: the second quarter is the latest, the first is an
// older (submitted) one, open read-only.
const QDate Antigo(2007, 1, 1);
const QDate Ultimo(2007, 4, 1);
constexpr int G1 = 0, G3 = 1, G2 = 2, Total = 3;

// Notes at every message whether another workstation could take the write lock at that moment: no dialog
// may wait while this program holds it.
class ProbingMessenger : public test::ScriptedMessenger {
public:
    QString file;
    QList<bool> lockLivre;

    void message(const QString& text, MessageKind kind) override {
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

// One operator with the two quarters registered (no annex rows unless a test writes them), the data
// modules on it with today fixed, and the Anexo II-A screen model.
struct Fixture {
    test::TempBase base;
    Modulos m;
    ProbingMessenger messenger;
    ColetaAnexoIIA coleta{m, messenger};

    Fixture() {
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db)
                .operadora(Oper, "Alfa Saúde", "11222333000181")
                .trimestre(Antigo, 1, 1000)
                .trimestre(Ultimo, 1, 1000);
        }
        messenger.file = base.file();
        m.dm.setToday([] { return QDate(2026, 12, 13); });
        if (!m.dm.conecta(base.file(), Oper, messenger))
            qFatal("no connection");
    }

    test::QuarterBuilder quarter(const QDate& q) { return test::QuarterBuilder(m.dm.db(), Oper, q); }
    void todasAsLinhas(const QDate& q) { quarter(q).anexoIIA(1, {}).anexoIIA(2, {}).anexoIIA(3, {}); }

    bool abre(const QDate& q) {
        m.dm.contexto().TrimestreAtual = q;
        return coleta.carrega();
    }
    int indice(const QDate& q) const { return int(coleta.trimestres().indexOf(q)); }
    bool digita(int linha, int coluna, const QString& texto) {
        return coleta.modelo().setData(coleta.modelo().index(linha, coluna), texto);
    }
    QString texto(int linha, int coluna) { return coleta.modelo().textoDaCelula(linha, coluna); }

    QVariant anexo(const char* coluna, const QDate& q, int grupo) {
        return m.dm.db().scalar(QStringLiteral("SELECT %1 FROM TB_ZEP_ANEXO_II_A WHERE NR_REGS_OPER = ? AND "
                                               "DT_INIC_VIGN = ? AND CD_TIPO_EXPOSTO = ?")
                                    .arg(QLatin1String(coluna)),
                                {Oper, Database::toSql(q), grupo});
    }
    int linhas(const QDate& q) {
        return m.dm.db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ZEP_ANEXO_II_A WHERE NR_REGS_OPER = ? AND "
                                   "DT_INIC_VIGN = ?"),
                    {Oper, Database::toSql(q)})
            .toInt();
    }
    // Any write to the annex table fails from now on, as a damaged or locked file would.
    void falhaAoGravar(const QString& quando = QStringLiteral("1")) {
        m.dm.db().query(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON TB_ZEP_ANEXO_II_A WHEN %1 "
                                       "BEGIN SELECT RAISE(ABORT, 'falha forçada'); END")
                            .arg(quando));
    }
    void semFalha() { m.dm.db().query(QStringLiteral("DROP TRIGGER falha")); }
};

} // namespace

class TstColetaAnexo : public QObject {
    Q_OBJECT

private slots:
    void listaDoTrimestreDaEraDosAnexos() {
        Fixture f;
        f.quarter(QDate(2004, 10, 1)).trimestre(QDate(2004, 10, 1), 1, 1000);
        f.todasAsLinhas(Ultimo);
        // A quarter of the old era opens the newest quarter of the annex era.
        QVERIFY(f.abre(QDate(2004, 10, 1)));
        QCOMPARE(f.coleta.trimestres(), (QList<QDate>{Ultimo, Antigo}));
        QCOMPARE(f.coleta.trimestre(), Ultimo);
        QCOMPARE(f.coleta.periodoSelecionado(), 0);
        QCOMPARE(f.coleta.titulo(), QStringLiteral("Anexo II-A"));
        QVERIFY(f.coleta.editavel());
    }

    // The grid is written in one transaction: a failure on the second group rolls back the first, the
    // translated message is shown once the write lock is released, and what was typed stays on screen.
    // Neither a save nor a change of quarter gets past the failure; once it is gone, the save goes through.
    void falhaDesfazTudo() {
        Fixture f;
        f.todasAsLinhas(Ultimo);
        f.quarter(Ultimo).anexoIIA(1, {7});
        f.todasAsLinhas(Antigo);
        QVERIFY(f.abre(Ultimo));
        QVERIFY(f.digita(G1, Model::Quantidade, QStringLiteral("10")));
        QVERIFY(f.digita(G3, Model::Quantidade, QStringLiteral("5")));
        QVERIFY(f.digita(G3, Model::Despesa, QStringLiteral("12,5")));
        f.falhaAoGravar(QStringLiteral("NEW.CD_TIPO_EXPOSTO = 3"));

        QCOMPARE(f.coleta.grava(), Gravacao::Recusado);
        QCOMPARE(f.messenger.messages,
                 QStringList{QStringLiteral("Operação não realizada! Ocorreu o erro:  falha forçada")});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QCOMPARE(f.messenger.lockLivre, QList<bool>{true});
        QCOMPARE(f.anexo("NR_BENE", Ultimo, 1).toInt(), 7);
        QCOMPARE(f.texto(G1, Model::Quantidade), QStringLiteral("10"));
        QCOMPARE(f.texto(Total, Model::Quantidade), QStringLiteral("15"));

        QCOMPARE(f.coleta.selecionaPeriodo(f.indice(Antigo)), Selecao::Recusado);
        QCOMPARE(f.coleta.trimestre(), Ultimo);
        QCOMPARE(f.coleta.periodoSelecionado(), f.indice(Ultimo));
        QCOMPARE(f.texto(G3, Model::Despesa), QStringLiteral("12,50"));
        QCOMPARE(f.messenger.lockLivre, (QList<bool>{true, true}));
        QCOMPARE(f.anexo("NR_BENE", Ultimo, 1).toInt(), 7);

        f.semFalha();
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QCOMPARE(f.anexo("NR_BENE", Ultimo, 1).toInt(), 10);
        QCOMPARE(f.anexo("NR_BENE", Ultimo, 3).toInt(), 5);
        QCOMPARE(f.anexo("VL_TOTL_DESP_ASST", Ultimo, 3).toDouble(), 12.5);
        QVERIFY(f.anexo("NR_EVEN", Ultimo, 3).isNull());
    }

    // A cleared cell is stored empty, never as 0.
    void brancoGravadoComoNulo() {
        Fixture f;
        f.todasAsLinhas(Ultimo);
        f.quarter(Ultimo).anexoIIA(2, {4, 3, 2.5});
        QVERIFY(f.abre(Ultimo));
        QVERIFY(f.digita(G2, Model::Eventos, QString()));
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QVERIFY(f.anexo("NR_EVEN", Ultimo, 2).isNull());
        QCOMPARE(f.anexo("NR_BENE", Ultimo, 2).toInt(), 4);
    }

    // An older quarter opens read-only: nothing in it is created or written, on save or on a change of
    // quarter, until editing is released.
    void somenteConsultaNuncaGravado() {
        Fixture f;
        f.quarter(Antigo).anexoIIA(1, {3});
        f.todasAsLinhas(Ultimo);
        QVERIFY(f.abre(Antigo));
        QVERIFY(!f.coleta.editavel());
        QCOMPARE(f.linhas(Antigo), 1);
        QVERIFY(!f.digita(G1, Model::Quantidade, QStringLiteral("9")));
        QVERIFY(!f.coleta.importaCsv("grupo;quantidade\n1;9\n").isEmpty());
        f.falhaAoGravar();
        QCOMPARE(f.coleta.grava(), Gravacao::NadaGravado);
        QCOMPARE(f.coleta.selecionaPeriodo(f.indice(Ultimo)), Selecao::Carregado);
        QCOMPARE(f.coleta.trimestre(), Ultimo);
        QVERIFY(f.messenger.messages.isEmpty());
        f.semFalha();

        // Released, it gets its missing rows before a cell opens.
        QCOMPARE(f.coleta.selecionaPeriodo(f.indice(Antigo)), Selecao::Carregado);
        f.coleta.liberaEdicao();
        QVERIFY(f.coleta.editavel());
        QCOMPARE(f.linhas(Antigo), 3);
        QCOMPARE(f.texto(G1, Model::Quantidade), QStringLiteral("3"));
        QVERIFY(f.digita(G3, Model::Quantidade, QStringLiteral("9")));
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QCOMPARE(f.anexo("NR_BENE", Antigo, 3).toInt(), 9);
    }

    // The latest quarter gets the rows it lacks when it opens, so every cell the catalogue opens is stored;
    // the rows already there keep their figures.
    void linhasFaltantesCriadas() {
        Fixture f;
        f.quarter(Ultimo).anexoIIA(1, {8});
        QVERIFY(f.abre(Ultimo));
        QCOMPARE(f.linhas(Ultimo), 3);
        QCOMPARE(f.texto(G1, Model::Quantidade), QStringLiteral("8"));
        Model& model = f.coleta.modelo();
        QCOMPARE(model.data(model.index(G2, Model::Despesa), Model::EstadoRole).value<Model::EstadoCelula>(),
                 Model::EstadoCelula::Editavel);
        QVERIFY(f.digita(G2, Model::Despesa, QStringLiteral("1,5")));
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QCOMPARE(f.anexo("VL_TOTL_DESP_ASST", Ultimo, 2).toDouble(), 1.5);
        QCOMPARE(f.anexo("NR_BENE", Ultimo, 1).toInt(), 8);
    }

    // A change of quarter saves the grid into the quarter that was shown, then shows the chosen one.
    void trocaDeTrimestreGravaNoMostrado() {
        Fixture f;
        f.todasAsLinhas(Ultimo);
        f.todasAsLinhas(Antigo);
        f.quarter(Antigo).anexoIIA(1, {2});
        QVERIFY(f.abre(Ultimo));
        QVERIFY(f.digita(G1, Model::Quantidade, QStringLiteral("40")));
        QCOMPARE(f.coleta.selecionaPeriodo(f.indice(Antigo)), Selecao::Carregado);
        QCOMPARE(f.anexo("NR_BENE", Ultimo, 1).toInt(), 40);
        QCOMPARE(f.anexo("NR_BENE", Antigo, 1).toInt(), 2);
        QCOMPARE(f.coleta.trimestre(), Antigo);
        QCOMPARE(f.m.dm.contexto().TrimestreAtual, Antigo);
        QCOMPARE(f.texto(G1, Model::Quantidade), QStringLiteral("2"));
        QVERIFY(!f.coleta.editavel());
    }

    // Undo reads the quarter again, dropping what was typed.
    void desfazRecarrega() {
        Fixture f;
        f.todasAsLinhas(Ultimo);
        QVERIFY(f.abre(Ultimo));
        QVERIFY(f.digita(G1, Model::Quantidade, QStringLiteral("40")));
        f.coleta.desfaz();
        QCOMPARE(f.texto(G1, Model::Quantidade), QString());
        QCOMPARE(f.coleta.grava(), Gravacao::NadaGravado);
        QVERIFY(f.anexo("NR_BENE", Ultimo, 1).isNull());
    }

    // The CSV carries what the screen shows, the total included; reading it back ignores the total, and a
    // file with any error changes nothing and names every error.
    void csv() {
        Fixture f;
        f.todasAsLinhas(Ultimo);
        f.quarter(Ultimo).anexoIIA(1, {10, {}, 1234.5}).anexoIIA(3, {5});
        QVERIFY(f.abre(Ultimo));
        const QString esperado =
            QStringLiteral("grupo;descricao;quantidade;eventos;despesa;coparticipacao;seguros\n"
                           "1;Beneficiários Expostos;10;;1.234,50;;\n"
                           "3;Beneficiários Não Expostos;5;;;;\n"
                           "2;Expostos Não Beneficiários;;;;;\n"
                           "total;Total;15;;1.234,50;;\n");
        QCOMPARE(f.coleta.exportaCsv(), esperado);
        QCOMPARE(f.coleta.importaCsv(esperado.toUtf8()), QStringList());
        QVERIFY(!f.coleta.modelo().modificado());

        const QByteArray errado = "grupo;quantidade;seguros\n"
                                  "1;x;\n"
                                  "2;3;1,00\n"
                                  "4;1;\n"
                                  "total;999;\n"
                                  "1;2;\n";
        QCOMPARE(f.coleta.importaCsv(errado),
                 (QStringList{QStringLiteral("linha 2, quantidade: Valor inválido"),
                              QStringLiteral("linha 3, seguros: célula não editável"),
                              QStringLiteral("linha 4, grupo: o grupo \"4\" não pertence a este anexo"),
                              QStringLiteral("linha 6, grupo: o grupo 1 já foi informado na linha 2")}));
        QCOMPARE(f.texto(G1, Model::Quantidade), QStringLiteral("10"));
        QCOMPARE(f.texto(G2, Model::Quantidade), QString());

        // Windows-1252, as a spreadsheet saves it.
        QCOMPARE(f.coleta.importaCsv("grupo;descricao;quantidade\n2;N\xe3o;3\n"), QStringList());
        QCOMPARE(f.texto(Total, Model::Quantidade), QStringLiteral("18"));
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QCOMPARE(f.anexo("NR_BENE", Ultimo, 2).toInt(), 3);
    }
};

QTEST_GUILESS_MAIN(TstColetaAnexo)
#include "tst_coletaanexo.moc"

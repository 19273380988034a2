#include "coleta/ColetaAnexoIIA.h"
#include "coleta/ColetaAnexoIII.h"
#include "coleta/ColetaAnexoIV.h"
#include "coleta/ColetaDados.h"
#include "data/Modulos.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <memory>

using namespace zep;

namespace {

const QString Oper = QStringLiteral("123455");
const QDate T2007(2007, 1, 1);
const QString Conflito = QStringLiteral("Registro está sendo alterado por outro usuário");

enum class Grade { Quadro, AnexoIIA, AnexoIII, AnexoIV };

// A cell of a grid: the row's key (item or group code, column 0 of every grid), the grid column and the
// stored column that holds it.
struct Celula {
    int chave = 0;
    int coluna = 0;
    const char* campo = "";
};

// The two cells a case keys in each grid: in the expense table the events and the total of one item (the
// fault as it was met: one user keying events, another the expenses of the same item).
std::pair<Celula, Celula> celulasDe(Grade grade) {
    switch (grade) {
    case Grade::Quadro:
        return {{66, QuadroDespesasModel::Eventos, "NR_EVEN"},
                {66, QuadroDespesasModel::Despesa, "VL_TOTL_DESP_ASST"}};
    case Grade::AnexoIIA:
        return {{1, AnexoIIAModel::Quantidade, "NR_BENE"}, {1, AnexoIIAModel::Eventos, "NR_EVEN"}};
    case Grade::AnexoIII:
        return {{39, AnexoIIIModel::Eventos, "NR_EVEN"}, {40, AnexoIIIModel::Eventos, "NR_EVEN"}};
    case Grade::AnexoIV:
        return {{99, AnexoIVModel::Expostos, "NR_EXPO"}, {99, AnexoIVModel::Eventos, "NR_EVEN"}};
    }
    return {};
}

// One workstation: its own connection to the shared database and the screen model of a grid.
struct Estacao {
    Modulos m;
    test::ScriptedMessenger messenger;
    std::unique_ptr<ColetaDados> quadro;
    std::unique_ptr<ColetaAnexo> anexo;
    std::unique_ptr<QAbstractItemModelTester> tester;

    Estacao(const QString& arquivo, Grade grade) {
        m.dm.setToday([] { return QDate(2026, 12, 13); });
        if (!m.dm.conecta(arquivo, Oper, messenger))
            qFatal("no connection");
        WorkingContext& ctx = m.dm.contexto();
        ctx.TrimestreAtual = T2007;
        ctx.CondicaoAtual = 1;
        ctx.GrupoAtual = 0;
        switch (grade) {
        case Grade::Quadro:
            quadro = std::make_unique<ColetaDados>(m, messenger);
            quadro->carrega();
            break;
        case Grade::AnexoIIA:
            anexo = std::make_unique<ColetaAnexoIIA>(m, messenger);
            break;
        case Grade::AnexoIII:
            anexo = std::make_unique<ColetaAnexoIII>(m, messenger);
            break;
        case Grade::AnexoIV:
            anexo = std::make_unique<ColetaAnexoIV>(m, messenger);
            break;
        }
        if (anexo && !anexo->carrega())
            qFatal("annex not shown");
        tester = std::make_unique<QAbstractItemModelTester>(
            &modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    ModeloDeGrade& modelo() {
        return quadro ? static_cast<ModeloDeGrade&>(quadro->modelo()) : anexo->modelo();
    }
    QModelIndex indice(const Celula& c) {
        for (int linha = 0; linha < modelo().rowCount(); ++linha)
            if (modelo().index(linha, 0).data(Qt::EditRole).toInt() == c.chave)
                return modelo().index(linha, c.coluna);
        return {};
    }
    bool digita(const Celula& c, const QString& texto) { return modelo().setData(indice(c), texto); }
    QString texto(const Celula& c) { return indice(c).data().toString(); }

    void setTratador(TratadorConflito tratador) {
        if (quadro)
            quadro->setTratadorConflito(std::move(tratador));
        else
            anexo->setTratadorConflito(std::move(tratador));
    }
    enum class Resultado { Gravado, NadaGravado, Recusado, Conflito };
    Resultado grava() {
        if (quadro) {
            switch (quadro->grava()) {
            case ColetaDados::Gravacao::Gravado:
                return Resultado::Gravado;
            case ColetaDados::Gravacao::NadaGravado:
            case ColetaDados::Gravacao::SemAlteracao:
                return Resultado::NadaGravado;
            case ColetaDados::Gravacao::Recusado:
                return Resultado::Recusado;
            case ColetaDados::Gravacao::Conflito:
                return Resultado::Conflito;
            }
        }
        return static_cast<Resultado>(anexo->grava());
    }
};

// The latest quarter of an operator with an active plan whose expense table is filled, and the Anexo III
// row of an item whose events come from that table; the annexes' other rows are created by their screens.
struct Fixture {
    test::TempBase base;
    Grade grade;
    Celula x;
    Celula y;

    explicit Fixture(Grade g) : grade(g) {
        std::tie(x, y) = celulasDe(g);
        Database db;
        db.open(base.file());
        test::QuarterBuilder(db)
            .operadora(Oper, "Alfa Saúde", "11222333000181")
            .trimestre(T2007, 1, 1000)
            .carteira(1, 0, true)
            .quadroPreenchido(1, 0, 15)
            .anexoIII(66, {});
    }

    std::unique_ptr<Estacao> estacao() { return std::make_unique<Estacao>(base.file(), grade); }

    QVariant armazenado(const Celula& c) {
        Database db;
        db.open(base.file());
        const QString campo = QLatin1String(c.campo);
        switch (grade) {
        case Grade::Quadro:
            return db.scalar(
                QStringLiteral("SELECT %1 FROM RL_ITEM_DESP_ASSISTENCIAL WHERE NR_REGS_OPER = ? AND "
                               "DT_INIC_VIGN = ? AND CD_COND_CTRT = 1 AND CD_TIPO_EXPOSTO = 0 AND "
                               "CD_ITEM_DESP_ASST = ?")
                    .arg(campo),
                {Oper, Database::toSql(T2007), c.chave});
        case Grade::AnexoIIA:
            return db.scalar(QStringLiteral("SELECT %1 FROM TB_ZEP_ANEXO_II_A WHERE NR_REGS_OPER = ? AND "
                                            "DT_INIC_VIGN = ? AND CD_TIPO_EXPOSTO = ?")
                                 .arg(campo),
                             {Oper, Database::toSql(T2007), c.chave});
        case Grade::AnexoIII:
            return db.scalar(QStringLiteral("SELECT %1 FROM TB_ZEP_ANEXO_III WHERE NR_REGS_OPER = ? AND "
                                            "DT_INIC_VIGN = ? AND CD_ITEM_DESP_ASST = ?")
                                 .arg(campo),
                             {Oper, Database::toSql(T2007), c.chave});
        case Grade::AnexoIV:
            return db.scalar(QStringLiteral("SELECT %1 FROM TB_ZEP_ANEXO_IV WHERE NR_REGS_OPER = ? AND "
                                            "DT_INIC_VIGN = ? AND CD_ITEM_DESP_ASST = ?")
                                 .arg(campo),
                             {Oper, Database::toSql(T2007), c.chave});
        }
        return {};
    }
    QVariant eventosNoAnexoIII(int item) {
        Database db;
        db.open(base.file());
        return db.scalar(QStringLiteral("SELECT NR_EVEN FROM TB_ZEP_ANEXO_III WHERE NR_REGS_OPER = ? AND "
                                        "DT_INIC_VIGN = ? AND CD_ITEM_DESP_ASST = ?"),
                         {Oper, Database::toSql(T2007), item});
    }
};

using Resultado = Estacao::Resultado;

// A number as a cell shows it ("1.234,50").
double numero(QString texto) {
    return texto.remove(u'.').replace(u',', u'.').toDouble();
}

void grades() {
    QTest::addColumn<Grade>("grade");
    QTest::newRow("expense table") << Grade::Quadro;
    QTest::newRow("Anexo II-A") << Grade::AnexoIIA;
    QTest::newRow("Anexo III") << Grade::AnexoIII;
    QTest::newRow("Anexo IV") << Grade::AnexoIV;
}

} // namespace

Q_DECLARE_METATYPE(Grade)
Q_DECLARE_METATYPE(AcaoConflito)

class TstGravacaoConcorrente : public QObject {
    Q_OBJECT

private slots:
    // Two workstations load the same grid; each keys a different cell and saves, the later one from what it
    // loaded before the other's save. Both values are stored, and each screen reads back the other's.
    void celulasDiferentesSobrevivem_data() { grades(); }
    void celulasDiferentesSobrevivem() {
        QFETCH(Grade, grade);
        Fixture f(grade);
        const auto a = f.estacao();
        const auto b = f.estacao();
        QVERIFY(a->digita(f.x, QStringLiteral("11")));
        QVERIFY(b->digita(f.y, QStringLiteral("22")));
        QCOMPARE(b->grava(), Resultado::Gravado);
        QCOMPARE(a->grava(), Resultado::Gravado);

        QCOMPARE(f.armazenado(f.x).toInt(), 11);
        QCOMPARE(f.armazenado(f.y).toInt(), 22);
        QVERIFY(a->messenger.messages.isEmpty());
        QCOMPARE(numero(a->texto(f.y)), 22.0);
        // The Anexo III events of an item counted from the expense tables are summed from the stored rows
        // inside the save: the later save, which did not key the events, keeps the ones the other keyed.
        if (grade == Grade::Quadro) {
            const auto c = f.estacao();
            const auto d = f.estacao();
            QVERIFY(c->digita(f.x, QStringLiteral("12")));
            QVERIFY(d->digita(f.y, QStringLiteral("23")));
            QCOMPARE(c->grava(), Resultado::Gravado);
            QCOMPARE(d->grava(), Resultado::Gravado);
            QCOMPARE(f.armazenado(f.x).toInt(), 12);
            QCOMPARE(f.armazenado(f.y).toInt(), 23);
            QCOMPARE(f.eventosNoAnexoIII(66).toInt(), 12);
        }
    }

    // A cell another workstation saved since the load is the conflict: the save is refused as a whole
    // (the other cell typed is not written either), the message is told, and the typed values stay.
    void mesmaCelulaRecusada_data() { grades(); }
    void mesmaCelulaRecusada() {
        QFETCH(Grade, grade);
        Fixture f(grade);
        const auto a = f.estacao();
        const auto b = f.estacao();
        const QVariant antes = f.armazenado(f.y);
        QVERIFY(a->digita(f.x, QStringLiteral("11")));
        QVERIFY(a->digita(f.y, QStringLiteral("33")));
        QVERIFY(b->digita(f.x, QStringLiteral("22")));
        QCOMPARE(b->grava(), Resultado::Gravado);

        QCOMPARE(a->grava(), Resultado::Conflito);
        QCOMPARE(a->messenger.messages, QStringList{Conflito});
        QCOMPARE(a->messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QCOMPARE(f.armazenado(f.x).toInt(), 22);
        QCOMPARE(f.armazenado(f.y), antes);
        QCOMPARE(a->texto(f.x), QStringLiteral("11"));
        QCOMPARE(numero(a->texto(f.y)), 33.0);
        // Saving again meets the same conflict: nothing is written until the user answers it.
        QCOMPARE(a->grava(), Resultado::Conflito);
        QCOMPARE(f.armazenado(f.x).toInt(), 22);
    }

    // The answers of the conflict dialog: merge brings in the stored values and keeps the typed ones over
    // them (the next save writes them), refresh shows the stored values and drops the typed ones, return
    // keeps the screen as it was.
    void respostaAoConflito_data() {
        QTest::addColumn<Grade>("grade");
        QTest::addColumn<AcaoConflito>("acao");
        for (const auto& [nome, grade] :
             {std::pair{"expense table", Grade::Quadro}, std::pair{"Anexo II-A", Grade::AnexoIIA},
              std::pair{"Anexo III", Grade::AnexoIII}, std::pair{"Anexo IV", Grade::AnexoIV}}) {
            QTest::addRow("%s, merge", nome) << grade << AcaoConflito::Merge;
            QTest::addRow("%s, refresh", nome) << grade << AcaoConflito::Refresh;
            QTest::addRow("%s, return", nome) << grade << AcaoConflito::Abort;
        }
    }
    void respostaAoConflito() {
        QFETCH(Grade, grade);
        QFETCH(AcaoConflito, acao);
        Fixture f(grade);
        const auto a = f.estacao();
        const auto b = f.estacao();
        QStringList perguntas;
        a->setTratador([&](const QString& mensagem) {
            perguntas << mensagem;
            return acao;
        });
        QVERIFY(a->digita(f.x, QStringLiteral("11")));
        QVERIFY(b->digita(f.x, QStringLiteral("22")));
        QVERIFY(b->digita(f.y, QStringLiteral("44")));
        QCOMPARE(b->grava(), Resultado::Gravado);

        QCOMPARE(a->grava(), Resultado::Conflito);
        QCOMPARE(perguntas, QStringList{Conflito});
        QVERIFY(a->messenger.messages.isEmpty());
        QCOMPARE(f.armazenado(f.x).toInt(), 22);
        switch (acao) {
        case AcaoConflito::Merge:
            QCOMPARE(a->texto(f.x), QStringLiteral("11"));
            QCOMPARE(numero(a->texto(f.y)), 44.0);
            QCOMPARE(a->grava(), Resultado::Gravado);
            QCOMPARE(f.armazenado(f.x).toInt(), 11);
            QCOMPARE(f.armazenado(f.y).toInt(), 44);
            break;
        case AcaoConflito::Refresh:
            QCOMPARE(a->texto(f.x), QStringLiteral("22"));
            QCOMPARE(numero(a->texto(f.y)), 44.0);
            QVERIFY(a->grava() != Resultado::Conflito);
            QCOMPARE(f.armazenado(f.x).toInt(), 22);
            break;
        default:
            QCOMPARE(a->texto(f.x), QStringLiteral("11"));
            QCOMPARE(a->grava(), Resultado::Conflito);
            QCOMPARE(perguntas.size(), 2);
            break;
        }
    }
};

QTEST_GUILESS_MAIN(TstGravacaoConcorrente)
#include "tst_gravacaoconcorrente.moc"

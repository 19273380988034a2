#include "coleta/ColetaAnexoIV.h"
#include "coleta/GradeDeColeta.h"
#include "coleta/TfraAnexo.h"
#include "coleta/TfraColetaDados.h"
#include "coleta/TfrmAnexo.h"
#include "coleta/TfrmColetaDados.h"
#include "common/Appearance.h"
#include "common/Error.h"
#include "common/TfrmTratarErroClientDataSet.h"
#include "data/Modulos.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"
#include "support/widgets/ModalWatcher.h"
#include "support/widgets/Teclado.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace zep;

namespace {

const QString Oper = QStringLiteral("123455");
const QDate T2007(2007, 1, 1);

enum class Tela { Quadro, AnexoIV };

// The latest quarter of an operator with plan 1 active and its expense table keyed; the Anexo IV rows are
// created when its window opens.
struct Fixture {
    test::TempBase base;
    Modulos m;
    test::ScriptedMessenger messenger;

    Fixture() {
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db)
                .operadora(Oper, "Alfa Saúde", "11222333000181")
                .trimestre(T2007, 1, 1000)
                .carteira(1, 0, true)
                .quadroPreenchido(1, 0, 15);
        }
        m.dm.setToday([] { return QDate(2026, 12, 13); });
        if (!m.dm.conecta(base.file(), Oper, messenger))
            qFatal("no connection");
        WorkingContext& ctx = m.dm.contexto();
        ctx.TrimestreAtual = T2007;
        ctx.CondicaoAtual = 1;
        ctx.GrupoAtual = 0;
        m.dm.RecarregaContexto();
    }

    // Another workstation's statement on the shared database.
    QVariant outraEstacao(const QString& sql) {
        Database db;
        db.open(base.file());
        return db.scalar(sql);
    }
    // Whether another workstation could take the write lock now.
    bool lockLivre() {
        Database db(0);
        db.open(base.file());
        try {
            db.query(QStringLiteral("BEGIN IMMEDIATE"));
            db.query(QStringLiteral("ROLLBACK"));
            return true;
        } catch (const DatabaseError&) {
            return false;
        }
    }
};

// The window of a screen, the cell the test keys in it (item, column) and the stored value of that cell.
struct Janela {
    std::unique_ptr<TfrmModQuadro> janela;
    GradeDeColeta* grade = nullptr;
    int item = 0;
    int coluna = 0;
    QString tabela;
    QString campo;

    Janela(Fixture& f, Tela tela) {
        if (tela == Tela::Quadro) {
            auto* j = new TfrmColetaDados(f.m, f.messenger);
            janela.reset(j);
            grade = j->fraColetaDados()->stgAtual();
            item = 66;
            coluna = QuadroDespesasModel::Eventos;
            tabela = QStringLiteral("RL_ITEM_DESP_ASSISTENCIAL");
            campo = QStringLiteral("NR_EVEN");
        } else {
            auto* j = new TfrmAnexo(std::make_unique<ColetaAnexoIV>(f.m, f.messenger), f.m.dm, f.messenger);
            janela.reset(j);
            grade = j->fraAnexo()->stgAtual();
            item = 99;
            coluna = AnexoIVModel::Expostos;
            tabela = QStringLiteral("TB_ZEP_ANEXO_IV");
            campo = QStringLiteral("NR_EXPO");
        }
    }
    QModelIndex celula() const {
        const QAbstractItemModel* modelo = grade->model();
        for (int linha = 0; linha < modelo->rowCount(); ++linha)
            if (modelo->index(linha, 0).data(Qt::EditRole).toInt() == item)
                return modelo->index(linha, coluna);
        return {};
    }
    // Another workstation stores a value in the cell.
    void outraEstacaoGrava(Fixture& f, int valor) const {
        f.outraEstacao(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE CD_ITEM_DESP_ASST = %4")
                           .arg(tabela, campo)
                           .arg(valor)
                           .arg(item));
    }
    QString armazenado(Fixture& f) const {
        return f
            .outraEstacao(
                QStringLiteral("SELECT %1 FROM %2 WHERE CD_ITEM_DESP_ASST = %3").arg(campo, tabela).arg(item))
            .toString();
    }
};

} // namespace

Q_DECLARE_METATYPE(Tela)

class TstConflitoNasTelas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Appearance::apply(*qApp); }

    // The user keys a cell that another workstation saves meanwhile, then closes the window: the save is
    // refused and the conflict dialog shows the message, with the write lock free. "Retornar a tela
    // anterior" keeps the window open with the typed value, nothing of it written; "Combinar os dados"
    // keeps the typed value too, and closing again saves it; "Cancelar" closes without saving.
    void conflitoAoFechar_data() {
        QTest::addColumn<Tela>("tela");
        QTest::addColumn<QString>("opcao");
        for (const auto& [nome, tela] :
             {std::pair{"expense table", Tela::Quadro}, std::pair{"Anexo IV", Tela::AnexoIV}}) {
            QTest::addRow("%s, return", nome) << tela << QString();
            QTest::addRow("%s, merge", nome) << tela << QStringLiteral("rbCombinar");
            QTest::addRow("%s, cancel", nome) << tela << QStringLiteral("rbCancelar");
        }
    }
    void conflitoAoFechar() {
        QFETCH(Tela, tela);
        QFETCH(QString, opcao);
        Fixture f;
        Janela j(f, tela);
        test::mostraAtiva(*j.janela);
        j.grade->setFocus();
        j.grade->setCurrentIndex(j.celula());
        test::digitaNaCelula(j.grade, QStringLiteral("11"));
        j.outraEstacaoGrava(f, 22);

        QString memo;
        bool lockLivre = false;
        test::ModalWatcher dialogo(test::ModalWatcher::of<TfrmTratarErroClientDataSet>(), [&](QDialog* d) {
            memo = d->findChild<QPlainTextEdit*>(QStringLiteral("memMensagem"))->toPlainText();
            lockLivre = f.lockLivre();
            if (!opcao.isEmpty()) {
                auto* botao = d->findChild<QRadioButton*>(opcao);
                QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(8, botao->height() / 2));
            }
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        QTest::keyClick(j.grade, Qt::Key_Escape);
        QCOMPARE(dialogo.count(), 1);
        QCOMPARE(memo, QStringLiteral("Registro está sendo alterado por outro usuário"));
        QVERIFY(lockLivre);
        QVERIFY(f.messenger.messages.isEmpty());
        QCOMPARE(j.armazenado(f), QStringLiteral("22"));

        if (opcao == QStringLiteral("rbCancelar")) {
            QTRY_VERIFY(!j.janela->isVisible());
            QCOMPARE(j.armazenado(f), QStringLiteral("22"));
            return;
        }
        QVERIFY(j.janela->isVisible());
        QCOMPARE(j.celula().data().toString(), QStringLiteral("11"));
        QTest::keyClick(j.grade, Qt::Key_Escape);
        if (opcao.isEmpty()) {
            // Nothing changed: closing meets the same conflict until the user answers it otherwise.
            QCOMPARE(dialogo.count(), 2);
            QVERIFY(j.janela->isVisible());
            QCOMPARE(j.armazenado(f), QStringLiteral("22"));
        } else {
            QCOMPARE(dialogo.count(), 1);
            QTRY_VERIFY(!j.janela->isVisible());
            QCOMPARE(j.armazenado(f), QStringLiteral("11"));
        }
    }
};

QTEST_MAIN(TstConflitoNasTelas)
#include "tst_conflitonastelas.moc"

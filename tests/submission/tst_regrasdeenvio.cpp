#include "common/Error.h"
#include "submission/RegrasDeEnvio.h"

#include <QTest>

using namespace zep;

// The password reaches the transmitter inside a "|"-separated, line-based Windows-1252 parameter line:
// what would shift its fields or change on the way is refused, anything else is taken as typed.
class TstRegrasDeEnvio : public QObject {
    Q_OBJECT
private slots:
    void aPasswordIsTakenOnlyWhenTheParameterLineCanCarryIt_data() {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("empty") << "" << RegrasDeEnvio::SenhaObrigatoria;
        QTest::newRow("plain") << "Abc123"
                               << "";
        QTest::newRow("blanks and accents count as typed") << " ação €Š "
                                                           << "";
        QTest::newRow("field separator") << "abc|1" << RegrasDeEnvio::SenhaInvalida;
        QTest::newRow("only the separator") << "|" << RegrasDeEnvio::SenhaInvalida;
        QTest::newRow("line feed") << "abc\n1" << RegrasDeEnvio::SenhaInvalida;
        QTest::newRow("carriage return") << "abc\r" << RegrasDeEnvio::SenhaInvalida;
        QTest::newRow("line separator") << QStringLiteral("abc\u20281") << RegrasDeEnvio::SenhaInvalida;
        QTest::newRow("outside Windows-1252")
            << QStringLiteral("senha\u03A9") << RegrasDeEnvio::SenhaInvalida;
    }
    void aPasswordIsTakenOnlyWhenTheParameterLineCanCarryIt() {
        QFETCH(QString, senha);
        QFETCH(QString, recusa);
        QCOMPARE(RegrasDeEnvio::recusaSenha(senha), recusa);
        if (recusa.isEmpty()) {
            RegrasDeEnvio::verificaSenha(senha);
        } else {
            try {
                RegrasDeEnvio::verificaSenha(senha);
                QFAIL("accepted");
            } catch (const Error& e) {
                QCOMPARE(e.text(), recusa);
            }
        }
    }

    // An outdated copy writes nothing, whatever the list allows; a list that could not be read never
    // blocks.
    void onlyAnUpToDateCopyOrAnUnreadListLetsTheFileBeWritten() {
        QVERIFY(RegrasDeEnvio::versaoPermiteEnvio(true, true));
        QVERIFY(!RegrasDeEnvio::versaoPermiteEnvio(true, false));
        QVERIFY(RegrasDeEnvio::versaoPermiteEnvio(false, false));
        QVERIFY(RegrasDeEnvio::versaoPermiteEnvio(false, true));
    }
};

QTEST_GUILESS_MAIN(TstRegrasDeEnvio)
#include "tst_regrasdeenvio.moc"

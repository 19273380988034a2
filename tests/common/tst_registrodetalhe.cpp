/*
 * Checks how RegistroDetalhe decides that a field has no value, and how an in-memory record set
 * built on it finds the first required empty field, looks fields up by name and builds its key.
 * The data-driven test wraps each type and value pair in a one-field Campo and calls the static
 * semValor. The second test loads one row and then fills fields one at a time. After each change
 * it checks that the reported empty field moves on in declared order. Field and key names are
 * given in a different case from the declarations, so every lookup here ignores case.
 */
#include "common/RegistroDetalhe.h"
#include "support/RegistroEmMemoria.h"

#include <QDateTime>
#include <QTest>

using namespace zep;
using Campo = RegistroDetalhe::Campo;
using Tipo = RegistroDetalhe::Tipo;

// Lets QTest::addColumn and QFETCH hold the Tipo enum, which they carry inside QVariant.
Q_DECLARE_METATYPE(Tipo)

// What a detail window reads from any record set: which field is not filled, fields by name, the key.
class TstRegistroDetalhe : public QObject {
    Q_OBJECT
private slots:
    void aFieldNotFilled_data() {
        QTest::addColumn<Tipo>("tipo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("semValor");
        // A typed null QVariant, a default QVariant and an empty string all count as no value for
        // text.
        QTest::newRow("text, null") << Tipo::Texto << QVariant(QMetaType::fromType<QString>()) << true;
        QTest::newRow("text, unassigned") << Tipo::Texto << QVariant() << true;
        QTest::newRow("text, empty") << Tipo::Texto << QVariant(QString()) << true;
        // Text made only of blanks, tabs or control characters counts as empty, while any
        // printable character among blanks makes it filled.
        QTest::newRow("text, blanks and a tab") << Tipo::Texto << QVariant(QStringLiteral("   \t ")) << true;
        QTest::newRow("text, control characters")
            << Tipo::Texto << QVariant(QStringLiteral("\x01\r\n")) << true;
        QTest::newRow("text, a word among blanks")
            << Tipo::Texto << QVariant(QStringLiteral("  a ")) << false;
        QTest::newRow("number, null") << Tipo::Numero << QVariant(QMetaType::fromType<int>()) << true;
        // For numbers only a null counts as empty, so 0 is a real value.
        QTest::newRow("number, zero is a value") << Tipo::Numero << QVariant(0) << false;
        QTest::newRow("date-time, invalid") << Tipo::DataHora << QVariant(QDateTime()) << true;
        // For date-times, midnight on day zero counts as empty, but the same day at noon does not.
        // A bare QDate of day zero and a plain 0.0 also count as empty.
        QTest::newRow("date-time, day zero")
            << Tipo::DataHora << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))) << true;
        QTest::newRow("date-time, day zero at noon")
            << Tipo::DataHora << QVariant(QDateTime(QDate(1899, 12, 30), QTime(12, 0))) << false;
        QTest::newRow("date, day zero") << Tipo::DataHora << QVariant(QDate(1899, 12, 30)) << true;
        QTest::newRow("date, a day") << Tipo::DataHora << QVariant(QDate(2004, 3, 31)) << false;
        QTest::newRow("date-time as a number, zero") << Tipo::DataHora << QVariant(0.0) << true;
        QTest::newRow("date-time as a number, a day") << Tipo::DataHora << QVariant(38077.0) << false;
    }
    void aFieldNotFilled() {
        QFETCH(Tipo, tipo);
        QFETCH(QVariant, valor);
        QFETCH(bool, semValor);
        QCOMPARE(
            RegistroDetalhe::semValor(Campo{QStringLiteral("X"), QStringLiteral("X"), tipo, true, valor}),
            semValor);
    }

    void theFirstRequiredFieldNotFilledInOrderAndFieldsByName() {
        // Each Campo is name, label, type, required, value. The key names "Codigo" and "data"
        // differ in case from the declared names.
        test::RegistroEmMemoria registro(QStringLiteral("cds"),
                                         {{"OPCIONAL", "Opcional", Tipo::Texto, false, {}},
                                          {"CODIGO", "Código", Tipo::Numero, true, {}},
                                          {"NOME", "Nome", Tipo::Texto, true, {}},
                                          {"DATA", "Data", Tipo::DataHora, true, {}}},
                                         {QStringLiteral("Codigo"), QStringLiteral("data")});
        // OPCIONAL stays unset but is not required, so it is never reported. CODIGO holds 7, so
        // NOME, which holds only blanks, is the first required empty field.
        registro.carrega({{{"CODIGO", 7}, {"NOME", "  "}}});
        QCOMPARE(registro.primeiroObrigatorioVazio()->rotulo, QStringLiteral("Nome"));
        // "nome" reaches the field declared as NOME.
        registro.setValor(QStringLiteral("nome"), QStringLiteral("Ana"));
        QCOMPARE(registro.primeiroObrigatorioVazio()->rotulo, QStringLiteral("Data"));
        registro.setValor(QStringLiteral("DATA"), QDate(2004, 3, 31));
        QVERIFY(!registro.primeiroObrigatorioVazio());

        QCOMPARE(registro.campo(QStringLiteral("codigo"))->valor, QVariant(7));
        // An unknown name gives a null pointer rather than an error.
        QVERIFY(!registro.campo(QStringLiteral("SEQ")));
        // The key lists the values in the order the key names were given.
        QCOMPARE(registro.chave(), (QVariantList{7, QDate(2004, 3, 31)}));
    }
};

QTEST_GUILESS_MAIN(TstRegistroDetalhe)
#include "tst_registrodetalhe.moc"

/*
 * Checks MensagemDoConflito against a table of engine messages and the text expected for each. A
 * known message becomes a Portuguese sentence followed by two spaces and the original in
 * parentheses, with the original's line breaks turned into CR LF. Anything else comes back as
 * given, only with its line breaks normalised.
 */
#include "common/ConflitoAtualizacao.h"

#include <QTest>

using namespace zep;

// The conflict dialog's text for the engine's message.
class TstConflitoAtualizacao : public QObject {
    Q_OBJECT
private slots:
    void theEnginesMessageInTheUsersWords_data() {
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("texto");
        QTest::newRow("record changed by another user")
            << "Record not found or changed by another user"
            << "Este registro não foi encontrado ou foi modificado por outro usuário  (Record not found or "
               "changed by another user)";
        // The lower-case, blank-padded input still matches, so recognition ignores case and
        // surrounding blanks, yet the parenthesised copy keeps the blanks and turns its LF into CR
        // LF.
        QTest::newRow("the same with blanks and a line break around, kept in the text")
            << "  record not found or changed by another user\n"
            << "Este registro não foi encontrado ou foi modificado por outro usuário  (  record not found or "
               "changed by another user\r\n)";
        QTest::newRow("key violation") << "Key violation."
                                       << "Este registro já foi cadastrado  (Key violation.)";
        // Recognition needs the whole message: a missing full stop here, or extra words in the
        // next row, falls back to the plain text.
        QTest::newRow("key violation without its full stop is another message") << "Key violation"
                                                                                << "Key violation";
        QTest::newRow("more words after the known message")
            << "Record not found or changed by another user (TB_PERIODO)"
            << "Record not found or changed by another user (TB_PERIODO)";
        // A lone LF, a lone CR and an existing CR LF each come out as a single CR LF, never
        // doubled.
        QTest::newRow("any other message, every line break as CR LF")
            << "linha 1\nlinha 2\rlinha 3\r\nlinha 4"
            << "linha 1\r\nlinha 2\r\nlinha 3\r\nlinha 4";
        QTest::newRow("empty") << ""
                               << "";
    }
    void theEnginesMessageInTheUsersWords() {
        QFETCH(QString, mensagem);
        QFETCH(QString, texto);
        QCOMPARE(MensagemDoConflito(mensagem), texto);
    }
};

QTEST_GUILESS_MAIN(TstConflitoAtualizacao)
#include "tst_conflitoatualizacao.moc"

/*
 * Tests the Windows1252 conversions. Each data-driven row pairs a text with the exact bytes it
 * must become, and encodes checks encode, decode and canEncode on the same pair, so a wrong table
 * entry shows in either direction. everyByteRoundTrips sweeps the whole byte range. refuses checks
 * that text with an unmappable character is reported by canEncode and rejected by encode, which
 * must throw an Error whose text is the user message.
 */
#include "common/Error.h"
#include "common/Windows1252.h"

#include <QTest>

using namespace zep;

class TstWindows1252 : public QObject {
    Q_OBJECT
private slots:
    void encodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "A1 abc" << QByteArray("A1 abc");
        QTest::newRow("portuguese letters") << "ÁÉÍÓÚÂÊÔÃÕÇáéíóúâêôãõçü"
                                            << QByteArray("\xc1\xc9\xcd\xd3\xda\xc2\xca\xd4\xc3\xd5\xc7"
                                                          "\xe1\xe9\xed\xf3\xfa\xe2\xea\xf4\xe3\xf5\xe7\xfc");
        QTest::newRow("ordinal and degree") << "1º Trimestre, 2ª" << QByteArray("1\xba Trimestre, 2\xaa");
        QTest::newRow("the 0x80 block")
            << "€‚„…–—‘’“”™" << QByteArray("\x80\x82\x84\x85\x96\x97\x91\x92\x93\x94\x99");
        QTest::newRow("line end") << "a\r\n" << QByteArray("a\r\n");
        // An empty string must encode to an empty array and decode back to an empty string, and
        // canEncode must still accept it.
        QTest::newRow("empty") << "" << QByteArray();
    }
    void encodes() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Windows1252::encode(text), bytes);
        QCOMPARE(Windows1252::decode(bytes), text);
        QVERIFY(Windows1252::canEncode(text));
    }

    // Decoding all 256 byte values must give exactly one character per byte, and encoding that
    // text must restore the same 256 bytes. No byte may decode to something that encode rejects or
    // maps to another byte.
    void everyByteRoundTrips() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = Windows1252::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(Windows1252::encode(text), all);
    }

    void refuses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("polish letter")
            << "Łódź"
            << "O caractere \"Ł\" (U+0141) não existe na codificação Windows-1252 e não "
               "pode ser gravado no arquivo.";
        QTest::newRow("check mark after good text") << "Atenção ✓"
                                                    << "O caractere \"✓\" (U+2713) não existe na codificação "
                                                       "Windows-1252 e não pode ser gravado no arquivo.";
        // A character outside the basic plane is a surrogate pair inside QString. The message must
        // show it whole, with its full code point, rather than as two separate units.
        QTest::newRow("outside the basic plane") << "x😀"
                                                 << "O caractere \"😀\" (U+1F600) não existe na codificação "
                                                    "Windows-1252 e não pode ser gravado no arquivo.";
    }
    void refuses() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QVERIFY(!Windows1252::canEncode(text));
        try {
            Windows1252::encode(text);
            // Reached only when encode returns instead of throwing.
            QFAIL("no error");
        } catch (const Error& e) {
            QCOMPARE(e.text(), message);
        }
    }
};

QTEST_GUILESS_MAIN(TstWindows1252)
#include "tst_windows1252.moc"

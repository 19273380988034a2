/*
 * Tests the Blowfish layer and the letter encoding built on it. BlowfishInit, BlowfishEncryptBlock
 * and BlowfishBurn are checked against published vectors, key-length limits and context contents.
 * TBlowfishKMT::Cifra and CifraParametros are expected to pad text with zero bytes to whole 8-byte
 * blocks and encipher each block on its own; CifraParametros also writes each byte as two letters
 * from A to P. Round trips decipher with nettle directly and turn letters back into bytes with
 * lettersToBytes, and FixedKeys supplies the transmitter key, the default or one read from
 * ZEP.INI.
 */
#include "common/Error.h"
#include "submission/Blowfish.h"
#include "submission/CifraParametros.h"
#include "submission/FixedKeys.h"
#include "submission/TBlowfishKMT.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <nettle/blowfish.h>

using namespace zep;

namespace {

// Every refused key length, from BlowfishInit or from the TBlowfishKMT constructor, must raise an
// Error with this text.
const QString KeyLengthMessage = QStringLiteral("Blowfish: Key must be between 1 and 56 bytes long");

// A 16-letter key whose schedule repeats an S-box entry, which nettle reports as a weak key.
const QString WeakKey = QStringLiteral("CHAVEFRACAAAEQJJ");

// Bytes are copied from the start of the block; a shorter input leaves the rest zero.
BlowfishBlock block(const QByteArray& hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    BlowfishBlock result{};
    std::copy(bytes.begin(), bytes.end(), result.begin());
    return result;
}

QByteArray encipher(const BlowfishContext& context, const BlowfishBlock& plain) {
    BlowfishBlock out{};
    BlowfishEncryptBlock(context, plain.data(), out.data());
    // Upper-case hex, to compare with the vector columns as written.
    return QByteArray(reinterpret_cast<const char*>(out.data()), BlowfishBlockSize).toHex().toUpper();
}

// Deciphers with nettle directly, so the round trip does not depend on the code under test.
QByteArray decipher(const QString& keyText, const QByteArray& cipher) {
    const QByteArray key = keyText.toLatin1();
    blowfish_ctx context{};
    blowfish_set_key(&context, size_t(key.size()), reinterpret_cast<const uint8_t*>(key.constData()));
    // nettle's ECB decrypt works on whole 8-byte blocks, so the output is the cipher's size and
    // the cipher must be a multiple of 8.
    QByteArray plain(cipher.size(), '\0');
    blowfish_decrypt(&context, size_t(cipher.size()), reinterpret_cast<uint8_t*>(plain.data()),
                     reinterpret_cast<const uint8_t*>(cipher.constData()));
    return plain;
}

// Inverse of BytesAsLetters: each letter pair gives one byte, the first letter the low nibble and
// the second the high, with 'A' as 0 and 'P' as 15. "MD" gives 12 | 3 << 4 = 0x3C; an odd trailing
// letter is ignored.
QByteArray lettersToBytes(const QString& letters) {
    QByteArray bytes;
    for (qsizetype i = 0; i + 1 < letters.size(); i += 2)
        bytes.append(char((letters.at(i).unicode() - 'A') | ((letters.at(i + 1).unicode() - 'A') << 4)));
    return bytes;
}

// Sixteen letters, one per nibble value, so any other character means the text is not that
// encoding.
bool allLettersAtoP(const QString& letters) {
    return std::all_of(letters.begin(), letters.end(), [](QChar c) { return c >= u'A' && c <= u'P'; });
}

} // namespace

class TstBlowfish : public QObject {
    Q_OBJECT
private slots:
    // Schneier's ECB vectors and Eric Young's variable-key-length vectors (plaintext FEDCBA9876543210).
    void publishedVectors_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("cipher");
        QTest::newRow("all zero") << QByteArray("0000000000000000") << QByteArray("0000000000000000")
                                  << QByteArray("4EF997456198DD78");
        QTest::newRow("all one") << QByteArray("FFFFFFFFFFFFFFFF") << QByteArray("FFFFFFFFFFFFFFFF")
                                 << QByteArray("51866FD5B85ECB8A");
        QTest::newRow("3000...") << QByteArray("3000000000000000") << QByteArray("1000000000000001")
                                 << QByteArray("7D856F9A613063F2");
        QTest::newRow("1111...") << QByteArray("1111111111111111") << QByteArray("1111111111111111")
                                 << QByteArray("2466DD878B963C9D");
        QTest::newRow("0123... key") << QByteArray("0123456789ABCDEF") << QByteArray("1111111111111111")
                                     << QByteArray("61F9C3802281B096");
        QTest::newRow("FEDC... key") << QByteArray("FEDCBA9876543210") << QByteArray("0123456789ABCDEF")
                                     << QByteArray("0ACEAB0FC6A0A28D");
        QTest::newRow("7CA1... key") << QByteArray("7CA110454A1A6E57") << QByteArray("01A1D6D039776742")
                                     << QByteArray("59C68245EB05282B");
        // The variable-key rows share one plaintext and differ only in key length, from 1 to 24
        // bytes.
        QTest::newRow("key of 1 byte")
            << QByteArray("F0") << QByteArray("FEDCBA9876543210") << QByteArray("F9AD597C49DB005E");
        QTest::newRow("key of 2 bytes")
            << QByteArray("F0E1") << QByteArray("FEDCBA9876543210") << QByteArray("E91D21C1D961A6D6");
        QTest::newRow("key of 3 bytes")
            << QByteArray("F0E1D2") << QByteArray("FEDCBA9876543210") << QByteArray("E9C2B70A1BC65CF3");
        QTest::newRow("key of 7 bytes") << QByteArray("F0E1D2C3B4A596") << QByteArray("FEDCBA9876543210")
                                        << QByteArray("8BB77032F960629D");
        QTest::newRow("key of 9 bytes") << QByteArray("F0E1D2C3B4A5968778") << QByteArray("FEDCBA9876543210")
                                        << QByteArray("15750E7A4F4EC577");
        QTest::newRow("key of 15 bytes") << QByteArray("F0E1D2C3B4A5968778695A4B3C2D1E")
                                         << QByteArray("FEDCBA9876543210") << QByteArray("79D9373A714CA34F");
        QTest::newRow("key of 16 bytes") << QByteArray("F0E1D2C3B4A5968778695A4B3C2D1E0F")
                                         << QByteArray("FEDCBA9876543210") << QByteArray("93142887EE3BE15C");
        QTest::newRow("key of 24 bytes") << QByteArray("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677")
                                         << QByteArray("FEDCBA9876543210") << QByteArray("05044B62FA52D080");
    }
    void publishedVectors() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, cipher);
        const QByteArray keyBytes = QByteArray::fromHex(key);
        BlowfishContext context{};
        BlowfishInit(context, keyBytes.constData(), int(keyBytes.size()));
        QCOMPARE(encipher(context, block(plain)), cipher);
    }

    void keyLength_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("accepted");
        // Lengths 1 to 56 are accepted; 0, 57 and negative must throw.
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("56") << 56 << true;
        QTest::newRow("57") << 57 << false;
        QTest::newRow("negative") << -1 << false;
    }
    void keyLength() {
        QFETCH(int, length);
        QFETCH(bool, accepted);
        // qMax keeps the buffer size non-negative for the -1 row, while the raw length is still
        // passed to BlowfishInit.
        const QByteArray key(qMax(length, 0), 'k');
        BlowfishContext context{};
        if (accepted) {
            // For an accepted length, returning without an exception is the pass.
            BlowfishInit(context, key.constData(), length);
            return;
        }
        try {
            BlowfishInit(context, key.constData(), length);
            QFAIL("no error");
        } catch (const Error& e) {
            QCOMPARE(e.text(), KeyLengthMessage);
        }
    }

    void keyOf56BytesUsesEveryByte() {
        // The 24-byte key repeated three times (72 bytes) and cut to BlowfishMaxKeyLength (56).
        const QByteArray key = QByteArray::fromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677")
                                   .repeated(3)
                                   .left(BlowfishMaxKeyLength);
        QByteArray changed = key;
        // Flipping the low bit of the 56th byte must change the cipher, so the last allowed byte
        // enters the key schedule.
        changed[BlowfishMaxKeyLength - 1] = char(changed.at(BlowfishMaxKeyLength - 1) ^ 1);
        BlowfishContext first{};
        BlowfishContext second{};
        BlowfishInit(first, key.constData(), int(key.size()));
        BlowfishInit(second, changed.constData(), int(changed.size()));
        const BlowfishBlock plain = block("FEDCBA9876543210");
        QVERIFY(encipher(first, plain) != encipher(second, plain));
    }

    void refusedKeyLeavesContextAsItWas() {
        const QByteArray key = QByteArray::fromHex("0123456789ABCDEF");
        BlowfishContext context{};
        BlowfishInit(context, key.constData(), int(key.size()));
        // After the refused zero-length call the context must still produce the vector cipher for
        // the first key, so a failed call changes nothing.
        QVERIFY_THROWS_EXCEPTION(Error, BlowfishInit(context, key.constData(), 0));
        QCOMPARE(encipher(context, block("1111111111111111")), QByteArray("61F9C3802281B096"));
    }

    void weakKeyStillEnciphers() {
        const QByteArray key = WeakKey.toLatin1();
        blowfish_ctx nettle{};
        // nettle's blowfish_set_key returns 0 for a weak key but still fills the context.
        QCOMPARE(
            blowfish_set_key(&nettle, size_t(key.size()), reinterpret_cast<const uint8_t*>(key.constData())),
            0);
        BlowfishContext context{};
        BlowfishInit(context, key.constData(), int(key.size()));
        // BlowfishContext's key member must hold the same bytes as nettle's context, so a weak key
        // is kept as nettle set it.
        QCOMPARE(std::memcmp(&context.key, &nettle, sizeof nettle), 0);

        const QByteArray line("1|123456|senha|/tmp/A123456_20070101.zep");
        const QString letters = CifraParametros(QString::fromLatin1(line), WeakKey);
        // Only the line's own length is compared, since the zero padding up to the block edge
        // follows it.
        QCOMPARE(decipher(WeakKey, lettersToBytes(letters)).left(line.size()), line);
    }

    void initialValue() {
        const QByteArray key("chave");
        BlowfishContext context{};
        // The optional initial value is stored; a later call without it resets it to all zeros.
        BlowfishInit(context, key.constData(), int(key.size()), block("0102030405060708"));
        QCOMPARE(context.initialValue, block("0102030405060708"));
        BlowfishInit(context, key.constData(), int(key.size()));
        QCOMPARE(context.initialValue, BlowfishBlock{});
    }

    void burnZeroesTheWholeContext() {
        const QByteArray key("chave");
        BlowfishContext context{};
        BlowfishInit(context, key.constData(), int(key.size()), block("0102030405060708"));
        BlowfishBurn(context);
        const auto* bytes = reinterpret_cast<const char*>(&context);
        // Every byte of the context, key schedule and initial value alike, must be zero after the
        // burn.
        QVERIFY(std::all_of(bytes, bytes + sizeof context, [](char b) { return b == 0; }));
    }

    void cifraPadsWithZeroBytes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("length");
        // Length rounds up to a multiple of 8: empty stays empty, 1 to 8 bytes give 8, 16 give 16,
        // 17 give 24.
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("1 byte") << QByteArray("1") << 8;
        QTest::newRow("7 bytes") << QByteArray("1234567") << 8;
        QTest::newRow("8 bytes") << QByteArray("12345678") << 8;
        QTest::newRow("16 bytes") << QByteArray("1|123456|senha|Z") << 16;
        QTest::newRow("17 bytes") << QByteArray("1|123456|senha|ZE") << 24;
    }
    void cifraPadsWithZeroBytes() {
        QFETCH(QByteArray, text);
        QFETCH(int, length);
        const TBlowfishKMT cipher(FixedKeys::DefaultTransmitterKey);
        const QByteArray enciphered = cipher.Cifra(text);
        QCOMPARE(enciphered.size(), length);
        // Enciphering the text with explicit zeros appended gives the same bytes, so the padding
        // is zero bytes.
        QCOMPARE(enciphered, cipher.Cifra(text + QByteArray(length - text.size(), '\0')));
        QCOMPARE(decipher(FixedKeys::DefaultTransmitterKey, enciphered),
                 text + QByteArray(length - text.size(), '\0'));
    }

    void cifraEnciphersBlocksIndependently() {
        const TBlowfishKMT cipher(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        // The published 26-letter key vector: "BLOWFISH" enciphers to 324ED0FEF413A203.
        const QByteArray blowfish = QByteArray::fromHex("324ED0FEF413A203");
        QCOMPARE(cipher.Cifra("BLOWFISH"), blowfish);
        // Two equal blocks give two equal ciphers, so no block is chained to the one before.
        QCOMPARE(cipher.Cifra("BLOWFISHBLOWFISH"), blowfish + blowfish);
        QCOMPARE(cipher.Cifra("BLOWFISH12345678"), blowfish + cipher.Cifra("12345678"));
    }

    void keyTextIsWindows1252() {
        const TBlowfishKMT cipher(QStringLiteral("Chave de Transmissão"));
        const QByteArray key("Chave de Transmiss\xe3o");
        BlowfishContext context{};
        BlowfishInit(context, key.constData(), int(key.size()));
        // Cifra must match BlowfishEncryptBlock keyed with the Windows-1252 bytes of the key,
        // where ã is the single byte 0xE3.
        QCOMPARE(cipher.Cifra("BLOWFISH").toHex().toUpper(), encipher(context, block("424C4F5746495348")));
    }

    void badKeyText_data() {
        QTest::addColumn<QString>("key");
        // Empty text and 57 letters both give a key outside 1 to 56 bytes.
        QTest::newRow("empty") << QString();
        QTest::newRow("57 letters") << QString(57, u'K');
    }
    void badKeyText() {
        QFETCH(QString, key);
        try {
            TBlowfishKMT cipher(key);
            QFAIL("no error");
        } catch (const Error& e) {
            QCOMPARE(e.text(), KeyLengthMessage);
        }
    }

    void bytesAsLetters_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("letters");
        // Low nibble first: 0x3C has low 12 ('M') and high 3 ('D'); 0x0F gives "PA" and 0xF0 "AP".
        QTest::newRow("0x3C") << QByteArray("\x3c") << "MD";
        QTest::newRow("zero") << QByteArray(1, '\0') << "AA";
        QTest::newRow("0xFF") << QByteArray("\xff") << "PP";
        QTest::newRow("low nibble first") << QByteArray("\x0f\xf0") << "PAAP";
        QTest::newRow("empty") << QByteArray() << "";
    }
    void bytesAsLetters() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, letters);
        QCOMPARE(BytesAsLetters(bytes), letters);
        // Both directions must hold, so the two encodings are exact inverses.
        QCOMPARE(lettersToBytes(letters), bytes);
    }

    void cifraParametros_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("letters");
        // Two letters per enciphered byte: 16 bytes are one block (32 letters), 17 round up to 24
        // bytes (48), and the 120-byte line is exactly 15 blocks (240) with no fill.
        QTest::newRow("16 bytes") << "1|123456|senha|Z" << 32;
        QTest::newRow("17 bytes") << "1|123456|senha|ZE" << 48;
        QTest::newRow("whole line of 120 bytes, no fill")
            << "1|123456|senha|/home/zep/A123456_20070101.zep|A123456_20070101.zep|ZEP|3.2.3|Trimestre : "
               "1º Trimestre de 2007|CBF43926|0"
            << 240;
    }
    void cifraParametros() {
        QFETCH(QString, line);
        QFETCH(int, letters);
        const QString key = FixedKeys::DefaultTransmitterKey;
        const QString text = CifraParametros(line, key);
        QCOMPARE(text.size(), letters);
        QVERIFY(allLettersAtoP(text));
        // A default FixedKeys must give the same text as DefaultTransmitterKey itself.
        QCOMPARE(text, CifraParametros(line, FixedKeys()));

        QByteArray expected = line.toLatin1();
        // letters / 2 is the enciphered byte count, so the zero fill is that count minus the
        // line's length.
        expected.append(letters / 2 - expected.size(), '\0');
        QCOMPARE(decipher(key, lettersToBytes(text)), expected);
    }

    void cifraParametrosUsesTheConfiguredKey() {
        QTemporaryDir program;
        QVERIFY(program.isValid());
        QFile ini(program.filePath(QStringLiteral("ZEP.INI")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Transmissor in the [Chaves] section replaces the default transmitter key.
        ini.write("[Chaves]\r\nTransmissor=OUTRACHAVEDOKMTX\r\n");
        ini.close();

        const FixedKeys keys(program.path());
        QCOMPARE(keys.transmitterKey(), QStringLiteral("OUTRACHAVEDOKMTX"));
        const QString line = QStringLiteral("1|123456|senha|Z");
        const QString text = CifraParametros(line, keys);
        QCOMPARE(text, CifraParametros(line, keys.transmitterKey()));
        QVERIFY(text != CifraParametros(line, FixedKeys()));
        // The 16-byte line fills one block exactly, so it deciphers with no padding at all.
        QCOMPARE(decipher(keys.transmitterKey(), lettersToBytes(text)), line.toLatin1());
    }

    void cifraParametrosRefusesTextOutsideWindows1252() {
        // ✓ has no Windows-1252 byte, so enciphering must throw rather than substitute a
        // character.
        QVERIFY_THROWS_EXCEPTION(Error, CifraParametros(QStringLiteral("1|123456|senha✓"), FixedKeys()));
    }
};

QTEST_GUILESS_MAIN(TstBlowfish)
#include "tst_blowfish.moc"

// A stand-in for the regulator's transmitter, for the tests only. It reads the parameter file named by
// its one argument as the real transmitter does (letters, Blowfish under the default transmitter key,
// Windows-1252), checks the ten fields and the CRC of the file they name, writes Protocolos/<file name>
// and exits with the code the test asks for.
//
// Beside the executable (its working folder):
//   saida.txt      what to do: an exit code, "9 sem-protocolo" (no protocol written), "9 protocolo-invalido"
//                  (a damaged protocol), "crash" (killed by a signal) or "espera" (runs until killed); an
//                  exit code followed by "avisa-xml" first posts the notice 0x472 (a line on its output);
//   relatorio.txt  written by the stand-in: the checks' verdict, the fields and the modes of the files.

#include "common/Windows1252.h"
#include "submission/Blowfish.h"
#include "submission/FixedKeys.h"
#include "submission/TCrc32.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <sys/stat.h>

using namespace zep;

namespace {

QString modo(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("ausente");
    return QString::number(st.st_mode & 07777, 8);
}

QByteArray decifra(const QByteArray& letras) {
    QByteArray bytes;
    for (qsizetype i = 0; i + 1 < letras.size(); i += 2)
        bytes.append(char((letras[i] - 'A') | ((letras[i + 1] - 'A') << 4)));
    const QByteArray chave = FixedKeys::DefaultTransmitterKey.toLatin1();
    BlowfishContext contexto{};
    BlowfishInit(contexto, chave.constData(), int(chave.size()));
    // Blowfish deciphers by enciphering with the P-array in reverse order.
    std::reverse(std::begin(contexto.key.p), std::end(contexto.key.p));
    QByteArray claro(bytes.size(), '\0');
    for (qsizetype i = 0; i + BlowfishBlockSize <= bytes.size(); i += BlowfishBlockSize)
        BlowfishEncryptBlock(contexto, reinterpret_cast<const quint8*>(bytes.constData() + i),
                             reinterpret_cast<quint8*>(claro.data() + i));
    while (claro.endsWith('\0'))
        claro.chop(1);
    return claro;
}

QString verifica(const QStringList& campos) {
    if (campos.size() != 10)
        return QStringLiteral("campos: %1").arg(campos.size());
    if (campos[0] != u'1')
        return QStringLiteral("campo 1");
    if (campos[1].size() != 6 || campos[1].toInt() <= 0)
        return QStringLiteral("operadora");
    if (campos[2].isEmpty())
        return QStringLiteral("senha");
    if (!QFileInfo(campos[3]).isFile())
        return QStringLiteral("arquivo ausente");
    if (QFileInfo(campos[3]).fileName() != campos[4])
        return QStringLiteral("nome do arquivo");
    if (campos[5] != QStringLiteral("ZEP"))
        return QStringLiteral("sistema");
    if (campos[6].isEmpty())
        return QStringLiteral("versão");
    if (!campos[7].startsWith(QStringLiteral("Trimestre : ")))
        return QStringLiteral("trimestre");
    TCrc32 crc;
    crc.WindowOnError = false;
    crc.Crc32FileName = campos[3];
    if (crc.CRCTexto() != campos[8])
        return QStringLiteral("CRC");
    bool numero = false;
    campos[9].toULongLong(&numero);
    if (!numero)
        return QStringLiteral("janela");
    return QStringLiteral("ok");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The folder it was installed in, as started (the executable may be a link to the built program).
    const QDir pasta(QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath());
    QFile ordem(pasta.filePath(QStringLiteral("saida.txt")));
    const QString pedido =
        ordem.open(QIODevice::ReadOnly) ? QString::fromUtf8(ordem.readAll()).trimmed() : QStringLiteral("9");
    const QStringList args = app.arguments();
    const QString par = args.value(1);

    QStringList relatorio;
    relatorio << QStringLiteral("argumentos=%1").arg(args.size() - 1)
              << QStringLiteral("pasta=%1")
                     .arg(QDir::currentPath() == pasta.path() ? QStringLiteral("kmt") : QDir::currentPath())
              << QStringLiteral("modo_par=%1").arg(modo(par))
              << QStringLiteral("modo_pasta_par=%1").arg(modo(QFileInfo(par).absolutePath()));
    QFile arquivoPar(par);
    QStringList campos;
    if (arquivoPar.open(QIODevice::ReadOnly)) {
        campos = Windows1252::decode(decifra(arquivoPar.readAll())).split(u'|');
        relatorio << QStringLiteral("verificacao=%1").arg(verifica(campos))
                  << QStringLiteral("modo_arquivo=%1").arg(modo(campos.value(3)));
        for (qsizetype i = 0; i < campos.size(); ++i)
            relatorio << QStringLiteral("campo%1=%2").arg(i + 1).arg(campos[i]);
    } else {
        relatorio << QStringLiteral("verificacao=sem parametros");
    }
    QFile saidaRelatorio(pasta.filePath(QStringLiteral("relatorio.txt")));
    if (saidaRelatorio.open(QIODevice::WriteOnly))
        saidaRelatorio.write((relatorio.join(u'\n') + u'\n').toUtf8());
    saidaRelatorio.close();

    if (pedido == QStringLiteral("crash"))
        std::raise(SIGKILL);
    if (pedido == QStringLiteral("espera")) {
        for (;;)
            QThread::sleep(1);
    }
    const QStringList partes = pedido.split(u' ');
    if (partes.contains(QStringLiteral("avisa-xml"))) {
        std::fputs("iniciando\n0x472\n", stdout);
        std::fflush(stdout);
    }
    const int codigo = partes.value(0).toInt();
    const QString protocolo = partes.value(1);
    if (codigo == 9 && protocolo != QStringLiteral("sem-protocolo") && campos.size() == 10) {
        pasta.mkpath(QStringLiteral("Protocolos"));
        QFile xml(pasta.filePath(QStringLiteral("Protocolos/") + campos[4]));
        if (xml.open(QIODevice::WriteOnly)) {
            if (protocolo == QStringLiteral("protocolo-invalido"))
                xml.write("<?xml version=\"1.0\"?><protocolo><operadora>" + campos[1].toUtf8() +
                          "</operadora><protocoloTX>123</protocolo>");
            else
                xml.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<protocolo>\n"
                          "  <operadora>" +
                          campos[1].toUtf8() +
                          "</operadora>\n"
                          "  <tipo_Arquivo>ZEP</tipo_Arquivo>\n"
                          "  <arquivo>" +
                          campos[4].toUtf8() +
                          "</arquivo>\n"
                          "  <dataTransmissao>13/12/2026 10:00:00</dataTransmissao>\n"
                          "  <protocoloTX> 2026121300042 </protocoloTX>\n"
                          "  <aplicativo>ZEP <versao>" +
                          campos[6].toUtf8() +
                          "</versao></aplicativo>\n"
                          "  <informacoesArquivo>CRC " +
                          campos[8].toUtf8() +
                          "</informacoesArquivo>\n"
                          "  <clienteTransmissao>estação 1</clienteTransmissao>\n"
                          "  <clienteTransmissao>estação 2</clienteTransmissao>\n"
                          "</protocolo>\n");
        }
    }
    return codigo;
}

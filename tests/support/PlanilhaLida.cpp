/*
 * Reads a spreadsheet by running planilha.py from the test data under a python3 that has openpyxl,
 * then parses the JSON object it prints. The other functions pick cell values, cell objects and
 * rich-text runs out of that object.
 */
#include "PlanilhaLida.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QtGlobal>

namespace zep::test {

namespace {

// A python3 that has openpyxl: the one on the path, else the system's (the package installs there); empty
// when there is none.
QString pythonComOpenpyxl() {
    for (const QString& python : {QStandardPaths::findExecutable(QStringLiteral("python3")),
                                  QStandardPaths::findExecutable(QStringLiteral("python3"), {"/usr/bin"})}) {
        if (python.isEmpty())
            continue;
        // The probe runs "import openpyxl", and exit code 0 means the module loads. Its error
        // output is discarded.
        QProcess teste;
        teste.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        teste.setStandardErrorFile(QProcess::nullDevice());
        teste.start(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (teste.waitForFinished(-1) && teste.exitStatus() == QProcess::NormalExit && teste.exitCode() == 0)
            return python;
    }
    return {};
}

} // namespace

QJsonObject planilhaLida(const QString& arquivo) {
    // Being static, the interpreter is searched once per process. When none is found, every call
    // returns an empty object.
    static const QString python = pythonComOpenpyxl();
    if (python.isEmpty())
        return {};
    QProcess processo;
    processo.start(python, {QStringLiteral(ZEP_TEST_DATA "/../relatorio/planilha.py"), arquivo});
    // A script that fails aborts the run, showing the script's error output.
    if (!processo.waitForFinished(-1) || processo.exitCode() != 0)
        qFatal("planilha.py failed: %s", processo.readAllStandardError().constData());
    // Output that is not a JSON object yields an empty object.
    return QJsonDocument::fromJson(processo.readAllStandardOutput()).object();
}

QString valorDaCelula(const QJsonObject& planilha, const QString& celula) {
    return celulaDaPlanilha(planilha, celula)[QStringLiteral("v")].toString();
}

QJsonObject celulaDaPlanilha(const QJsonObject& planilha, const QString& celula) {
    return planilha[QStringLiteral("cells")].toObject()[celula].toObject();
}

QStringList partesDoTexto(const QJsonObject& planilha, const QString& texto) {
    QStringList lidas;
    // Each run holds its text and a bold flag, written as "text|b" when bold and "text|"
    // otherwise. A text with no entry gives an empty list.
    for (const QJsonValue& parte : planilha[QStringLiteral("rich")].toObject()[texto].toArray())
        lidas << parte[0].toString() + QLatin1Char('|') +
                     (parte[1].toBool() ? QStringLiteral("b") : QString());
    return lidas;
}

} // namespace zep::test

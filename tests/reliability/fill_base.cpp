// zep_fill_base PASTA: creates PASTA/ZEP.MDB with one operator and three fully keyed quarters, one of each
// era of the file layout, so that run.sh has a database that validates clean and yields a submission file.
// The operator and the quarters are the ones run.sh names.

#include "common/Error.h"
#include "data/Database.h"
#include "data/TdmAnexoIIA.h"
#include "data/TdmAnexoIII.h"
#include "data/TdmAnexoIV.h"
#include "data/TdmZEP.h"
#include "support/FilledQuarter.h"
#include "support/ScriptedMessenger.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using namespace zep;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "Uso: zep_fill_base PASTA\n");
        return 2;
    }
    const QString file = QDir(args.at(1)).absoluteFilePath(QStringLiteral("ZEP.MDB"));
    try {
        Database::create(file);
        TdmZEP dm;
        test::ScriptedMessenger messenger;
        if (!dm.conecta(file, QString(), messenger)) {
            std::fprintf(stderr, "%s\n", qPrintable(messenger.messages.join(u'\n')));
            return 2;
        }
        // The registration's check digit and the CNPJ's are valid, as the operator screen demands.
        dm.GravaOperadora({QStringLiteral("123455"), QStringLiteral("Alfa Saúde"),
                           QStringLiteral("11222333000181"), QString()},
                          true);
        if (!dm.posicionaOperadora(QStringLiteral("123455"))) {
            std::fprintf(stderr, "operadora não cadastrada\n");
            return 2;
        }
        TdmAnexoIIA anexoIIA(dm);
        TdmAnexoIII anexoIII(dm);
        TdmAnexoIV anexoIV(dm);
        test::FilledQuarter filled(dm, anexoIIA, anexoIII, anexoIV);
        // Before the annexes (table 5), the first annex edition and the second one.
        filled.preenche(QDate(2003, 10, 1), 1, 100001);
        filled.preenche(QDate(2006, 10, 1), 1, 180000);
        filled.preenche(QDate(2007, 4, 1), 1, 120000);
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 2;
    }
    return 0;
}

// A second workstation for the concurrency tests: saves, in one write transaction with a short busy
// timeout, the events of every item that has them in one expense table of a quarter.
//   gravaquadro BASE VALOR [espera]
// With "espera" it stops half way through the transaction, says "metade" on standard output and goes on
// when a line arrives on standard input. Exit 0 saved; 1 the database refused, with the user's message on
// standard error; 2 bad usage.
#include "common/Error.h"
#include "common/Funcoes.h"
#include "data/Database.h"
#include "data/ItemDespesaStore.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

using namespace zep;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 4 || (args.size() == 4 && args.at(3) != QStringLiteral("espera")))
        return 2;
    const bool espera = args.size() == 4;
    const QString operadora = QStringLiteral("123455");
    const QDate trimestre(2007, 1, 1);
    try {
        Database db(100);
        db.open(args.at(1));
        ItemDespesaStore store(db);
        db.transaction([&] {
            QList<int> comEventos;
            for (const ItemDespesaRow& item : store.le(operadora, 15, 0, 1, trimestre))
                if (item.NR_EVEN)
                    comEventos << item.CD_ITEM_DESP_ASST;
            for (qsizetype i = 0; i < comEventos.size(); ++i) {
                if (espera && i == comEventos.size() / 2) {
                    std::fputs("metade\n", stdout);
                    std::fflush(stdout);
                    char linha[16];
                    if (!std::fgets(linha, sizeof linha, stdin))
                        throw Error(QStringLiteral("no line on standard input"));
                }
                store.gravaColunas(operadora, trimestre, 1, 0, comEventos.at(i),
                                   {{QStringLiteral("NR_EVEN"), args.at(2).toInt()}});
            }
        });
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s", TraduzErroBanco(e.text()).toUtf8().constData());
        return 1;
    } catch (const Error& e) {
        std::fprintf(stderr, "%s", e.text().toUtf8().constData());
        return 2;
    }
    return 0;
}

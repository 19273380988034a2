// libFuzzer target for the import of a CSV file into an expense table or an annex: the one reader of every
// table's CSV (QuadroCsv::le: quotes, line ends, header, field counts), and for the expense tables the whole
// import (QuadroCsv::importa: items, columns, every value through the grid's cell validation). A list of
// errors is the expected answer to a bad file; a crash, a sanitizer report, a leak, a hang or a large
// allocation is a finding.
//
// The first byte of the input chooses the table; the rest is the file as the user would choose it:
//   0: the expense table 15 (the 2007 edition), imported whole;
//   1: the expense table 6 of a 2003 quarter (group 3), imported whole;
//   2, 3, 4: the header of Anexo II-A, III or IV, read by the reader the annexes share.
// The catalogues come from a database created once from the compiled-in schema, in a private folder.
#include "coleta/ColetaAnexoIIA.h"
#include "coleta/ColetaAnexoIII.h"
#include "coleta/ColetaAnexoIV.h"
#include "coleta/QuadroCsv.h"
#include "coleta/QuadroDespesasModel.h"
#include "coleta/RegrasDaGrade.h"
#include "data/CatalogoStore.h"
#include "data/Database.h"
#include "data/Settings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Quadro {
    int quadro;
    int grupo;
    QDate trimestre;
    QList<zep::CatalogueRow> catalogo;
    QList<zep::ItemDespesaRow> linhas;
};

QList<Quadro> quadros;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    QTemporaryDir pasta;
    if (!pasta.isValid())
        std::abort();
    const QString arquivo = zep::Settings::databaseFile(pasta.path());
    zep::Database::create(arquivo);
    zep::Database db;
    db.open(arquivo);
    for (Quadro q : {Quadro{15, 0, QDate(2007, 1, 1), {}, {}}, Quadro{6, 3, QDate(2003, 1, 1), {}, {}}}) {
        q.catalogo = zep::CatalogoStore(db).doQuadro(q.quadro);
        // One stored row per item, without figures: the import may fill or blank every cell.
        for (const zep::CatalogueRow& item : std::as_const(q.catalogo)) {
            zep::ItemDespesaRow linha;
            linha.CD_ITEM_DESP_ASST = item.CD_ITEM_DESP_ASST;
            linha.NR_ORDE_ITEM = item.NR_ORDE_ITEM;
            q.linhas << linha;
        }
        if (q.catalogo.isEmpty())
            std::abort();
        quadros << q;
    }
    db.close();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray arquivo(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const int escolha = data[0] % 5;
    if (escolha < 2) {
        const Quadro& q = quadros.at(escolha);
        zep::QuadroDespesasModel modelo;
        modelo.carrega(zep::RegrasDaGrade::MontaColunasQuadro(q.quadro, q.grupo, q.trimestre), q.quadro,
                       q.catalogo, q.linhas);
        modelo.setEditavel(true);
        zep::QuadroCsv::importa(modelo, arquivo);
    } else {
        const QString cabecalho = escolha == 2   ? zep::ColetaAnexoIIA::Cabecalho
                                  : escolha == 3 ? zep::ColetaAnexoIII::Cabecalho
                                                 : zep::ColetaAnexoIV::CabecalhoCsv;
        const zep::QuadroCsv::Leitura leitura = zep::QuadroCsv::le(arquivo, cabecalho);
        for (const zep::QuadroCsv::LinhaLida& linha : leitura.linhas)
            for (const QString& campo : linha.campos)
                zep::QuadroCsv::trecho(campo);
        zep::QuadroCsv::errosEmOrdem(leitura.erros);
    }
    zep::QuadroCsv::linhasDeValores(arquivo);
    return 0;
}

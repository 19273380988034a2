// Submitting a quarter runs the whole validation and writes the file; the disk mode then compresses it.
// The quarters are fully keyed: every item of the real catalogue of the edition in force has its row in
// every portfolio line, and the annexes are filled. The packaging is set against the system's gzip -6 on
// the same text, started as a process, as a user without this program would pack the file.
#include "common/Messenger.h"
#include "common/Trimestre.h"
#include "data/Database.h"
#include "data/TdmAnexoIIA.h"
#include "data/TdmAnexoIII.h"
#include "data/TdmAnexoIV.h"
#include "data/TdmZEP.h"
#include "submission/FixedKeys.h"
#include "submission/SubmissionFileWriter.h"
#include "submission/TGzip.h"
#include "validation/FindingsGrid.h"
#include "validation/ValidationEngine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace zep;

const QString Oper = QStringLiteral("123455");

// A discarding messenger: the benchmarks answer no questions.
class Silent : public Messenger {
public:
    void message(const QString&, MessageKind) override {}
    bool ask(const QString&, DefaultAnswer) override { return true; }
};

// Quarters of each era: the old eras' largest tables (a medical-hospital operator above 100.000
// beneficiaries, nine portfolio lines) and both annex editions.
const QList<QDate> Quarters{QDate(2003, 10, 1), QDate(2004, 7, 1), QDate(2006, 10, 1), QDate(2007, 10, 1)};

struct FilledBase {
    QTemporaryDir dir;
    TdmZEP dm;
    TdmAnexoIIA anexoIIA{dm};
    TdmAnexoIII anexoIII{dm};
    TdmAnexoIV anexoIV{dm};
    QString rst;

    FilledBase() {
        const QString file = dir.filePath(QStringLiteral("ZEP.MDB"));
        Database::create(file);
        {
            Database db;
            db.open(file);
            db.query(QStringLiteral("INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER) "
                                    "VALUES (?, ?, ?)"),
                     {Oper, QStringLiteral("Operadora de Referência"), QStringLiteral("11222333000181")});
        }
        Silent silent;
        if (!dm.conecta(file, Oper, silent))
            qFatal("no connection");
        for (const QDate& q : Quarters)
            fill(q);
        // The packaging text: the largest quarter's disk-mode file.
        SubmissionFileWriter writer(dm, anexoIIA, anexoIII, anexoIV);
        qint64 largest = 0;
        for (const QDate& q : Quarters) {
            dm.contexto().TrimestreAtual = q;
            const QString path =
                dir.filePath(q.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".rst"));
            writer.grava(path, SubmissionMode::Disk, FixedKeys().fileKey());
            if (QFileInfo(path).size() > largest) {
                largest = QFileInfo(path).size();
                rst = path;
            }
        }
    }

    void fill(const QDate& q) {
        Database& db = dm.db();
        const QString data = Database::toSql(q);
        dm.CriaTrimestre(Oper, 1, q);
        AcompanhamentoRow acomp = *dm.acomp();
        acomp.NR_TOT_BENE = 240000;
        acomp.VL_DESP_NAO_ASST = 987654.32;
        dm.gravaAcomp(acomp);
        db.query(QStringLiteral("UPDATE RL_CARTEIRA_ASSISTENCIAL SET ID_COND_ATIV = 1, NR_BENE = ? "
                                "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?"),
                 {q < AnnexEraStart ? 30000 : 80000, Oper, data});
        dm.AbreTrimestre(Oper, q);
        const QList<CarteiraRow> carteira = dm.carteira();
        for (const CarteiraRow& linha : carteira)
            dm.CriaItensDoQuadro(Oper, linha.CD_COND_CTRT, linha.CD_TIPO_EXPOSTO, q);
        db.query(
            QStringLiteral("UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EXPO = CD_ITEM_DESP_ASST * ?, "
                           "NR_EVEN = CD_ITEM_DESP_ASST + ?, VL_TOTL_DESP_ASST = ?, VL_RECP_DESP_BENE = ?, "
                           "VL_RECP_COPT_EXPO = ?, VL_RECP_SGRO_EXPO = ?, VL_RECP_DESP_ASST = ? "
                           "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?"),
            {37, 5, 123456.78, 1234.5, 2345.67, 34.5, 456.7, Oper, data});
        if (q < AnnexEraStart)
            return;
        anexoIIA.CriaAnexoIIA(Oper, q);
        anexoIII.CriaAnexoIII(Oper, q);
        anexoIV.CriaAnexoIV(Oper, q);
        db.query(
            QStringLiteral("UPDATE TB_ZEP_ANEXO_II_A SET NR_BENE = ?, NR_EVEN = ?, VL_TOTL_DESP_ASST = ?, "
                           "VL_RECP_COPT_EXPO = ?, VL_RECP_SGRO_EXPO = ? WHERE DT_INIC_VIGN = ?"),
            {80000, 4321, 765432.1, 3210.98, 21.09, data});
        db.query(QStringLiteral(
                     "UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = CD_ITEM_DESP_ASST + ? WHERE DT_INIC_VIGN = ?"),
                 {11, data});
        db.query(QStringLiteral("UPDATE TB_ZEP_ANEXO_IV SET NR_EXPO = ?, NR_EVEN = CD_ITEM_DESP_ASST + ? "
                                "WHERE DT_INIC_VIGN = ?"),
                 {500, 3, data});
    }
};

FilledBase& base() {
    static FilledBase filled;
    return filled;
}

// One submission of a keyed quarter: the validation gate, then the plain file.
void BM_ValidateAndWrite(benchmark::State& state) {
    FilledBase& b = base();
    const QDate q = Quarters.at(state.range(0));
    ValidationEngine engine(b.dm, b.anexoIIA, b.anexoIII, b.anexoIV);
    SubmissionFileWriter writer(b.dm, b.anexoIIA, b.anexoIII, b.anexoIV);
    FindingsGrid grade;
    const QString path = b.dir.filePath(QStringLiteral("plain.zep"));
    for (auto _ : state) {
        b.dm.contexto().TrimestreAtual = q;
        b.dm.AbreTrimestre(Oper, q);
        engine.ValidaAssistencia(grade, NomeDoTrimestre(q));
        benchmark::DoNotOptimize(writer.grava(path, SubmissionMode::Transmitter, 0));
    }
    state.SetLabel(q.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    state.counters["quarters"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ValidateAndWrite)->DenseRange(0, 3)->UseRealTime();

// The disk mode's packaging of the largest quarter's scrambled text.
void BM_Packaging(benchmark::State& state) {
    FilledBase& b = base();
    const QString zep = b.dir.filePath(QStringLiteral("packed.zep"));
    for (auto _ : state)
        TGzip::compress(b.rst, zep, Oper);
    state.SetBytesProcessed(state.iterations() * QFileInfo(b.rst).size());
}
BENCHMARK(BM_Packaging)->UseRealTime();

// The same text through the system's gzip at level 6, process start included.
void BM_BaselineGzip6(benchmark::State& state) {
    FilledBase& b = base();
    const QString gzip = QStandardPaths::findExecutable(QStringLiteral("gzip"));
    if (gzip.isEmpty()) {
        state.SkipWithError("gzip not found");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(gzip, {QStringLiteral("-6"), QStringLiteral("-c"), b.rst});
        if (!process.waitForFinished() || process.exitCode() != 0) {
            state.SkipWithError("gzip failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(b.rst).size());
}
BENCHMARK(BM_BaselineGzip6)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Qt SQL and QProcess want an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

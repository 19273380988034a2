#pragma once

// The expense table the collection benchmarks load, save and import: the largest edition's grid (table 15,
// Anexo II from 2007) of one contract condition, every item keyed in every column its flags allow, in a
// quarter with its Anexo III rows, as a user would leave it. The baselines read and write the same rows with
// plain prepared statements on their own connection to the same file.
#include "coleta/ColetaDados.h"
#include "common/Messenger.h"
#include "data/Database.h"
#include "data/Modulos.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

namespace zep::bench {

inline const QString Oper = QStringLiteral("123455");
inline const QDate Trimestre(2007, 1, 1);
constexpr int Quadro = 15;
constexpr int Condicao = 1;

// The benchmarks answer no questions and show no messages.
class Silencioso : public Messenger {
public:
    void message(const QString&, MessageKind) override {}
    bool ask(const QString&, DefaultAnswer) override { return true; }
};

struct QuadroDeReferencia {
    QTemporaryDir dir;
    QString arquivo;
    Modulos m;
    Silencioso silencioso;
    std::unique_ptr<ColetaDados> coleta;

    QuadroDeReferencia() {
        arquivo = dir.filePath(QStringLiteral("ZEP.MDB"));
        Database::create(arquivo);
        {
            Database db;
            db.open(arquivo);
            db.transaction([&] {
                db.query(
                    QStringLiteral("INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER) "
                                   "VALUES (?, ?, ?)"),
                    {Oper, QStringLiteral("Operadora de Referência"), QStringLiteral("11222333000181")});
                db.query(
                    QStringLiteral("INSERT INTO TB_ACOMPANHAMENTO (NR_REGS_OPER, DT_INIC_VIGN, CD_TIPO_OPER, "
                                   "NR_TOT_BENE) VALUES (?, ?, 1, 150000)"),
                    {Oper, Database::toSql(Trimestre)});
                for (int c = 1; c <= 3; ++c)
                    db.query(
                        QStringLiteral("INSERT INTO RL_CARTEIRA_ASSISTENCIAL (DT_INIC_VIGN, NR_REGS_OPER, "
                                       "CD_COND_CTRT, ID_COND_ATIV, CD_TIPO_EXPOSTO) VALUES (?, ?, ?, 1, 0)"),
                        {Database::toSql(Trimestre), Oper, c});
                // Every flagged column keyed, with figures of a size a large operator reports.
                db.query(
                    QStringLiteral(
                        "INSERT INTO RL_ITEM_DESP_ASSISTENCIAL (DT_INIC_VIGN, NR_REGS_OPER, CD_COND_CTRT, "
                        "CD_TIPO_EXPOSTO, CD_ITEM_DESP_ASST, NR_ORDE_ITEM, NR_EXPO, NR_EVEN, "
                        "VL_TOTL_DESP_ASST, "
                        "VL_RECP_COPT_EXPO, VL_RECP_SGRO_EXPO) "
                        "SELECT ?, ?, C.CD, 0, Q.CD_ITEM_DESP_ASST, Q.NR_ORDE_ITEM, "
                        "CASE WHEN Q.ID_EXPO THEN 120000 + Q.NR_ORDE_ITEM END, "
                        "CASE WHEN Q.ID_EVEN THEN 45000 + Q.NR_ORDE_ITEM END, "
                        "CASE WHEN Q.ID_TOTL_DESP THEN 1234567.89 * Q.NR_ORDE_ITEM END, "
                        "CASE WHEN Q.ID_RECP_BENE THEN 2345.67 * Q.NR_ORDE_ITEM END, "
                        "CASE WHEN Q.ID_RECP_SGRO THEN 345.6 * Q.NR_ORDE_ITEM END "
                        "FROM RL_QUADRO_TIPO_ITEM_DESP_ASST Q, "
                        "(SELECT 1 AS CD UNION SELECT 2 UNION SELECT 3) C WHERE Q.CD_QUADRO = ?"),
                    {Database::toSql(Trimestre), Oper, Quadro});
            });
        }
        m.dm.setToday([] { return QDate(2026, 12, 13); });
        if (!m.dm.conecta(arquivo, Oper, silencioso))
            qFatal("no connection");
        m.anexoIII.CriaAnexoIII(Oper, Trimestre);
        WorkingContext& ctx = m.dm.contexto();
        ctx.TrimestreAtual = Trimestre;
        ctx.CondicaoAtual = Condicao;
        ctx.GrupoAtual = 0;
        coleta = std::make_unique<ColetaDados>(m, silencioso);
        coleta->carrega();
        if (!coleta->editavel() || coleta->modelo().rowCount() == 0)
            qFatal("the reference table is not editable");
    }
};

// A plain connection of the baselines to the same file.
class ConexaoSimples {
public:
    explicit ConexaoSimples(const QString& arquivo) {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
        db_.setDatabaseName(arquivo);
        if (!db_.open())
            qFatal("cannot open the reference database");
    }
    ~ConexaoSimples() {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome_);
    }
    QSqlDatabase& db() { return db_; }

private:
    QString nome_ = QStringLiteral("baseline");
    QSqlDatabase db_;
};

inline void executa(QSqlQuery& q) {
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
}

} // namespace zep::bench

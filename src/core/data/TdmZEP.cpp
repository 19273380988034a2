#include "data/TdmZEP.h"

#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Messenger.h"
#include "common/Trimestre.h"
#include "data/Settings.h"

namespace zep {

namespace {

ItemFlags flagsFrom(const QSqlQuery& q, int first) {
    ItemFlags f;
    f.ID_EXPO = q.value(first).toBool();
    f.ID_EVEN = q.value(first + 1).toBool();
    f.ID_TOTL_DESP = q.value(first + 2).toBool();
    f.ID_RECP = q.value(first + 3).toBool();
    f.ID_RECP_BENE = q.value(first + 4).toBool();
    f.ID_RECP_SGRO = q.value(first + 5).toBool();
    return f;
}

QList<CodeRow> codeTable(Database& db, const QString& sql) {
    QList<CodeRow> rows;
    QSqlQuery q = db.query(sql);
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}

} // namespace

TdmZEP::TdmZEP(int busyTimeoutMs, QObject* parent) : QObject(parent), db_(busyTimeoutMs) {}

bool TdmZEP::ConectaBanco(const Settings& settings, Messenger& messenger) {
    const QString arquivo = Settings::databaseFile(settings.diretorioBase());
    const QString lembrada = settings.operadora();
    return conecta(arquivo, lembrada, messenger);
}

bool TdmZEP::conecta(const QString& arquivo, const QString& lembrada, Messenger& messenger) {
    db_.close();
    referencias_ = {};
    operadoras_.clear();
    atual_ = -1;
    try {
        db_.open(arquivo);
        const QString versao =
            db_.scalar(QStringLiteral("SELECT DE_VERSAO_BANCO FROM TA_SISTEMA")).toString();
        if (versao != VersaoDoBanco) {
            db_.close();
            throw Error(QStringLiteral("Versão Incorreta do Banco de Dados"));
        }
    } catch (const Error& e) {
        db_.close();
        messenger.message(TraduzErroBanco(e.text()), MessageKind::Error);
    }

    if (db_.isOpen()) {
        try {
            abreReferencias();
            abreOperadoras();
            if (!lembrada.isEmpty())
                posicionaOperadora(lembrada);
        } catch (const Error& e) {
            db_.close();
            operadoras_.clear();
            atual_ = -1;
            messenger.message(TraduzErroBanco(e.text()), MessageKind::Error);
        }
    }
    emit operadoraMudou();
    return db_.isOpen();
}

void TdmZEP::abreReferencias() {
    referencias_.tiposOperadora = codeTable(
        db_,
        QStringLiteral("SELECT CD_TIPO_OPER, DE_TIPO_OPER FROM TA_TIPO_OPERADORA ORDER BY CD_TIPO_OPER"));
    referencias_.condicoes = codeTable(
        db_, QStringLiteral(
                 "SELECT CD_COND_CTRT, DE_COND_CTRT FROM TA_CONDICAO_CONTRATACAO ORDER BY CD_COND_CTRT"));
    referencias_.quadros =
        codeTable(db_, QStringLiteral("SELECT CD_QUADRO, DE_QUADRO FROM TA_QUADRO ORDER BY CD_QUADRO"));
    referencias_.itens.clear();
    QSqlQuery q = db_.query(QStringLiteral(
        "SELECT CD_ITEM_DESP_ASST, DE_ITEM_DESP_ASST, ID_EXPO, ID_EVEN, ID_TOTL_DESP, ID_RECP, ID_RECP_BENE, "
        "ID_RECP_SGRO, CD_ITEM_DESP_SUPERIOR FROM TA_TIPO_ITEM_DESP_ASSISTENCIAL ORDER BY "
        "CD_ITEM_DESP_ASST"));
    while (q.next())
        referencias_.itens.append({q.value(0).toInt(), q.value(1).toString(), flagsFrom(q, 2), q.value(8)});
    referencias_.tiposExposto = codeTable(
        db_, QStringLiteral(
                 "SELECT CD_TIPO_EXPOSTO, DE_TIPO_EXPOSTO FROM TA_TIPO_EXPOSTO ORDER BY CD_TIPO_EXPOSTO"));
}

void TdmZEP::abreOperadoras() {
    operadoras_.clear();
    QSqlQuery q = db_.query(QStringLiteral("SELECT NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER, TX_EMAIL "
                                           "FROM TB_OPERADORA ORDER BY NM_RAZAO_SOCIAL, NR_REGS_OPER"));
    while (q.next())
        operadoras_.append(
            {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    atual_ = operadoras_.isEmpty() ? -1 : 0;
}

OperatorRow TdmZEP::operadoraAtual() const {
    return temOperadoraAtual() ? operadoras_.at(atual_) : OperatorRow{};
}

bool TdmZEP::posicionaOperadora(const QString& registro) {
    for (int i = 0; i < operadoras_.size(); ++i) {
        if (operadoras_.at(i).NR_REGS_OPER == registro) {
            setIndiceOperadora(i);
            return true;
        }
    }
    return false;
}

void TdmZEP::setIndiceOperadora(int index) {
    if (index < 0 || index >= operadoras_.size() || index == atual_)
        return;
    atual_ = index;
    emit operadoraMudou();
}

QDate TdmZEP::UltimoTrimestre(const QString& operadora) {
    const QVariant ultimo =
        db_.scalar(QStringLiteral("SELECT MAX(DT_INIC_VIGN) AS DT_VIGN FROM TB_ACOMPANHAMENTO "
                                  "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN < ?"),
                   {operadora, Database::toSql(today())});
    contexto_.TrimestreAtual = Database::dateFromSql(ultimo);
    emit menusDoTrimestre(EhEraAntiga(contexto_.TrimestreAtual));
    return contexto_.TrimestreAtual;
}

bool TdmZEP::ConfereTotalBeneficiarios(qint64 total, const QString& rotulo) {
    const QVariant soma =
        db_.scalar(QStringLiteral("SELECT SUM(NR_BENE) AS TOTALBENE FROM RL_CARTEIRA_ASSISTENCIAL "
                                  "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? AND CD_TIPO_EXPOSTO <> 2"),
                   {operadoraAtual().NR_REGS_OPER, Database::toSql(InicioDoTrimestre(rotulo))});
    return static_cast<qint64>(soma.toDouble()) == total;
}

QList<CatalogueRow> TdmZEP::AbreCatalogoDoQuadro(int quadro) {
    QList<CatalogueRow> rows;
    QSqlQuery q = db_.query(
        QStringLiteral(
            "SELECT Q.NR_ORDE_ITEM, Q.CD_ITEM_DESP_ASST, Q.ID_EXPO, Q.ID_EVEN, Q.ID_TOTL_DESP, Q.ID_RECP, "
            "Q.ID_RECP_BENE, Q.ID_RECP_SGRO, Q.CD_ITEM_DESP_SUPERIOR, Q.CD_REF_ITEM_DESP_ASST, Q.NR_NIVEL, "
            "Q.ID_GERA_EVENTO, T.DE_ITEM_DESP_ASST "
            "FROM RL_QUADRO_TIPO_ITEM_DESP_ASST Q, TA_TIPO_ITEM_DESP_ASSISTENCIAL T "
            "WHERE Q.CD_ITEM_DESP_ASST = T.CD_ITEM_DESP_ASST AND Q.CD_QUADRO = ? "
            "ORDER BY Q.NR_ORDE_ITEM"),
        {quadro});
    while (q.next()) {
        CatalogueRow row;
        row.NR_ORDE_ITEM = q.value(0).toInt();
        row.CD_ITEM_DESP_ASST = q.value(1).toInt();
        row.flags = flagsFrom(q, 2);
        row.CD_ITEM_DESP_SUPERIOR = q.value(8);
        row.CD_REF_ITEM_DESP_ASST = q.value(9).toString();
        row.NR_NIVEL = q.value(10).toInt();
        row.ID_GERA_EVENTO = q.value(11).toBool();
        row.DE_ITEM_DESP_ASST = q.value(12).toString();
        rows.append(row);
    }
    return rows;
}

} // namespace zep

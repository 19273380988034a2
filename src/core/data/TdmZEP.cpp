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
    ultimoCalculado_ = contexto_.TrimestreAtual;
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

namespace zep {

namespace {

const QString SelectCarteira = QStringLiteral(
    "SELECT CA.DT_INIC_VIGN, CA.NR_REGS_OPER, CA.CD_COND_CTRT, CA.ID_COND_ATIV, CA.CD_TIPO_EXPOSTO, "
    "CA.VL_TAXA_MORTE_MATERN, CA.VL_COEF_MORTE_MATERN, CA.NR_BENE, CC.DE_COND_CTRT "
    "FROM RL_CARTEIRA_ASSISTENCIAL CA, TA_CONDICAO_CONTRATACAO CC "
    "WHERE CA.NR_REGS_OPER = ? AND CA.CD_COND_CTRT = CC.CD_COND_CTRT AND CA.DT_INIC_VIGN = ? "
    "ORDER BY CC.DE_COND_CTRT DESC, CA.CD_TIPO_EXPOSTO");

// The table whose flags describe a quarter's expense rows: the Anexo II edition in the annex era, the given
// table before it.
int tabelaDosItens(const QDate& trimestre, int quadro) {
    const int anexoII = annexEdition(AnnexTable::AnexoII, trimestre);
    return anexoII != 0 ? anexoII : quadro;
}

QVariant zeroWhenNull(const QVariant& value) {
    return value.isNull() ? QVariant(0) : value;
}

} // namespace

void TdmZEP::fechaTrimestre() {
    acomp_.reset();
    carteira_.clear();
    acompAberto_ = false;
}

void TdmZEP::AbreTrimestre(const QString& operadora, const QDate& trimestre) {
    fechaTrimestre();
    if (operadora.isEmpty())
        return;
    const QString data = Database::toSql(trimestre);
    QSqlQuery q =
        db_.query(QStringLiteral("SELECT NR_REGS_OPER, DT_INIC_VIGN, CD_TIPO_OPER, NR_TOT_BENE, "
                                 "VL_DESP_NAO_ASST, VL_TAXA_MORTE_MATERN, VL_COEF_MORTE_MATERN "
                                 "FROM TB_ACOMPANHAMENTO WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?"),
                  {operadora, data});
    if (q.next())
        acomp_ = AcompanhamentoRow{q.value(0).toString(),
                                   Database::dateFromSql(q.value(1)),
                                   q.value(2),
                                   q.value(3),
                                   q.value(4),
                                   q.value(5),
                                   q.value(6)};
    acompAberto_ = true;
    QSqlQuery c = db_.query(SelectCarteira, {operadora, data});
    while (c.next())
        carteira_.append({Database::dateFromSql(c.value(0)), c.value(1).toString(), c.value(2).toInt(),
                          c.value(3).toBool(), c.value(4).toInt(), c.value(5), c.value(6), c.value(7),
                          c.value(8).toString()});
    SelecionaQuadro(operadora, trimestre);
}

void TdmZEP::SelecionaQuadro(const QString& operadora, const QDate& trimestre) {
    if (operadora.isEmpty()) {
        contexto_.QuadroAtual = 0;
        return;
    }
    if (!acompAberto_) {
        UltimoTrimestre(operadora);
        AbreTrimestre(operadora, contexto_.TrimestreAtual);
    }
    std::optional<int> tipo;
    qint64 beneficiarios = 0;
    if (acomp_) {
        if (!acomp_->CD_TIPO_OPER.isNull())
            tipo = acomp_->CD_TIPO_OPER.toInt();
        beneficiarios = acomp_->NR_TOT_BENE.toLongLong();
    }
    contexto_.QuadroAtual =
        expenseTableEdition(trimestre, tipo, static_cast<int>(beneficiarios), contexto_.QuadroAtual);
}

AcompanhamentoRow TdmZEP::novoAcomp(const QString& operadora, const QDate& trimestre) {
    return {operadora, trimestre, QVariant(), 0, QVariant(), 0.0, 0.0};
}

void TdmZEP::gravaAcomp(AcompanhamentoRow row) {
    row.NR_TOT_BENE = zeroWhenNull(row.NR_TOT_BENE);
    row.VL_TAXA_MORTE_MATERN = zeroWhenNull(row.VL_TAXA_MORTE_MATERN);
    row.VL_COEF_MORTE_MATERN = zeroWhenNull(row.VL_COEF_MORTE_MATERN);
    const QVariantList values{row.CD_TIPO_OPER,
                              row.NR_TOT_BENE,
                              row.VL_DESP_NAO_ASST,
                              row.VL_TAXA_MORTE_MATERN,
                              row.VL_COEF_MORTE_MATERN,
                              row.NR_REGS_OPER,
                              Database::toSql(row.DT_INIC_VIGN)};
    db_.transaction([&] {
        const QSqlQuery update = db_.query(
            QStringLiteral(
                "UPDATE TB_ACOMPANHAMENTO SET CD_TIPO_OPER = ?, NR_TOT_BENE = ?, VL_DESP_NAO_ASST = ?, "
                "VL_TAXA_MORTE_MATERN = ?, VL_COEF_MORTE_MATERN = ? "
                "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?"),
            values);
        if (update.numRowsAffected() == 0)
            db_.query(
                QStringLiteral("INSERT INTO TB_ACOMPANHAMENTO (CD_TIPO_OPER, NR_TOT_BENE, VL_DESP_NAO_ASST, "
                               "VL_TAXA_MORTE_MATERN, VL_COEF_MORTE_MATERN, NR_REGS_OPER, DT_INIC_VIGN) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                values);
    });
}

void TdmZEP::gravaCarteira(const CarteiraRow& row) {
    db_.query(
        QStringLiteral("UPDATE RL_CARTEIRA_ASSISTENCIAL SET ID_COND_ATIV = ?, VL_TAXA_MORTE_MATERN = ?, "
                       "VL_COEF_MORTE_MATERN = ?, NR_BENE = ? WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? "
                       "AND CD_COND_CTRT = ? AND CD_TIPO_EXPOSTO = ?"),
        {row.ID_COND_ATIV ? 1 : 0, row.VL_TAXA_MORTE_MATERN, row.VL_COEF_MORTE_MATERN, row.NR_BENE,
         row.NR_REGS_OPER, Database::toSql(row.DT_INIC_VIGN), row.CD_COND_CTRT, row.CD_TIPO_EXPOSTO});
}

void TdmZEP::CriaTrimestre(const QString& operadora, int tipo, const QDate& trimestre) {
    AcompanhamentoRow row = novoAcomp(operadora, trimestre);
    if (tipo >= 0)
        row.CD_TIPO_OPER = tipo;
    const QString data = Database::toSql(trimestre);
    db_.transaction([&] {
        db_.query(QStringLiteral(
                      "INSERT INTO TB_ACOMPANHAMENTO (NR_REGS_OPER, DT_INIC_VIGN, CD_TIPO_OPER, "
                      "NR_TOT_BENE, VL_TAXA_MORTE_MATERN, VL_COEF_MORTE_MATERN) VALUES (?, ?, ?, ?, ?, ?)"),
                  {operadora, data, row.CD_TIPO_OPER, row.NR_TOT_BENE, row.VL_TAXA_MORTE_MATERN,
                   row.VL_COEF_MORTE_MATERN});
        QList<int> grupos{0};
        if (trimestre < AnnexEraStart) {
            grupos.clear();
            for (const CodeRow& grupo : std::as_const(referencias_.tiposExposto))
                if (grupo.codigo > 0)
                    grupos << grupo.codigo;
        }
        for (const CodeRow& condicao : std::as_const(referencias_.condicoes))
            for (int grupo : grupos)
                db_.query(
                    QStringLiteral("INSERT INTO RL_CARTEIRA_ASSISTENCIAL (DT_INIC_VIGN, NR_REGS_OPER, "
                                   "CD_COND_CTRT, ID_COND_ATIV, CD_TIPO_EXPOSTO) VALUES (?, ?, ?, 0, ?)"),
                    {data, operadora, condicao.codigo, grupo});
    });
    AbreTrimestre(operadora, trimestre);
}

TdmZEP::ListaDeTrimestres TdmZEP::IncluiTrimestre(const QDate& trimestre, Messenger& messenger) {
    const QString operadora = operadoraAtual().NR_REGS_OPER;
    const bool existe = db_.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ACOMPANHAMENTO "
                                                  "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?"),
                                   {operadora, Database::toSql(trimestre)})
                            .toInt() > 0;
    if (existe)
        messenger.message(QStringLiteral("Período já cadastrado!"), MessageKind::Error);
    else
        CriaTrimestre(operadora, -1, trimestre);
    AbreTrimestre(operadora, trimestre);
    UltimoTrimestre(operadora);
    ListaDeTrimestres lista = PreencheTrimestres(operadora, QDate());
    contexto_.TrimestreAtual = trimestre;
    return lista;
}

void TdmZEP::ExcluiTrimestre(const QString& operadora, const QDate& trimestre) {
    const QVariantList chave{operadora, Database::toSql(trimestre)};
    db_.transaction([&] {
        for (const char* tabela :
             {"RL_ITEM_DESP_ASSISTENCIAL", "RL_CARTEIRA_ASSISTENCIAL", "TB_ACOMPANHAMENTO"})
            db_.query(QStringLiteral("DELETE FROM %1 WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?")
                          .arg(QLatin1String(tabela)),
                      chave);
    });
    RelocalizaOperadora();
}

void TdmZEP::ExcluiItensDaCarteira(const QString& operadora, int condicao, int grupo,
                                   const QDate& trimestre) {
    QString sql =
        QStringLiteral("DELETE FROM RL_ITEM_DESP_ASSISTENCIAL WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? "
                       "AND CD_COND_CTRT = ?");
    QVariantList valores{operadora, Database::toSql(trimestre), condicao};
    if (grupo != 0) {
        sql += QStringLiteral(" AND CD_TIPO_EXPOSTO = ?");
        valores << grupo;
    }
    db_.query(sql, valores);
    RelocalizaOperadora();
}

void TdmZEP::CriaItensDoQuadro(const QString& operadora, int condicao, int grupo, const QDate& trimestre) {
    SelecionaQuadro(operadora, trimestre);
    if (grupo == 3) {
        const qint64 beneficiarios = acomp_ ? acomp_->NR_TOT_BENE.toLongLong() : 0;
        contexto_.QuadroAtual = groupThreeEdition(contexto_.QuadroAtual, static_cast<int>(beneficiarios));
    }
    const QString data = Database::toSql(trimestre);
    db_.transaction([&] {
        QSqlQuery catalogo = db_.query(QStringLiteral("SELECT CD_ITEM_DESP_ASST, NR_ORDE_ITEM FROM "
                                                      "RL_QUADRO_TIPO_ITEM_DESP_ASST WHERE CD_QUADRO = ? "
                                                      "ORDER BY NR_ORDE_ITEM"),
                                       {contexto_.QuadroAtual});
        QList<QVariantList> linhas;
        while (catalogo.next())
            linhas.append({data, operadora, condicao, grupo, catalogo.value(0), catalogo.value(1)});
        for (const QVariantList& linha : std::as_const(linhas))
            db_.query(QStringLiteral("INSERT INTO RL_ITEM_DESP_ASSISTENCIAL (DT_INIC_VIGN, NR_REGS_OPER, "
                                     "CD_COND_CTRT, CD_TIPO_EXPOSTO, CD_ITEM_DESP_ASST, NR_ORDE_ITEM) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      linha);
    });
}

const QList<ItemDespesaRow>& TdmZEP::AbreItensDoQuadro(const QString& operadora, int quadro, int grupo,
                                                       int condicao, const QDate& trimestre) {
    itens_.clear();
    if (operadora.isEmpty()) {
        contexto_.QuadroAtual = 0;
        return itens_;
    }
    QSqlQuery q = db_.query(
        QStringLiteral(
            "SELECT IA.DT_INIC_VIGN, IA.NR_REGS_OPER, IA.CD_COND_CTRT, IA.CD_ITEM_DESP_ASST, "
            "IA.NR_ORDE_ITEM, IA.NR_EXPO, IA.NR_EVEN, IA.VL_TOTL_DESP_ASST, IA.VL_RECP_DESP_ASST, "
            "IA.VL_RECP_DESP_BENE, IA.VL_RECP_SGRO_EXPO, IA.CD_TIPO_EXPOSTO, IA.VL_RECP_COPT_EXPO, "
            "Q.ID_EXPO, Q.ID_EVEN, Q.ID_TOTL_DESP, Q.ID_RECP, Q.ID_RECP_BENE, Q.ID_RECP_SGRO, "
            "Q.CD_ITEM_DESP_SUPERIOR "
            "FROM RL_ITEM_DESP_ASSISTENCIAL IA, TA_TIPO_ITEM_DESP_ASSISTENCIAL I, "
            "RL_QUADRO_TIPO_ITEM_DESP_ASST Q "
            "WHERE IA.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST AND IA.NR_REGS_OPER = ? "
            "AND IA.DT_INIC_VIGN = ? AND IA.CD_COND_CTRT = ? AND IA.CD_ITEM_DESP_ASST = Q.CD_ITEM_DESP_ASST "
            "AND Q.CD_QUADRO = ? AND IA.CD_TIPO_EXPOSTO = ? ORDER BY IA.NR_ORDE_ITEM"),
        {operadora, Database::toSql(trimestre), condicao, tabelaDosItens(trimestre, quadro), grupo});
    while (q.next()) {
        ItemDespesaRow row;
        row.DT_INIC_VIGN = Database::dateFromSql(q.value(0));
        row.NR_REGS_OPER = q.value(1).toString();
        row.CD_COND_CTRT = q.value(2).toInt();
        row.CD_ITEM_DESP_ASST = q.value(3).toInt();
        row.NR_ORDE_ITEM = q.value(4).toInt();
        row.NR_EXPO = q.value(5);
        row.NR_EVEN = q.value(6);
        row.VL_TOTL_DESP_ASST = q.value(7);
        row.VL_RECP_DESP_ASST = q.value(8);
        row.VL_RECP_DESP_BENE = q.value(9);
        row.VL_RECP_SGRO_EXPO = q.value(10);
        row.CD_TIPO_EXPOSTO = q.value(11).toInt();
        row.VL_RECP_COPT_EXPO = q.value(12);
        row.flags = flagsFrom(q, 13);
        row.CD_ITEM_DESP_SUPERIOR = q.value(19);
        itens_.append(row);
    }
    return itens_;
}

QStringList TdmZEP::ListaDeTrimestres::rotulos() const {
    QStringList labels;
    for (const QDate& trimestre : trimestres)
        labels << NomeDoTrimestre(trimestre);
    return labels;
}

TdmZEP::ListaDeTrimestres TdmZEP::PreencheTrimestres(const QString& operadora, const QDate& era) {
    QString sql =
        QStringLiteral("SELECT DISTINCT DT_INIC_VIGN FROM TB_ACOMPANHAMENTO WHERE NR_REGS_OPER = ?");
    QVariantList valores{operadora};
    if (era.isValid()) {
        sql += era >= AnnexEraStart ? QStringLiteral(" AND DT_INIC_VIGN >= ?")
                                    : QStringLiteral(" AND DT_INIC_VIGN < ?");
        valores << Database::toSql(AnnexEraStart);
    }
    sql += QStringLiteral(" ORDER BY DT_INIC_VIGN DESC");
    ultimaLista_.clear();
    QSqlQuery q = db_.query(sql, valores);
    while (q.next())
        ultimaLista_ << Database::dateFromSql(q.value(0));

    ListaDeTrimestres lista;
    for (const QDate& trimestre : std::as_const(ultimaLista_)) {
        if (trimestre > today())
            break;
        if (contexto_.EmTelaDeEnvio && trimestre.year() < EarliestQuarter.year())
            continue;
        lista.trimestres << trimestre;
    }
    lista.selecionado = static_cast<int>(lista.trimestres.indexOf(contexto_.TrimestreAtual));
    if (lista.selecionado < 0) {
        if (!lista.trimestres.isEmpty())
            lista.selecionado = 0;
        contexto_.TrimestreAtual = ultimoCalculado_;
    }
    lista.menusAntigos =
        lista.trimestres.isEmpty() ? false : EhEraAntiga(lista.trimestres.at(lista.selecionado));
    emit menusDoTrimestre(lista.menusAntigos);
    return lista;
}

bool TdmZEP::SelecionaTrimestreDoCombo(int indice) {
    const QString operadora = operadoraAtual().NR_REGS_OPER;
    const QDate ultimo = UltimoTrimestre(operadora);
    if (ultimaLista_.isEmpty())
        return false;
    const QDate data = ultimaLista_.at(qBound(0, indice, static_cast<int>(ultimaLista_.size()) - 1));
    AbreTrimestre(operadora, data);
    contexto_.TrimestreAtual = data;
    AbreItensDoQuadro(operadora, contexto_.QuadroAtual, contexto_.GrupoAtual, contexto_.CondicaoAtual, data);
    return data == ultimo;
}

void TdmZEP::RelocalizaOperadora() {
    if (!conectado())
        return;
    const QString registro = operadoraAtual().NR_REGS_OPER;
    abreOperadoras();
    for (int i = 0; i < operadoras_.size(); ++i) {
        if (operadoras_.at(i).NR_REGS_OPER.compare(registro, Qt::CaseInsensitive) == 0) {
            atual_ = i;
            break;
        }
    }
    emit operadoraMudou();
}

bool TdmZEP::ExisteOperadora(const QString& registro) {
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_OPERADORA WHERE NR_REGS_OPER = ?"), {registro})
               .toInt() > 0;
}

bool TdmZEP::ExisteCNPJ(const QString& cnpj, const QString& registro) {
    return db_.scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM TB_OPERADORA WHERE CD_CNPJ_OPER = ? AND NR_REGS_OPER <> ?"),
                      {cnpj, registro})
               .toInt() > 0;
}

void TdmZEP::GravaOperadora(const OperatorRow& operadora, bool novo) {
    const QDate trimestre = novo ? QDate() : (acomp_ ? acomp_->DT_INIC_VIGN : contexto_.TrimestreAtual);
    db_.transaction([&] {
        if (novo)
            db_.query(QStringLiteral("INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER) "
                                     "VALUES (?, ?, ?)"),
                      {operadora.NR_REGS_OPER, operadora.NM_RAZAO_SOCIAL, operadora.CD_CNPJ_OPER});
        else
            db_.query(QStringLiteral("UPDATE TB_OPERADORA SET NM_RAZAO_SOCIAL = ?, CD_CNPJ_OPER = ? "
                                     "WHERE NR_REGS_OPER = ?"),
                      {operadora.NM_RAZAO_SOCIAL, operadora.CD_CNPJ_OPER, operadora.NR_REGS_OPER});
    });
    abreOperadoras();
    posicionaOperadora(operadora.NR_REGS_OPER);
    emit operadoraMudou();
    AbreTrimestre(operadora.NR_REGS_OPER, trimestre);
}

void TdmZEP::RecarregaContexto() {
    if (!conectado())
        return;
    const QString operadora = operadoraAtual().NR_REGS_OPER;
    SelecionaQuadro(operadora, contexto_.TrimestreAtual);
    AbreTrimestre(operadora, contexto_.TrimestreAtual);
    AbreItensDoQuadro(operadora, contexto_.QuadroAtual, contexto_.GrupoAtual, contexto_.CondicaoAtual,
                      contexto_.TrimestreAtual);
}

QString TdmZEP::planoDesabilitado(int condicao, int grupo) {
    if (CarteiraAtiva(condicao))
        return {};
    if (VerificaPlanosOperadora(operadoraAtual().NR_REGS_OPER, contexto_.TrimestreAtual) != 0 && grupo != 0)
        return QStringLiteral("Grupo de Beneficiários desabilitado para\neste Plano no período");
    return QStringLiteral("Tipo de Plano desabilitado para\nesta operadora no período");
}

int TdmZEP::VerificaPlanosOperadora(const QString& operadora, const QDate& trimestre) {
    return db_
        .scalar(QStringLiteral("SELECT COUNT(NR_REGS_OPER) AS TOTAL FROM RL_CARTEIRA_ASSISTENCIAL "
                               "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? AND ID_COND_ATIV = 1"),
                {operadora, Database::toSql(trimestre)})
        .toInt();
}

bool TdmZEP::CarteiraAtiva(int condicao) const {
    for (const CarteiraRow& row : carteira_)
        if (row.CD_COND_CTRT == condicao && row.CD_TIPO_EXPOSTO == contexto_.GrupoAtual)
            return row.ID_COND_ATIV;
    return false;
}

bool TdmZEP::ConfereBeneficiarios(qint64 numero, qint64 total, Messenger& messenger) {
    if (numero <= total)
        return true;
    messenger.message(QStringLiteral("Número de Beneficiários maior que o total da operadora."),
                      MessageKind::Error);
    return false;
}

QList<AnexoIIIRow> TdmZEP::AbreAnexoIIIComItens(const QString& operadora, const QDate& trimestre) {
    QList<AnexoIIIRow> rows;
    QSqlQuery q =
        db_.query(QStringLiteral(
                      "SELECT I.NR_REGS_OPER, I.DT_INIC_VIGN, I.CD_ITEM_DESP_ASST, I.NR_EVEN, I.NR_ORDE_ITEM "
                      "FROM TB_ZEP_ANEXO_III I WHERE I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN = ? "
                      "AND EXISTS (SELECT 1 FROM RL_ITEM_DESP_ASSISTENCIAL T "
                      "WHERE T.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST AND T.NR_REGS_OPER = I.NR_REGS_OPER "
                      "AND T.DT_INIC_VIGN = I.DT_INIC_VIGN) ORDER BY I.NR_ORDE_ITEM"),
                  {operadora, Database::toSql(trimestre)});
    while (q.next())
        rows.append({q.value(0).toString(), Database::dateFromSql(q.value(1)), q.value(2).toInt(), q.value(3),
                     q.value(4).toInt()});
    return rows;
}

QList<ItemEventsRow> TdmZEP::TotaisAnexoII(const QString& operadora, const QDate& trimestre) {
    QList<ItemEventsRow> rows;
    QSqlQuery q = db_.query(
        QStringLiteral(
            "SELECT I.CD_ITEM_DESP_ASST, SUM(I.NR_EVEN) AS NR_EVEN FROM RL_ITEM_DESP_ASSISTENCIAL I "
            "WHERE I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN = ? "
            "AND EXISTS (SELECT 1 FROM TB_ZEP_ANEXO_III T "
            "WHERE T.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST AND T.NR_REGS_OPER = I.NR_REGS_OPER "
            "AND T.DT_INIC_VIGN = I.DT_INIC_VIGN) GROUP BY I.CD_ITEM_DESP_ASST ORDER BY I.CD_ITEM_DESP_ASST"),
        {operadora, Database::toSql(trimestre)});
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1)});
    return rows;
}

int TdmZEP::MaiorOrdemDoQuadro(int quadro) {
    return db_
        .scalar(QStringLiteral("SELECT MAX(NR_ORDE_ITEM) AS NR_ORDE_ITEM FROM RL_QUADRO_TIPO_ITEM_DESP_ASST "
                               "WHERE CD_QUADRO = ?"),
                {quadro})
        .toInt();
}

} // namespace zep

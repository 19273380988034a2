#include "data/TdmZEP.h"

#include "common/ControlCharacters.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Messenger.h"
#include "common/Trimestre.h"
#include "data/RowReader.h"
#include "data/Settings.h"

namespace zep {

namespace {

ItemFlags flagsFrom(const RowReader& r) {
    ItemFlags f;
    f.ID_EXPO = r.yesNo("ID_EXPO");
    f.ID_EVEN = r.yesNo("ID_EVEN");
    f.ID_TOTL_DESP = r.yesNo("ID_TOTL_DESP");
    f.ID_RECP = r.yesNo("ID_RECP");
    f.ID_RECP_BENE = r.yesNo("ID_RECP_BENE");
    f.ID_RECP_SGRO = r.yesNo("ID_RECP_SGRO");
    return f;
}

// A small code table: its code and description columns, in code order.
QList<CodeRow> codeTable(Database& db, const QString& table, const char* code, const char* description) {
    QList<CodeRow> rows;
    QSqlQuery q = db.query(QStringLiteral("SELECT %2, %3 FROM %1 ORDER BY %2")
                               .arg(table, QLatin1String(code), QLatin1String(description)));
    const RowReader r(q, table);
    while (db.next(q))
        rows.append({r.smallInteger(code), r.text(description)});
    return rows;
}

} // namespace

TdmZEP::TdmZEP(int busyTimeoutMs, QObject* parent) : QObject(parent), db_(busyTimeoutMs) {}

bool TdmZEP::ConectaBanco(Settings& settings, Messenger& messenger) {
    // Keys found missing are written at once, before they are read; a settings file that cannot be
    // written is told, and the connection goes on with the defaults.
    try {
        settings.gravaPadroesAusentes();
    } catch (const Error& e) {
        messenger.message(e.text(), MessageKind::Error);
    }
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
    referencias_.tiposOperadora =
        codeTable(db_, QStringLiteral("TA_TIPO_OPERADORA"), "CD_TIPO_OPER", "DE_TIPO_OPER");
    referencias_.condicoes =
        codeTable(db_, QStringLiteral("TA_CONDICAO_CONTRATACAO"), "CD_COND_CTRT", "DE_COND_CTRT");
    referencias_.quadros = codeTable(db_, QStringLiteral("TA_QUADRO"), "CD_QUADRO", "DE_QUADRO");
    referencias_.itens.clear();
    QSqlQuery q = db_.query(QStringLiteral(
        "SELECT CD_ITEM_DESP_ASST, DE_ITEM_DESP_ASST, ID_EXPO, ID_EVEN, ID_TOTL_DESP, ID_RECP, ID_RECP_BENE, "
        "ID_RECP_SGRO, CD_ITEM_DESP_SUPERIOR FROM TA_TIPO_ITEM_DESP_ASSISTENCIAL ORDER BY "
        "CD_ITEM_DESP_ASST"));
    const RowReader r(q, QStringLiteral("TA_TIPO_ITEM_DESP_ASSISTENCIAL"));
    while (db_.next(q))
        referencias_.itens.append({r.smallInteger("CD_ITEM_DESP_ASST"), r.text("DE_ITEM_DESP_ASST"),
                                   flagsFrom(r), r.smallIntegerOrNull("CD_ITEM_DESP_SUPERIOR")});
    referencias_.tiposExposto =
        codeTable(db_, QStringLiteral("TA_TIPO_EXPOSTO"), "CD_TIPO_EXPOSTO", "DE_TIPO_EXPOSTO");
}

void TdmZEP::abreOperadoras() {
    operadoras_.clear();
    QSqlQuery q = db_.query(QStringLiteral("SELECT NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER, TX_EMAIL "
                                           "FROM TB_OPERADORA ORDER BY NM_RAZAO_SOCIAL, NR_REGS_OPER"));
    const RowReader r(q, QStringLiteral("TB_OPERADORA"));
    while (db_.next(q))
        operadoras_.append(
            {r.text("NR_REGS_OPER"), r.text("NM_RAZAO_SOCIAL"), r.text("CD_CNPJ_OPER"), r.text("TX_EMAIL")});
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
    return ConfereTotalBeneficiarios(operadoraAtual().NR_REGS_OPER, InicioDoTrimestre(rotulo), total);
}

bool TdmZEP::ConfereTotalBeneficiarios(const QString& operadora, const QDate& trimestre, qint64 total) {
    const QVariant soma =
        db_.scalar(QStringLiteral("SELECT SUM(NR_BENE) AS TOTALBENE FROM RL_CARTEIRA_ASSISTENCIAL "
                                  "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? AND CD_TIPO_EXPOSTO <> 2"),
                   {operadora, Database::toSql(trimestre)});
    // A sum that is not a whole number compares as the real it is, never truncated into a match.
    const QVariant checada = RowReader::checkedReal(soma, QStringLiteral("RL_CARTEIRA_ASSISTENCIAL.NR_BENE"));
    if (checada.typeId() == QMetaType::Double)
        return checada.toDouble() == double(total);
    return (checada.isNull() ? 0 : checada.toLongLong()) == total;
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
    const RowReader r(q, QStringLiteral("RL_QUADRO_TIPO_ITEM_DESP_ASST"));
    while (db_.next(q)) {
        CatalogueRow row;
        row.NR_ORDE_ITEM = r.smallInteger("NR_ORDE_ITEM");
        row.CD_ITEM_DESP_ASST = r.smallInteger("CD_ITEM_DESP_ASST");
        row.flags = flagsFrom(r);
        row.CD_ITEM_DESP_SUPERIOR = r.smallIntegerOrNull("CD_ITEM_DESP_SUPERIOR");
        row.CD_REF_ITEM_DESP_ASST = r.text("CD_REF_ITEM_DESP_ASST");
        row.NR_NIVEL = r.smallInteger("NR_NIVEL");
        row.ID_GERA_EVENTO = r.yesNo("ID_GERA_EVENTO");
        row.DE_ITEM_DESP_ASST = r.text("DE_ITEM_DESP_ASST");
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

std::optional<AcompanhamentoRow> TdmZEP::LeAcomp(const QString& operadora, const QDate& trimestre) {
    QSqlQuery q =
        db_.query(QStringLiteral("SELECT NR_REGS_OPER, DT_INIC_VIGN, CD_TIPO_OPER, NR_TOT_BENE, "
                                 "VL_DESP_NAO_ASST, VL_TAXA_MORTE_MATERN, VL_COEF_MORTE_MATERN "
                                 "FROM TB_ACOMPANHAMENTO WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?"),
                  {operadora, Database::toSql(trimestre)});
    if (!db_.next(q))
        return std::nullopt;
    const RowReader r(q, QStringLiteral("TB_ACOMPANHAMENTO"));
    return AcompanhamentoRow{r.text("NR_REGS_OPER"),
                             r.date("DT_INIC_VIGN"),
                             r.smallIntegerOrNull("CD_TIPO_OPER"),
                             r.integerOrNull("NR_TOT_BENE"),
                             r.realOrNull("VL_DESP_NAO_ASST"),
                             r.realOrNull("VL_TAXA_MORTE_MATERN"),
                             r.realOrNull("VL_COEF_MORTE_MATERN")};
}

QList<CarteiraRow> TdmZEP::LeCarteira(const QString& operadora, const QDate& trimestre) {
    QList<CarteiraRow> linhas;
    QSqlQuery c = db_.query(SelectCarteira, {operadora, Database::toSql(trimestre)});
    const RowReader r(c, QStringLiteral("RL_CARTEIRA_ASSISTENCIAL"));
    while (db_.next(c))
        linhas.append({r.date("DT_INIC_VIGN"), r.text("NR_REGS_OPER"), r.smallInteger("CD_COND_CTRT"),
                       r.yesNo("ID_COND_ATIV"), r.smallInteger("CD_TIPO_EXPOSTO"),
                       r.realOrNull("VL_TAXA_MORTE_MATERN"), r.realOrNull("VL_COEF_MORTE_MATERN"),
                       r.integerOrNull("NR_BENE"), r.text("DE_COND_CTRT")});
    return linhas;
}

void TdmZEP::AbreTrimestre(const QString& operadora, const QDate& trimestre) {
    fechaTrimestre();
    if (!operadora.isEmpty()) {
        acomp_ = LeAcomp(operadora, trimestre);
        acompAberto_ = true;
        carteira_ = LeCarteira(operadora, trimestre);
        SelecionaQuadro(operadora, trimestre);
    }
    emit trimestreMudou();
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
    contexto_.QuadroAtual = QuadroEmVigor(acomp_, trimestre, contexto_.QuadroAtual);
}

int TdmZEP::QuadroEmVigor(const std::optional<AcompanhamentoRow>& acomp, const QDate& trimestre,
                          int anterior) {
    std::optional<int> tipo;
    qint64 beneficiarios = 0;
    if (acomp) {
        if (!acomp->CD_TIPO_OPER.isNull())
            tipo = acomp->CD_TIPO_OPER.toInt();
        beneficiarios = acomp->NR_TOT_BENE.toLongLong();
    }
    // The stored total is an integer column, so it fits.
    return expenseTableEdition(trimestre, tipo, static_cast<int>(beneficiarios), anterior);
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
    emit trimestreMudou();
}

void TdmZEP::gravaCarteira(const CarteiraRow& row) {
    db_.query(
        QStringLiteral("UPDATE RL_CARTEIRA_ASSISTENCIAL SET ID_COND_ATIV = ?, VL_TAXA_MORTE_MATERN = ?, "
                       "VL_COEF_MORTE_MATERN = ?, NR_BENE = ? WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? "
                       "AND CD_COND_CTRT = ? AND CD_TIPO_EXPOSTO = ?"),
        {row.ID_COND_ATIV ? 1 : 0, row.VL_TAXA_MORTE_MATERN, row.VL_COEF_MORTE_MATERN, row.NR_BENE,
         row.NR_REGS_OPER, Database::toSql(row.DT_INIC_VIGN), row.CD_COND_CTRT, row.CD_TIPO_EXPOSTO});
    emit trimestreMudou();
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
    emit trimestreMudou();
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
    emit trimestreMudou();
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
        const RowReader r(catalogo, QStringLiteral("RL_QUADRO_TIPO_ITEM_DESP_ASST"));
        while (db_.next(catalogo))
            linhas.append({data, operadora, condicao, grupo, r.smallInteger("CD_ITEM_DESP_ASST"),
                           r.smallInteger("NR_ORDE_ITEM")});
        for (const QVariantList& linha : std::as_const(linhas))
            db_.query(QStringLiteral("INSERT INTO RL_ITEM_DESP_ASSISTENCIAL (DT_INIC_VIGN, NR_REGS_OPER, "
                                     "CD_COND_CTRT, CD_TIPO_EXPOSTO, CD_ITEM_DESP_ASST, NR_ORDE_ITEM) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      linha);
    });
    emit trimestreMudou();
}

const QList<ItemDespesaRow>& TdmZEP::AbreItensDoQuadro(const QString& operadora, int quadro, int grupo,
                                                       int condicao, const QDate& trimestre) {
    itens_.clear();
    if (operadora.isEmpty())
        contexto_.QuadroAtual = 0;
    else
        itens_ = LeItensDoQuadro(operadora, quadro, grupo, condicao, trimestre);
    emit trimestreMudou();
    return itens_;
}

QList<ItemDespesaRow> TdmZEP::LeItensDoQuadro(const QString& operadora, int quadro, int grupo, int condicao,
                                              const QDate& trimestre) {
    QList<ItemDespesaRow> itens;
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
    const RowReader r(q, QStringLiteral("RL_ITEM_DESP_ASSISTENCIAL"));
    while (db_.next(q)) {
        ItemDespesaRow row;
        row.DT_INIC_VIGN = r.date("DT_INIC_VIGN");
        row.NR_REGS_OPER = r.text("NR_REGS_OPER");
        row.CD_COND_CTRT = r.smallInteger("CD_COND_CTRT");
        row.CD_ITEM_DESP_ASST = r.smallInteger("CD_ITEM_DESP_ASST");
        row.NR_ORDE_ITEM = r.smallInteger("NR_ORDE_ITEM");
        row.NR_EXPO = r.integerOrNull("NR_EXPO");
        row.NR_EVEN = r.integerOrNull("NR_EVEN");
        row.VL_TOTL_DESP_ASST = r.realOrNull("VL_TOTL_DESP_ASST");
        row.VL_RECP_DESP_ASST = r.realOrNull("VL_RECP_DESP_ASST");
        row.VL_RECP_DESP_BENE = r.realOrNull("VL_RECP_DESP_BENE");
        row.VL_RECP_SGRO_EXPO = r.realOrNull("VL_RECP_SGRO_EXPO");
        row.CD_TIPO_EXPOSTO = r.smallInteger("CD_TIPO_EXPOSTO");
        row.VL_RECP_COPT_EXPO = r.realOrNull("VL_RECP_COPT_EXPO");
        row.flags = flagsFrom(r);
        row.CD_ITEM_DESP_SUPERIOR = r.smallIntegerOrNull("CD_ITEM_DESP_SUPERIOR");
        itens.append(row);
    }
    return itens;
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
    const RowReader r(q, QStringLiteral("TB_ACOMPANHAMENTO"));
    while (db_.next(q))
        ultimaLista_ << r.date("DT_INIC_VIGN");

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
    // A line break or another control character in a stored text would split the records of the files
    // exchanged with the regulator; it is refused here, whatever screen or tool typed it.
    for (const QString& texto :
         {operadora.NR_REGS_OPER, operadora.NM_RAZAO_SOCIAL, operadora.CD_CNPJ_OPER, operadora.TX_EMAIL})
        if (const std::optional<QChar> c = firstControlCharacter(texto))
            throw RuleError(
                QStringLiteral(
                    "O texto informado contém o caractere de controle %1, que não pode ser gravado.")
                    .arg(characterCode(*c)));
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
    const RowReader r(q, QStringLiteral("TB_ZEP_ANEXO_III"));
    while (db_.next(q))
        rows.append({r.text("NR_REGS_OPER"), r.date("DT_INIC_VIGN"), r.smallInteger("CD_ITEM_DESP_ASST"),
                     r.integerOrNull("NR_EVEN"), r.smallInteger("NR_ORDE_ITEM")});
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
    const RowReader r(q, QStringLiteral("RL_ITEM_DESP_ASSISTENCIAL"));
    while (db_.next(q))
        rows.append({r.smallInteger("CD_ITEM_DESP_ASST"), r.sumOrNull("NR_EVEN")});
    return rows;
}

QList<int> TdmZEP::ItensNaoCadastrados(const QString& operadora, int quadro, int condicao, int grupo,
                                       const QDate& trimestre) {
    QSqlQuery q = db_.query(
        QStringLiteral(
            "SELECT Q.CD_ITEM_DESP_ASST FROM RL_QUADRO_TIPO_ITEM_DESP_ASST Q WHERE Q.CD_QUADRO = ? "
            "AND NOT EXISTS (SELECT 1 FROM RL_ITEM_DESP_ASSISTENCIAL I WHERE I.CD_ITEM_DESP_ASST = "
            "Q.CD_ITEM_DESP_ASST AND I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN = ? AND I.CD_COND_CTRT = ? "
            "AND I.CD_TIPO_EXPOSTO = ?) ORDER BY Q.NR_ORDE_ITEM"),
        {quadro, operadora, Database::toSql(trimestre), condicao, grupo});
    QList<int> itens;
    const RowReader r(q, QStringLiteral("RL_QUADRO_TIPO_ITEM_DESP_ASST"));
    while (db_.next(q))
        itens << r.smallInteger("CD_ITEM_DESP_ASST");
    return itens;
}

int TdmZEP::ContaItensDoCatalogo(int quadro) {
    return db_
        .scalar(QStringLiteral("SELECT COUNT(*) AS QtdItens FROM RL_QUADRO_TIPO_ITEM_DESP_ASST "
                               "WHERE CD_QUADRO = ?"),
                {quadro})
        .toInt();
}

int TdmZEP::ContaItensDaCarteira(const QString& operadora, const QDate& trimestre, int condicao, int grupo) {
    return db_
        .scalar(QStringLiteral("SELECT COUNT(*) AS QtdItensDesp FROM RL_ITEM_DESP_ASSISTENCIAL "
                               "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? AND CD_COND_CTRT = ? "
                               "AND CD_TIPO_EXPOSTO = ?"),
                {operadora, Database::toSql(trimestre), condicao, grupo})
        .toInt();
}

int TdmZEP::MaiorOrdemDoQuadro(int quadro) {
    return db_
        .scalar(QStringLiteral("SELECT MAX(NR_ORDE_ITEM) AS NR_ORDE_ITEM FROM RL_QUADRO_TIPO_ITEM_DESP_ASST "
                               "WHERE CD_QUADRO = ?"),
                {quadro})
        .toInt();
}

} // namespace zep

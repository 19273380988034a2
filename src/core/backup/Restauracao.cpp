/*
 * Plans and performs a restore of a backup file into the database, either for the whole file, for
 * one operator, or for one operator's quarter. examina reads the file once through Contagem,
 * counting the in-scope rows per table. It then counts, in one snapshot, the rows the same scope
 * would delete and the operators that would be new. restaura repeats that first reading, so a
 * damaged file is refused before the database is opened. Then, inside one transaction, it
 * optionally copies the current database, deletes the scope from the tables of Apagadas, and
 * rereads the file through Insercao, which inserts rows as they arrive and whose counts must match
 * the first reading.
 */
#include "backup/Restauracao.h"

#include "backup/LeituraDoBackup.h"
#include "backup/RegistrosDoBackup.h"
#include "common/ArquivoComum.h"
#include "common/Error.h"
#include "data/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <memory>

namespace zep {

namespace {

// The tables in the order of the plan; the deletions run in the order of Apagadas.
enum Indice { Operadora, Acompanhamento, Carteira, Item, AnexoIIA, AnexoIII, AnexoIV, Tabelas };
// Indexed by Indice; Tabelas is the count, so each per-table array has one slot per name.
const char* const Nomes[Tabelas] = {
    "TB_OPERADORA",      "TB_ACOMPANHAMENTO", "RL_CARTEIRA_ASSISTENCIAL", "RL_ITEM_DESP_ASSISTENCIAL",
    "TB_ZEP_ANEXO_II_A", "TB_ZEP_ANEXO_III",  "TB_ZEP_ANEXO_IV"};
// TB_OPERADORA is never deleted from. TB_ACOMPANHAMENTO goes last, after every table holding its
// quarters' detail rows.
const Indice Apagadas[] = {Item, AnexoIIA, Carteira, AnexoIII, AnexoIV, Acompanhamento};

// One Tabela per name in Indice order, so tabelas[i] always describes Nomes[i].
QList<Restauracao::Tabela> tabelasVazias() {
    QList<Restauracao::Tabela> t;
    for (const char* nome : Nomes)
        t.append({QString::fromLatin1(nome)});
    return t;
}

bool dentro(const AcompanhamentoRow& t, const Restauracao::Escopo& e) {
    // A quarter is in scope for a total restore. Otherwise it is in scope when its operator
    // matches and either no quarter was chosen or it is that quarter.
    return e.total() ||
           (t.NR_REGS_OPER == e.operadora && (!e.trimestre.isValid() || t.DT_INIC_VIGN == e.trimestre));
}

// The scope as a condition on a quarter table's rows.
QString onde(const Restauracao::Escopo& e) {
    // Must agree with valoresDeOnde: one ? per value, in the same order. A total scope gives no
    // condition and no values.
    if (e.total())
        return QString();
    return e.trimestre.isValid() ? QStringLiteral(" WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ?")
                                 : QStringLiteral(" WHERE NR_REGS_OPER = ?");
}
QVariantList valoresDeOnde(const Restauracao::Escopo& e) {
    if (e.total())
        return {};
    if (e.trimestre.isValid())
        return {e.operadora, Database::toSql(e.trimestre)};
    return {e.operadora};
}

// The first reading: the records of the scope counted per table, and its operators.
struct Contagem final : public RegistrosDoBackup::Destino {
    explicit Contagem(const Restauracao::Escopo& escopo) : escopo_(escopo), tabelas(tabelasVazias()) {}

    // Each A1 decides dentro_ for itself and for every B1 to F1 after it, until the next A1.
    void trimestre(const OperatorRow&, const AcompanhamentoRow& t) override {
        dentro_ = dentro(t, escopo_);
        if (dentro_) {
            operadoras.insert(t.NR_REGS_OPER);
            conta(Acompanhamento);
        }
    }
    void carteira(const CarteiraRow&) override { conta(Carteira); }
    void item(const ItemDespesaRow&) override { conta(Item); }
    void anexoIIA(const AnnexIIARow&) override { conta(AnexoIIA); }
    void anexoIII(const AnexoIIIRow&) override { conta(AnexoIII); }
    void anexoIV(const AnnexIVRow&) override { conta(AnexoIV); }

    // The number of quarters in scope, one per A1 counted; 0 means the restore has nothing to do.
    int trimestres() const { return int(tabelas[Acompanhamento].incluidas); }

    const Restauracao::Escopo& escopo_;
    bool dentro_ = false;
    QList<Restauracao::Tabela> tabelas;
    QSet<QString> operadoras;
    // Counts every record in the file, whatever the scope.
    CopiaDeSeguranca::Registros noArquivo;

private:
    void conta(Indice i) {
        if (dentro_)
            ++tabelas[i].incluidas;
    }
};

// Reads the whole file once, checking every record, into c; nothing is written.
void conta(QIODevice& arquivo, const QString& nome, quint16 chave, Progresso& progresso, Contagem& c) {
    // Every line is parsed as in the real restore. A file that passes here therefore also passes
    // the field checks of the second reading, unless it changes in between.
    RegistrosDoBackup registros(c);
    c.noArquivo = LeituraDoBackup::le(
        arquivo, nome, chave, [&registros](const QByteArray& linha) { registros.linha(linha); }, &progresso);
}

// Whether the database holds a quarter the backup would copy.
bool temTrimestres(Database& db) {
    // Looks for any quarter whose operator row exists; isValid() is read as "a row came back".
    return db
        .scalar(QStringLiteral("SELECT 1 FROM TB_OPERADORA O JOIN TB_ACOMPANHAMENTO A "
                               "ON O.NR_REGS_OPER = A.NR_REGS_OPER LIMIT 1"))
        .isValid();
}

// Reports a step's progress under its own text.
class ComTexto final : public Progresso {
public:
    // Replaces whatever text the wrapped step reports with texto_, keeping its numbers and its
    // cancellation.
    ComTexto(Progresso& p, const QString& texto) : p_(p), texto_(texto) {}
    void informa(int feito, int total, const QString&) override { p_.informa(feito, total, texto_); }
    bool cancelado() const override { return p_.cancelado(); }

private:
    Progresso& p_;
    QString texto_;
};

// The second reading, inside the write transaction: the rows of the scope inserted as they come.
class Insercao final : public RegistrosDoBackup::Destino {
public:
    Insercao(Database& db, const Restauracao::Escopo& escopo, Progresso& progresso, int trimestres,
             QList<Restauracao::Tabela>& tabelas)
        : db_(db), escopo_(escopo), progresso_(progresso), trimestres_(trimestres), tabelas_(tabelas) {
        // Operators already in the database are never reinserted or updated, so their stored name
        // and CNPJ stay.
        QSqlQuery q = db.query(QStringLiteral("SELECT NR_REGS_OPER FROM TB_OPERADORA"));
        while (db.next(q))
            operadoras_.insert(q.value(0).toString());
        const auto prepara = [&db](const char* sql) { return db.prepare(QString::fromLatin1(sql)); };
        ins_[Operadora] = prepara(
            "INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER) VALUES (?, ?, ?)");
        ins_[Acompanhamento] = prepara(
            "INSERT INTO TB_ACOMPANHAMENTO (NR_REGS_OPER, DT_INIC_VIGN, CD_TIPO_OPER, NR_TOT_BENE, "
            "VL_DESP_NAO_ASST, VL_TAXA_MORTE_MATERN, VL_COEF_MORTE_MATERN) VALUES (?, ?, ?, ?, ?, ?, ?)");
        ins_[Carteira] = prepara(
            "INSERT INTO RL_CARTEIRA_ASSISTENCIAL (NR_REGS_OPER, DT_INIC_VIGN, NR_BENE, CD_COND_CTRT, "
            "CD_TIPO_EXPOSTO, VL_TAXA_MORTE_MATERN, VL_COEF_MORTE_MATERN, ID_COND_ATIV) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // VL_RECP_DESP_ASST is written as a literal NULL, so 13 columns take 12 bound values.
        ins_[Item] = prepara(
            "INSERT INTO RL_ITEM_DESP_ASSISTENCIAL (NR_REGS_OPER, DT_INIC_VIGN, CD_COND_CTRT, "
            "CD_TIPO_EXPOSTO, "
            "CD_ITEM_DESP_ASST, NR_ORDE_ITEM, NR_EXPO, NR_EVEN, VL_TOTL_DESP_ASST, VL_RECP_DESP_ASST, "
            "VL_RECP_DESP_BENE, VL_RECP_SGRO_EXPO, VL_RECP_COPT_EXPO) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?)");
        ins_[AnexoIIA] =
            prepara("INSERT INTO TB_ZEP_ANEXO_II_A (NR_REGS_OPER, DT_INIC_VIGN, CD_TIPO_EXPOSTO, NR_BENE, "
                    "NR_EVEN, VL_TOTL_DESP_ASST, VL_RECP_SGRO_EXPO, VL_RECP_COPT_EXPO) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        ins_[AnexoIII] =
            prepara("INSERT INTO TB_ZEP_ANEXO_III (NR_REGS_OPER, DT_INIC_VIGN, CD_ITEM_DESP_ASST, "
                    "NR_EVEN, NR_ORDE_ITEM) VALUES (?, ?, ?, ?, ?)");
        ins_[AnexoIV] = prepara("INSERT INTO TB_ZEP_ANEXO_IV (NR_REGS_OPER, DT_INIC_VIGN, CD_ITEM_DESP_ASST, "
                                "NR_EXPO, NR_EVEN, NR_ORDE_ITEM) VALUES (?, ?, ?, ?, ?, ?)");
    }

    void trimestre(const OperatorRow& o, const AcompanhamentoRow& t) override {
        // An out-of-scope quarter and its detail rows are skipped, and no progress is reported for
        // them.
        dentro_ = dentro(t, escopo_);
        if (!dentro_)
            return;
        // Between quarters: a cancel here rolls back everything written so far.
        progresso_.verifica();
        // feitos_ counts the quarters begun before this one, so the first reports 0 of
        // trimestres_.
        progresso_.informa(feitos_++, trimestres_, QStringLiteral("Recuperando"));
        operadora_ = t.NR_REGS_OPER;
        inicio_ = Database::toSql(t.DT_INIC_VIGN);
        // A new quarter number makes insere rebind the operator and first day on each statement's
        // next use.
        ++trimestreAtual_;
        // A new operator is inserted before its first quarter, once per restore.
        if (!operadoras_.contains(o.NR_REGS_OPER)) {
            insere(Operadora, {o.NR_REGS_OPER, o.NM_RAZAO_SOCIAL, o.CD_CNPJ_OPER});
            operadoras_.insert(o.NR_REGS_OPER);
        }
        // The first two values, operator and first day, come from the quarter binding in insere.
        insere(Acompanhamento, {Database::toSql(t.CD_TIPO_OPER), Database::toSql(t.NR_TOT_BENE),
                                Database::toSql(t.VL_DESP_NAO_ASST), Database::toSql(t.VL_TAXA_MORTE_MATERN),
                                Database::toSql(t.VL_COEF_MORTE_MATERN)});
    }
    void carteira(const CarteiraRow& c) override {
        if (dentro_)
            insere(Carteira, {Database::toSql(c.NR_BENE), c.CD_COND_CTRT, c.CD_TIPO_EXPOSTO,
                              Database::toSql(c.VL_TAXA_MORTE_MATERN),
                              Database::toSql(c.VL_COEF_MORTE_MATERN), c.ID_COND_ATIV ? 1 : 0});
    }
    void item(const ItemDespesaRow& i) override {
        if (dentro_)
            insere(Item, {i.CD_COND_CTRT, i.CD_TIPO_EXPOSTO, i.CD_ITEM_DESP_ASST, i.NR_ORDE_ITEM,
                          Database::toSql(i.NR_EXPO), Database::toSql(i.NR_EVEN),
                          Database::toSql(i.VL_TOTL_DESP_ASST), Database::toSql(i.VL_RECP_DESP_BENE),
                          Database::toSql(i.VL_RECP_SGRO_EXPO), Database::toSql(i.VL_RECP_COPT_EXPO)});
    }
    void anexoIIA(const AnnexIIARow& a) override {
        if (dentro_)
            insere(AnexoIIA, {a.CD_TIPO_EXPOSTO, Database::toSql(a.NR_BENE), Database::toSql(a.NR_EVEN),
                              Database::toSql(a.VL_TOTL_DESP_ASST), Database::toSql(a.VL_RECP_SGRO_EXPO),
                              Database::toSql(a.VL_RECP_COPT_EXPO)});
    }
    void anexoIII(const AnexoIIIRow& a) override {
        if (dentro_)
            insere(AnexoIII, {a.CD_ITEM_DESP_ASST, Database::toSql(a.NR_EVEN), a.NR_ORDE_ITEM});
    }
    void anexoIV(const AnnexIVRow& a) override {
        if (dentro_)
            insere(AnexoIV, {a.CD_ITEM_DESP_ASST, Database::toSql(a.NR_EXPO), Database::toSql(a.NR_EVEN),
                             a.NR_ORDE_ITEM});
    }

private:
    // Every row but the operator's starts with the quarter's operator and first day. A statement keeps
    // its values between runs, so these two are bound once per quarter: binding is most of the cost of
    // an insert.
    void insere(Indice tabela, std::initializer_list<QVariant> valores) {
        QSqlQuery& q = ins_[tabela];
        int i = 0;
        // The operator statement takes all three of its values from index 0; every other statement
        // starts its own values at index 2.
        if (tabela != Operadora) {
            // For example, the first Carteira insert of quarter 3 finds 2 here from the previous
            // quarter, binds both values and records 3. Later Carteira rows of that quarter skip
            // the binding.
            if (trimestreLigado_[tabela] != trimestreAtual_) {
                q.bindValue(0, operadora_);
                q.bindValue(1, inicio_);
                trimestreLigado_[tabela] = trimestreAtual_;
            }
            i = 2;
        }
        for (const QVariant& v : valores)
            q.bindValue(i++, v);
        db_.exec(q);
        // These counts end up in resultado.feito.tabelas, where restaura checks the quarter count.
        ++tabelas_[tabela].incluidas;
    }

    Database& db_;
    const Restauracao::Escopo& escopo_;
    Progresso& progresso_;
    int trimestres_;
    int feitos_ = 0;
    QList<Restauracao::Tabela>& tabelas_;
    QSqlQuery ins_[Tabelas];
    QSet<QString> operadoras_;
    bool dentro_ = false;
    QString operadora_;
    QVariant inicio_;
    // The quarter whose operator and first day each statement holds bound (0: none yet).
    int trimestreAtual_ = 0;
    int trimestreLigado_[Tabelas] = {};
};

} // namespace

// The stamp has one-second resolution, so two copies started within the same second get the same
// name.
QString Restauracao::arquivoDaCopiaAutomatica(const QDateTime& quando) {
    return ProgramFolder::path() + QStringLiteral("Backup/ZEP") +
           quando.toString(QStringLiteral("ddMMyyyy-HHmmss")) + QStringLiteral("-antes-da-recuperacao.bkp");
}

QString Restauracao::confirmacao(const QString& copiaAutomatica) {
    // Line breaks are CR LF. The copy's path is added only when a path is given.
    QString texto = QStringLiteral("Esta operação irá sobrepor os dados existentes\r\nno banco de dados.\r\n"
                                   "Confirma Operação.");
    if (!copiaAutomatica.isEmpty())
        texto += QStringLiteral("\r\n\r\nAntes de recuperar, a base atual será copiada em:\r\n") +
                 QDir::toNativeSeparators(copiaAutomatica);
    return texto;
}

Restauracao::Plano Restauracao::examina(const Database::Location& base, const QString& arquivo,
                                        quint16 chaveDoArquivo, const Escopo& escopo, Progresso& progresso) {
    // Nothing is written; the plan only counts.
    const std::unique_ptr<QFile> in = ArquivoComum::abre(arquivo);
    Contagem c(escopo);
    conta(*in, arquivo, chaveDoArquivo, progresso, c);
    Plano plano{c.noArquivo, c.trimestres(), c.tabelas};
    // With no quarter in scope the database is not opened, and the deletion and operator counts
    // stay as tabelasVazias left them.
    if (plano.trimestres == 0)
        return plano;
    Database db;
    db.open(base);
    db.snapshot([&] {
        plano.baseTemTrimestres = temTrimestres(db);
        // Uses the same condition as restaura's DELETE, so excluidas predicts the rows it will
        // remove.
        for (const Indice t : Apagadas)
            plano.tabelas[t].excluidas =
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + plano.tabelas[t].nome + onde(escopo),
                          valoresDeOnde(escopo))
                    .toLongLong();
        // Counts the in-scope operators of the file that the database lacks; these are the
        // TB_OPERADORA rows the restore will add.
        qint64 novas = 0;
        for (const QString& r : std::as_const(c.operadoras))
            if (!db.scalar(QStringLiteral("SELECT 1 FROM TB_OPERADORA WHERE NR_REGS_OPER = ?"), {r})
                     .isValid())
                ++novas;
        plano.tabelas[Operadora].incluidas = novas;
    });
    return plano;
}

Restauracao::Resultado Restauracao::restaura(const Database::Location& base, const QString& arquivo,
                                             quint16 chaveDoArquivo, const Escopo& escopo,
                                             const QString& copiaAutomatica, Progresso& progresso,
                                             const QDate& dia) {
    const std::unique_ptr<QFile> in = ArquivoComum::abre(arquivo);
    Contagem primeira(escopo);
    // The whole file is parsed before anything is written; a damaged file throws here, before the
    // database is opened.
    conta(*in, arquivo, chaveDoArquivo, progresso, primeira);
    Resultado resultado;
    resultado.feito.noArquivo = primeira.noArquivo;
    resultado.feito.tabelas = tabelasVazias();
    // With nothing in scope, the result holds the file's counts and empty tables.
    if (primeira.trimestres() == 0)
        return resultado;

    Database db;
    db.open(base);
    db.transaction([&] {
        // A database without quarters has nothing to copy (and gets no folder for it).
        if (!copiaAutomatica.isEmpty() && temTrimestres(db)) {
            // The copy is made inside the transaction and before the deletions, so it holds the
            // database as it was. Failing to create its folder throws from inside the transaction.
            const QString pasta = QFileInfo(copiaAutomatica).absolutePath();
            if (!QDir().mkpath(pasta))
                throw Error(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
            ComTexto copiando(progresso, QStringLiteral("Copiando a base atual"));
            // Uses the same key and day as the restore; only the path of the written copy is kept.
            resultado.copiaAutomatica =
                CopiaDeSeguranca::grava(db, copiaAutomatica, chaveDoArquivo, copiando, dia).arquivo;
        }
        QList<Tabela>& tabelas = resultado.feito.tabelas;
        // numRowsAffected gives the rows each DELETE removed, in the Apagadas order.
        for (const Indice t : Apagadas) {
            QSqlQuery q = db.query(QStringLiteral("DELETE FROM ") + tabelas[t].nome + onde(escopo),
                                   valoresDeOnde(escopo));
            tabelas[t].excluidas = q.numRowsAffected();
        }
        // The same open file is reread from the start for the insertions.
        if (!in->seek(0))
            throw Error(
                QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(arquivo, in->errorString()));
        Insercao insercao(db, escopo, progresso, primeira.trimestres(), tabelas);
        RegistrosDoBackup registros(insercao);
        // No progresso is passed here, since Insercao reports one step per quarter. The counts
        // returned are compared with the first reading's, together with the quarters inserted.
        const CopiaDeSeguranca::Registros segunda = LeituraDoBackup::le(
            *in, arquivo, chaveDoArquivo, [&registros](const QByteArray& linha) { registros.linha(linha); });
        // The file changed between the readings.
        if (!(segunda == primeira.noArquivo) || tabelas[Acompanhamento].incluidas != primeira.trimestres())
            throw Error(LeituraDoBackup::corrompido());
        // A cancel after the last quarter is still checked inside the transaction.
        progresso.verifica();
    });
    // Set only after the transaction returns without throwing.
    resultado.feito.trimestres = primeira.trimestres();
    return resultado;
}

} // namespace zep

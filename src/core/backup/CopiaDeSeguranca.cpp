/*
 * Writes the backup by walking six sorted result sets in step, as a merge keyed by operator and
 * quarter, and for expense rows also by contract condition and group. All of it runs inside one
 * database snapshot. The Acompanhamento cursor drives the walk: for each of its rows, every child
 * cursor first skips and counts rows sorting before that key, then writes the rows that match it.
 * Each record passes through Gravacao, which checks it, scrambles it and batches lines into blocks
 * compressed on a worker thread into SaidaGzip. The output is committed only after the Z1
 * trailer's block has been compressed.
 */
#include "backup/CopiaDeSeguranca.h"

#include "common/ArquivosDoPrograma.h"
#include "common/ControlCharacters.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Windows1252.h"
#include "data/ProgramFolder.h"
#include "data/RowReader.h"
#include "data/SistemaStore.h"
#include "submission/RecordFields.h"
#include "submission/SaidaGzip.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringBuilder>
#include <compare>
#include <future>
#include <string_view>

namespace zep {

namespace {

using F = RecordFields;

const QString Acompanhamento = QStringLiteral("TB_ACOMPANHAMENTO");
const QString Carteira = QStringLiteral("RL_CARTEIRA_ASSISTENCIAL");
const QString Itens = QStringLiteral("RL_ITEM_DESP_ASSISTENCIAL");
const QString AnexoIIA = QStringLiteral("TB_ZEP_ANEXO_II_A");
const QString AnexoIII = QStringLiteral("TB_ZEP_ANEXO_III");
const QString AnexoIV = QStringLiteral("TB_ZEP_ANEXO_IV");

// Every query is sorted by operator and quarter first, so that the walk takes each table's rows of a
// quarter in one stretch.
const QString SqlAcompanhamento = QStringLiteral(
    "SELECT O.NR_REGS_OPER, O.NM_RAZAO_SOCIAL, O.CD_CNPJ_OPER, A.DT_INIC_VIGN, A.CD_TIPO_OPER, "
    "A.NR_TOT_BENE, "
    "A.VL_DESP_NAO_ASST, A.VL_TAXA_MORTE_MATERN, A.VL_COEF_MORTE_MATERN FROM TB_OPERADORA O "
    "JOIN TB_ACOMPANHAMENTO A ON O.NR_REGS_OPER = A.NR_REGS_OPER ORDER BY A.NR_REGS_OPER, A.DT_INIC_VIGN");
// The same join as SqlAcompanhamento without the order, so its count equals the quarters the walk
// visits. It is the progress total and, when zero, ends the run before any file is made.
const QString SqlQuantosTrimestres = QStringLiteral(
    "SELECT COUNT(*) FROM TB_OPERADORA O JOIN TB_ACOMPANHAMENTO A ON O.NR_REGS_OPER = A.NR_REGS_OPER");
// Sorted on exactly the fields Chave::linhaComparada compares, in the same order. Any other order
// would make pulaAte skip rows that do have a parent.
const QString SqlCarteira = QStringLiteral(
    "SELECT DT_INIC_VIGN, NR_REGS_OPER, CD_COND_CTRT, CD_TIPO_EXPOSTO, NR_BENE, VL_TAXA_MORTE_MATERN, "
    "VL_COEF_MORTE_MATERN, ID_COND_ATIV FROM RL_CARTEIRA_ASSISTENCIAL "
    "ORDER BY NR_REGS_OPER, DT_INIC_VIGN, CD_COND_CTRT, CD_TIPO_EXPOSTO");
const QString SqlItens =
    QStringLiteral("SELECT DT_INIC_VIGN, NR_REGS_OPER, CD_COND_CTRT, CD_TIPO_EXPOSTO, CD_ITEM_DESP_ASST, "
                   "NR_ORDE_ITEM, NR_EXPO, "
                   "NR_EVEN, VL_TOTL_DESP_ASST, VL_RECP_DESP_BENE, VL_RECP_SGRO_EXPO, VL_RECP_COPT_EXPO "
                   "FROM RL_ITEM_DESP_ASSISTENCIAL "
                   "ORDER BY NR_REGS_OPER, DT_INIC_VIGN, CD_COND_CTRT, CD_TIPO_EXPOSTO, NR_ORDE_ITEM");
// Annex rows are matched by quarter alone. Group or item order only decides the order of the D1,
// E1 and F1 lines within a quarter.
const QString SqlAnexoIIA =
    QStringLiteral("SELECT NR_REGS_OPER, DT_INIC_VIGN, CD_TIPO_EXPOSTO, NR_BENE, NR_EVEN, VL_TOTL_DESP_ASST, "
                   "VL_RECP_SGRO_EXPO, VL_RECP_COPT_EXPO FROM TB_ZEP_ANEXO_II_A "
                   "ORDER BY NR_REGS_OPER, DT_INIC_VIGN, CD_TIPO_EXPOSTO");
const QString SqlAnexoIII = QStringLiteral(
    "SELECT NR_REGS_OPER, DT_INIC_VIGN, CD_ITEM_DESP_ASST, NR_EVEN, NR_ORDE_ITEM FROM TB_ZEP_ANEXO_III "
    "ORDER BY NR_REGS_OPER, DT_INIC_VIGN, NR_ORDE_ITEM");
const QString SqlAnexoIV = QStringLiteral("SELECT NR_REGS_OPER, DT_INIC_VIGN, CD_ITEM_DESP_ASST, NR_EXPO, "
                                          "NR_EVEN, NR_ORDE_ITEM FROM TB_ZEP_ANEXO_IV "
                                          "ORDER BY NR_REGS_OPER, DT_INIC_VIGN, NR_ORDE_ITEM");

// Where a row belongs: operator and quarter as stored (compared byte by byte, as SQLite sorts them), and
// for the portfolio and its expense rows the contract condition and the group.
// Bytes compared as unsigned, as memcmp and SQLite's default collation compare them.
std::strong_ordering compara(const QByteArray& a, const QByteArray& b) {
    const auto c = std::string_view(a.constData(), size_t(a.size())) <=>
                   std::string_view(b.constData(), size_t(b.size()));
    return c < 0   ? std::strong_ordering::less
           : c > 0 ? std::strong_ordering::greater
                   : std::strong_ordering::equal;
}

struct Chave {
    QByteArray operadora;
    QByteArray trimestre;
    int condicao = 0;
    int grupo = 0;

    // Orders by operator, then by quarter, both as raw bytes. When one value is a prefix of the
    // other, the shorter sorts first, e.g. "12" before "123".
    std::strong_ordering trimestreComparado(const Chave& o) const {
        if (const auto c = compara(operadora, o.operadora); c != 0)
            return c;
        return compara(trimestre, o.trimestre);
    }
    // Adds condition, then group, compared as numbers. Within one quarter, (condition 1, group 2)
    // therefore sorts before (condition 2, group 1).
    std::strong_ordering linhaComparada(const Chave& o) const {
        if (const auto c = trimestreComparado(o); c != 0)
            return c;
        if (const auto c = condicao <=> o.condicao; c != 0)
            return c;
        return grupo <=> o.grupo;
    }
};

// One sorted result set, positioned on its current row, read through one RowReader.
class Cursor {
public:
    // Positions on the first row at construction, so temLinha() is meaningful at once. linha_ is
    // built from q_, which is declared before it and so constructed first.
    Cursor(Database& db, const QString& sql, const QString& tabela, bool comLinhaDeCarteira = false)
        : db_(db), q_(db.query(sql)), linha_(q_, tabela), comLinha_(comLinhaDeCarteira) {
        avanca();
    }

    bool temLinha() const { return temLinha_; }
    const Chave& chave() const { return chave_; }
    const RowReader& linha() const { return linha_; }

    void avanca() {
        temLinha_ = db_.next(q_);
        if (!temLinha_)
            return;
        chave_.operadora = linha_.text("NR_REGS_OPER").toUtf8();
        chave_.trimestre = linha_.text("DT_INIC_VIGN").toUtf8();
        if (comLinha_) {
            chave_.condicao = linha_.smallInteger("CD_COND_CTRT");
            chave_.grupo = linha_.smallInteger("CD_TIPO_EXPOSTO");
        }
    }

    // Skips the rows that sort before key (their quarter or portfolio row is not registered) and says how
    // many there were.
    qint64 pulaAte(const Chave& key, bool porLinha) {
        // Example: the expense cursor is on (condition 1, group 2) of a quarter and the key is
        // (condition 2, group 1) of the same quarter. That row sorts before the key, so it is
        // counted and passed. A row equal to or after the key stops the loop and is left for em().
        qint64 pulados = 0;
        while (temLinha_ && (porLinha ? chave_.linhaComparada(key) : chave_.trimestreComparado(key)) < 0) {
            ++pulados;
            avanca();
        }
        return pulados;
    }
    // True while the current row belongs to key. The writing loops advance until this turns false,
    // which leaves the cursor on the first row of a later key.
    bool em(const Chave& key, bool porLinha) const {
        return temLinha_ && (porLinha ? chave_.linhaComparada(key) : chave_.trimestreComparado(key)) == 0;
    }
    // Drains the cursor, counting each row. It is called after the last quarter, when every row
    // still unread sorts after all registered quarters.
    qint64 restantes() {
        qint64 n = 0;
        for (; temLinha_; avanca())
            ++n;
        return n;
    }

private:
    Database& db_;
    QSqlQuery q_;
    RowReader linha_;
    bool comLinha_;
    bool temLinha_ = false;
    Chave chave_;
};

// Widens a present small integer to the count type F::N takes; an absent value stays absent.
std::optional<qint64> comoContagem(const std::optional<int>& v) {
    return v ? std::optional<qint64>(*v) : std::nullopt;
}

QString item(int codigo) {
    return QStringLiteral("item %1").arg(codigo);
}

// The scrambled lines, collected in blocks before they reach the compressor. Each full block is compressed
// on a thread of its own while the next one is filled (the compression takes about as long as reading and
// formatting the rows), so at most two blocks are held whatever the size of the database. The compressor
// is only ever given one block at a time; its failure is thrown from the next descarrega() or termina().
class Gravacao {
public:
    Gravacao(SaidaGzip& saida, quint16 chave) : saida_(saida), chave_(chave) {}
    // A failure or a cancel leaves through here: the block being compressed is finished before the output
    // that takes it goes away (its own failure no longer matters then).
    ~Gravacao() {
        // Uses wait() rather than get(), because get() would rethrow a compression failure out of
        // the destructor while another exception may already be unwinding.
        if (compressao_.valid())
            compressao_.wait();
    }
    Gravacao(const Gravacao&) = delete;
    Gravacao& operator=(const Gravacao&) = delete;

    // Sets the operator and quarter that falha names. An empty registration selects the shorter
    // message without them.
    void operadora(const QString& registro, const QDate& trimestre) {
        operadora_ = registro;
        trimestre_ = trimestre;
    }

    // Writes the record once it is known to keep its width and its code page. detalhe() names the row in a
    // refusal; it is called only then.
    void grava(const QString& linha, int tamanho) {
        grava(linha, tamanho, [] { return QString(); });
    }
    template <typename Detalhe> void grava(const QString& linha, int tamanho, const Detalhe& detalhe) {
        // The checks run in this order and each refusal throws from falha, so a record is refused
        // for its first fault only. For example, a C1 line of 100 positions is refused as 100
        // instead of 99.
        if (const std::optional<QChar> c = firstControlCharacter(linha))
            falha(linha, detalhe(),
                  QStringLiteral("O texto contém o caractere de controle %1.").arg(characterCode(*c)));
        if (linha.size() != tamanho)
            falha(linha, detalhe(),
                  QStringLiteral("O registro teria %1 posições em vez de %2: um valor não cabe no seu campo.")
                      .arg(linha.size())
                      .arg(tamanho));
        QByteArray bytes;
        try {
            bytes = Windows1252::encode(linha);
        } catch (const Error& e) {
            falha(linha, detalhe(), e.text());
        }
        // Each line is scrambled on its own with the file key; the CR LF after it is appended
        // unscrambled.
        bloco_ += DeslocaCaracteres(bytes, chave_, 0);
        bloco_ += "\r\n";
        // A block is handed over once it reaches 256 KiB, so it may exceed Bloco by at most one
        // line.
        if (bloco_.size() >= Bloco)
            descarrega();
    }

    // Hands the block to the compressor.
    void descarrega() {
        // Waiting for the previous block first keeps one compression at a time and writes blocks
        // to saida_ in order. It also rethrows the previous failure here and frees comprimindo_
        // before it is swapped.
        termina();
        std::swap(bloco_, comprimindo_);
        bloco_.resize(0);
        compressao_ = std::async(std::launch::async, [this] { saida_.write(comprimindo_); });
    }

    // Waits until every block handed over has been compressed.
    void termina() {
        // get() consumes the future, so a second call finds it invalid and returns at once. Any
        // exception from saida_.write is rethrown here.
        if (compressao_.valid())
            compressao_.get();
    }

private:
    static constexpr qsizetype Bloco = 256 * 1024;

    [[noreturn]] void falha(const QString& linha, const QString& detalhe, const QString& motivo) const {
        // The record is named by its first two characters, its type such as C1, followed by the
        // row detail when there is one.
        const QString registro =
            linha.left(2) + (detalhe.isEmpty() ? QString() : QStringLiteral(", ") + detalhe);
        if (operadora_.isEmpty())
            throw Error(
                QStringLiteral("Cópia de segurança não gravada: registro %1. %2").arg(registro, motivo));
        throw Error(
            QStringLiteral("Cópia de segurança não gravada: operadora %1, trimestre %2, registro %3. %4")
                .arg(visibleText(operadora_, 40), trimestre_.toString(QStringLiteral("dd/MM/yyyy")), registro,
                     motivo));
    }

    SaidaGzip& saida_;
    quint16 chave_;
    QByteArray bloco_;
    QByteArray comprimindo_;
    std::future<void> compressao_;
    QString operadora_;
    QDate trimestre_;
};

} // namespace

QString CopiaDeSeguranca::nomeDoArquivo(const QDate& dia) {
    return QStringLiteral("ZEP") + dia.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".bkp");
}

QString CopiaDeSeguranca::arquivoPadrao(const QDate& dia) {
    // Joined by plain concatenation, so ProgramFolder::path() has to end with a separator for the
    // file to land inside Backup.
    return ProgramFolder::path() + QStringLiteral("Backup/") + nomeDoArquivo(dia);
}

CopiaDeSeguranca::Resultado CopiaDeSeguranca::grava(const Database::Location& base, const QString& destino,
                                                    quint16 chaveDoArquivo, Progresso& progresso,
                                                    const QDate& dia) {
    Database db;
    db.open(base);
    return grava(db, destino, chaveDoArquivo, progresso, dia);
}

CopiaDeSeguranca::Resultado CopiaDeSeguranca::grava(Database& db, const QString& destino,
                                                    quint16 chaveDoArquivo, Progresso& progresso,
                                                    const QDate& dia) {
    Resultado resultado;
    // Every query, the count included, runs inside one snapshot, so all see the same state.
    // Returning early from it leaves resultado.arquivo empty.
    db.snapshot([&] {
        const int trimestres = db.scalar(SqlQuantosTrimestres).toInt();
        if (trimestres == 0)
            return;
        const QString versaoDoBanco = SistemaStore(db).versaoDoBanco();
        const QString arquivo = destino.isEmpty() ? arquivoPadrao(dia) : destino;
        // Only the default folder is created; a destino given by the caller must already have its
        // folder.
        if (destino.isEmpty() && !QDir().mkpath(QFileInfo(arquivo).absolutePath()))
            throw Error(QStringLiteral("Não foi possível criar a pasta \"%1\".")
                            .arg(QFileInfo(arquivo).absolutePath()));

        SaidaGzip::Cabecalho cabecalho;
        cabecalho.nome = nomeDoArquivo(dia);
        SaidaGzip saida(arquivo, cabecalho, SaidaGzip::DefaultLevel, AtomicFile::Access::Shared,
                        ArquivosDoPrograma::protegidos(db.arquivo(), ProgramFolder::path()));
        // Declared after saida so it is destroyed first. Its destructor waits for a block still
        // being written into saida.
        Gravacao g(saida, chaveDoArquivo);
        Registros& n = resultado.registros;
        qint64& semTrimestre = resultado.linhasSemTrimestre;

        Cursor acomp(db, SqlAcompanhamento, Acompanhamento);
        Cursor carteira(db, SqlCarteira, Carteira, true);
        Cursor itens(db, SqlItens, Itens, true);
        Cursor anexoIIA(db, SqlAnexoIIA, AnexoIIA);
        Cursor anexoIII(db, SqlAnexoIII, AnexoIII);
        Cursor anexoIV(db, SqlAnexoIV, AnexoIV);

        int feito = 0;
        for (; acomp.temLinha(); acomp.avanca()) {
            progresso.verifica();
            progresso.informa(feito++, trimestres, QStringLiteral("Acompanhamento"));
            const Chave trimestre = acomp.chave();
            const RowReader& a = acomp.linha();
            const QDate data = a.date("DT_INIC_VIGN");
            g.operadora(a.text("NR_REGS_OPER"), data);
            // If the other fields come out at their given widths, they take 162 of the 182
            // positions. The registration and CNPJ, written unpadded, must then fill exactly 20;
            // any other length is refused by the width check.
            g.grava(QStringLiteral("A1") % a.text("NR_REGS_OPER") % a.text("CD_CNPJ_OPER") %
                        F::T(a.text("NM_RAZAO_SOCIAL"), 60) % data.toString(QStringLiteral("ddMMyyyy")) %
                        F::N(comoContagem(a.optionalSmallInteger("CD_TIPO_OPER")), 1) %
                        F::N(a.count("NR_TOT_BENE"), 9) % F::M(a.amount("VL_DESP_NAO_ASST"), 18) %
                        F::T(VersaoDoPrograma(), 20) % F::T(versaoDoBanco, 20) %
                        F::M(a.amount("VL_TAXA_MORTE_MATERN"), 12) %
                        F::M(a.amount("VL_COEF_MORTE_MATERN"), 12),
                    TamanhoA1);
            ++n.A1;

            // Portfolio rows sorting before this quarter have no registered quarter, because the
            // driving query is sorted the same way. They are skipped and counted.
            semTrimestre += carteira.pulaAte(trimestre, false);
            for (; carteira.em(trimestre, false); carteira.avanca()) {
                const RowReader& c = carteira.linha();
                const Chave linha = carteira.chave();
                // Condition and group take one digit each and are shared by the B1 line and every
                // C1 line under it. B1 is then 2+2+9+12+12+1 = 38 positions.
                const QString condicaoEGrupo = F::N(linha.condicao, 1) % F::N(linha.grupo, 1);
                const auto onde = [&linha] {
                    return QStringLiteral("condição %1, grupo %2").arg(linha.condicao).arg(linha.grupo);
                };
                g.grava(QStringLiteral("B1") % condicaoEGrupo % F::N(c.count("NR_BENE"), 9) %
                            F::M(c.amount("VL_TAXA_MORTE_MATERN"), 12) %
                            F::M(c.amount("VL_COEF_MORTE_MATERN"), 12) %
                            (c.yesNo("ID_COND_ATIV") ? QStringLiteral("1") : QStringLiteral("0")),
                        TamanhoB1, onde);
                ++n.B1;
                // Expense rows are matched on the full portfolio-row key. Rows whose portfolio row
                // is missing are skipped and counted here, e.g. condition 2, group 1 when only
                // condition 1 exists.
                semTrimestre += itens.pulaAte(linha, true);
                for (; itens.em(linha, true); itens.avanca()) {
                    const RowReader& i = itens.linha();
                    const int codigo = i.smallInteger("CD_ITEM_DESP_ASST");
                    // The widths 2+2+3+9+9+4×18+2 add up to TamanhoC1's 99.
                    g.grava(QStringLiteral("C1") % condicaoEGrupo % F::N(codigo, 3) %
                                F::Nb(i.count("NR_EXPO"), 9) % F::Nb(i.count("NR_EVEN"), 9) %
                                F::Mb(i.amount("VL_TOTL_DESP_ASST"), 18) %
                                F::Mb(i.amount("VL_RECP_DESP_BENE"), 18) %
                                F::Mb(i.amount("VL_RECP_COPT_EXPO"), 18) %
                                F::Mb(i.amount("VL_RECP_SGRO_EXPO"), 18) %
                                F::N(comoContagem(i.optionalSmallInteger("NR_ORDE_ITEM")), 2),
                            TamanhoC1, [&] { return onde() + QStringLiteral(", ") + item(codigo); });
                    ++n.C1;
                }
            }

            semTrimestre += anexoIIA.pulaAte(trimestre, false);
            for (; anexoIIA.em(trimestre, false); anexoIIA.avanca()) {
                const RowReader& r = anexoIIA.linha();
                const int grupo = r.smallInteger("CD_TIPO_EXPOSTO");
                g.grava(QStringLiteral("D1") % F::N(grupo, 1) % F::Nb(r.count("NR_BENE"), 9) %
                            F::Nb(r.count("NR_EVEN"), 9) % F::Mb(r.amount("VL_TOTL_DESP_ASST"), 18) %
                            F::Mb(r.amount("VL_RECP_COPT_EXPO"), 18) %
                            F::Mb(r.amount("VL_RECP_SGRO_EXPO"), 18),
                        TamanhoD1, [grupo] { return QStringLiteral("grupo %1").arg(grupo); });
                ++n.D1;
            }
            semTrimestre += anexoIII.pulaAte(trimestre, false);
            for (; anexoIII.em(trimestre, false); anexoIII.avanca()) {
                const RowReader& r = anexoIII.linha();
                const int codigo = r.smallInteger("CD_ITEM_DESP_ASST");
                g.grava(QStringLiteral("E1") % F::N(codigo, 3) % F::Nb(r.count("NR_EVEN"), 9) %
                            F::N(comoContagem(r.optionalSmallInteger("NR_ORDE_ITEM")), 2),
                        TamanhoE1, [codigo] { return item(codigo); });
                ++n.E1;
            }
            semTrimestre += anexoIV.pulaAte(trimestre, false);
            for (; anexoIV.em(trimestre, false); anexoIV.avanca()) {
                const RowReader& r = anexoIV.linha();
                const int codigo = r.smallInteger("CD_ITEM_DESP_ASST");
                g.grava(QStringLiteral("F1") % F::N(codigo, 3) % F::Nb(r.count("NR_EXPO"), 9) %
                            F::Nb(r.count("NR_EVEN"), 9) %
                            F::N(comoContagem(r.optionalSmallInteger("NR_ORDE_ITEM")), 2),
                        TamanhoF1, [codigo] { return item(codigo); });
                ++n.F1;
            }
        }
        // Child rows left after the last quarter sort after every registered quarter and so have
        // none; they join the count.
        semTrimestre += carteira.restantes() + itens.restantes() + anexoIIA.restantes() +
                        anexoIII.restantes() + anexoIV.restantes();

        // Cleared so that a refusal of the trailer names only the record.
        g.operadora(QString(), QDate());
        // Example: one A1, two B1, three C1 and no annex rows give a total of 8.
        g.grava(QStringLiteral("Z1") % F::N(n.total(), 6) % F::N(n.A1, 6) % F::N(n.B1, 6) % F::N(n.C1, 6) %
                    F::N(n.D1, 6) % F::N(n.E1, 6) % F::N(n.F1, 6),
                TamanhoZ1);
        // Hands over the last, partly filled block and waits for it, so a compression failure
        // surfaces before the commit.
        g.descarrega();
        g.termina();
        progresso.verifica();
        saida.commit();
        progresso.informa(trimestres, trimestres, QStringLiteral("Acompanhamento"));
        resultado.arquivo = arquivo;
    });
    return resultado;
}

} // namespace zep

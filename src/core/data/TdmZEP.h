#pragma once

#include "data/Database.h"
#include "data/Rows.h"
#include "data/WorkingContext.h"

#include <QDate>
#include <QObject>
#include <functional>

namespace zep {

class Messenger;
class Settings;

// The central data module: owns the one database connection, the reference tables, the operator list with
// its current row, and the working context every screen shares.
class TdmZEP : public QObject {
    Q_OBJECT
public:
    // The database version this program works with.
    static inline const QString VersaoDoBanco = QStringLiteral("3.2.0");

    explicit TdmZEP(int busyTimeoutMs = Database::DefaultBusyTimeoutMs, QObject* parent = nullptr);

    Database& db() { return db_; }
    WorkingContext& contexto() { return contexto_; }
    const ReferenceTables& referencias() const { return referencias_; }

    // "Today" for every date rule; tests fix it.
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }
    QDate today() const { return today_(); }

    // Reads ZEP.INI, connects to the database it names, checks the database version, opens the reference
    // tables and the operator list positioned on the remembered operator. A failure is shown through the
    // messenger, translated by TraduzErroBanco, and leaves the module disconnected. Returns the state.
    bool ConectaBanco(const Settings& settings, Messenger& messenger);
    // The same connection steps for a database file given directly, positioned on lembrada when not empty.
    bool conecta(const QString& arquivo, const QString& lembrada, Messenger& messenger);
    bool conectado() const { return db_.isOpen(); }

    // The operator list (tblOper), ordered by company name, and its current row.
    const QList<OperatorRow>& operadoras() const { return operadoras_; }
    bool temOperadoraAtual() const { return atual_ >= 0 && atual_ < operadoras_.size(); }
    // The current operator; an empty row when there is none.
    OperatorRow operadoraAtual() const;
    // Moves to the operator with this registration (exact match); false and no move when there is none.
    bool posicionaOperadora(const QString& registro);
    void setIndiceOperadora(int index);
    int indiceOperadora() const { return atual_; }

    // The latest quarter of the operator that started before today becomes TrimestreAtual (invalid when
    // there is none); the menus then follow that quarter's era.
    QDate UltimoTrimestre(const QString& operadora);

    // True when the total equals the beneficiaries of the current operator's portfolio rows of the quarter
    // the label names, leaving out the group "Expostos Não Beneficiários" (an empty sum counts as 0).
    bool ConfereTotalBeneficiarios(qint64 total, const QString& rotulo);

    // The catalogue of a table with descriptions, in item order.
    QList<CatalogueRow> AbreCatalogoDoQuadro(int quadro);

signals:
    // The main window shows the menu set of the old era (quarters before 2005) or of the annex era.
    void menusDoTrimestre(bool antigo);
    // The operator list or its current row changed.
    void operadoraMudou();

private:
    void abreReferencias();
    void abreOperadoras();

    Database db_;
    WorkingContext contexto_;
    ReferenceTables referencias_;
    QList<OperatorRow> operadoras_;
    int atual_ = -1;
    std::function<QDate()> today_ = [] { return QDate::currentDate(); };
};

} // namespace zep

#pragma once

#include "coleta/QuadroDespesasModel.h"

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zep {

class Messenger;
struct Modulos;

// The expense data collection screen's model: one expense table of the current quarter for the working
// context's contract condition and beneficiary group (CondicaoAtual, GrupoAtual), with the group's
// beneficiaries and maternal mortality figures before 2005. It loads the table, keeps what the user types,
// saves it in one transaction together with the Annex III event totals, and follows the quarter list.
// Messages go through the Messenger, never while a write transaction is open; results come back as values.
class ColetaDados : public QObject {
    Q_OBJECT
public:
    // How a save ended.
    enum class Gravacao {
        Gravado,     // written and read back
        NadaGravado, // nothing to write: no quarter, a read-only quarter or the plan inactive in it
        Recusado,    // a typed value or the database refused it; the message was shown, nothing was written
                     // and the typed values stay
    };
    // How a change of quarter in the list ended.
    enum class Selecao {
        Carregado,    // the chosen quarter is shown
        Recusado,     // the save of the quarter shown was refused: it stays shown, with the typed values
        PlanoInativo, // saved, but the plan or group is not active in the chosen quarter: the screen closes
                      // and the main window shows its message (PlanoDesabilitado is set)
    };

    ColetaDados(Modulos& modulos, Messenger& messenger, QObject* parent = nullptr);

    // Loads the table of the working context (CarregaQuadro): layout, title, quarter list, the quarter's
    // rows, the small operators' table 6 for group 3, editability, catalogue, figures.
    void carrega();

    QuadroDespesasModel& modelo() { return modelo_; }
    const QuadroDespesasModel& modelo() const { return modelo_; }

    // The window's title (DescricaoCarteira, "Anexo II - " before it in tables 11 and 15).
    QString titulo() const { return titulo_; }
    // The beneficiaries' label, and whether label and field stand at the grid's right edge (tables 2, 3,
    // 9 and 10) rather than at the left.
    QString rotuloBeneficiarios() const { return rotuloBeneficiarios_; }
    bool beneficiariosADireita() const { return beneficiariosADireita_; }
    // The beneficiaries are keyed before 2005 only.
    bool mostraBeneficiarios() const;
    // The maternal mortality figures are shown, and stored, for the fourth quarter of the old era in the
    // medical-hospital tables (4, 5, 7, 8, and table 6 when it stands for 4 or 7).
    bool mostraMortalidadeMaterna() const;

    // The typed texts of the fields above the grid, as shown ("##,###,##0" and "#,###,##0.00").
    QString beneficiarios() const { return beneficiarios_; }
    QString taxa() const { return taxa_; }
    QString coef() const { return coef_; }
    void setBeneficiarios(const QString& texto);
    void setTaxa(const QString& texto);
    void setCoef(const QString& texto);
    // Editor limits and filters of those fields: at most 8 characters; the beneficiaries digits only, the
    // figures digits and one comma.
    static constexpr int TamanhoMaximoDosCampos = 8;
    static bool beneficiariosAceitavel(const QString& texto);
    static bool figuraAceitavel(const QString& texto);

    // Whether the quarter shown may be changed; an older quarter opens read-only until liberaEdicao().
    bool editavel() const { return editavel_; }
    void liberaEdicao();

    // The quarter list (restricted to the era of the table) and the quarter shown in it.
    QStringList periodos() const;
    QList<QDate> trimestres() const { return trimestres_; }
    int periodoSelecionado() const { return selecionado_; }
    QDate trimestre() const { return trimestre_; }
    // Saves the quarter shown, then shows the quarter at that position of the list.
    Selecao selecionaPeriodo(int indice);

    // Saves the table (GravaQuadro); nothing is written for a read-only quarter or an inactive plan.
    Gravacao grava();
    // Discards what was typed and loads the table again.
    void desfaz();
    // Whether anything was typed since the load or the last save.
    bool modificado() const;

    // CSV of the table shown (QuadroCsv), as text or written to a file through AtomicFile (throws
    // zep::Error when the file cannot be written).
    QString exportaCsv() const;
    void exportaCsv(const QString& arquivo) const;
    // Reads a CSV into the table shown: one change, or nothing changed and one line per error naming the
    // file's line and column. A table that may not be changed takes nothing. The save is grava().
    QStringList importaCsv(const QByteArray& conteudo);
    QStringList importaCsvDoArquivo(const QString& arquivo);
    static inline const QString QuadroSomenteParaConsulta =
        QStringLiteral("Este quadro está somente para consulta; nada foi importado.");

signals:
    // The table, the fields or the quarter list were loaded again.
    void carregado();
    void editavelMudou(bool editavel);

private:
    QString operadora() const;

    Modulos& modulos_;
    Messenger& messenger_;
    QuadroDespesasModel modelo_;
    QString titulo_;
    QString rotuloBeneficiarios_;
    bool beneficiariosADireita_ = false;
    QString beneficiarios_;
    QString taxa_;
    QString coef_;
    bool editavel_ = false;
    bool planoAtivo_ = false;
    int quadroBase_ = 0;
    QList<QDate> trimestres_;
    int selecionado_ = -1;
    QDate trimestre_;
    bool camposModificados_ = false;
};

} // namespace zep

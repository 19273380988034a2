#pragma once

#include "coleta/AlteracoesDaGrade.h"
#include "coleta/ColetaDoTrimestre.h"
#include "coleta/QuadroDespesasModel.h"
#include "data/ItemDespesaStore.h"

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zep {

// The expense data collection screen's model: one expense table of the current quarter for the working
// context's contract condition and beneficiary group (CondicaoAtual, GrupoAtual), with the group's
// beneficiaries and maternal mortality figures before 2005. It loads the table, keeps what the user types,
// saves it in one transaction together with the Annex III event totals, and follows the quarter list.
// Messages go through the Messenger, never while a write transaction is open; results come back as values.
//
// A save writes only the cells and fields changed since the load, and only when none of them was saved by
// another user meanwhile (AlteracoesDaGrade); the Annex III totals are summed from the stored rows inside the
// same transaction, so they hold both users' events.
class ColetaDados : public ColetaDoTrimestre {
    Q_OBJECT
public:
    // How a save ended.
    enum class Gravacao {
        Gravado,      // written and read back
        NadaGravado,  // nothing to write: no quarter, a read-only quarter or the plan inactive in it
        SemAlteracao, // nothing was changed since the load or the last save: nothing written
        Recusado,     // a typed value or the database refused it; the message was shown, nothing was written
                      // and the typed values stay
        Conflito,     // another user saved a changed cell since the load (or removed its row): nothing was
                      // written; the conflict handler's answer decided what the table shows (the typed
                      // values, merged with the stored ones, or the stored ones)
    };
    // How a change of quarter in the list ended.
    enum class Selecao {
        Carregado,    // the chosen quarter is shown
        Recusado,     // the save of the quarter shown was refused: it stays shown, with the typed values
        Conflito,     // the save of the quarter shown met another user's change (Gravacao::Conflito): it
                      // stays shown
        PlanoInativo, // saved, but the plan or group is not active in the chosen quarter: the screen closes
                      // and the main window shows its message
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
    // What those fields take while the user types (Digitacao): at most 8 characters counted, the
    // beneficiaries digits (and thousands points), the figures also a comma and two decimals.
    static constexpr int TamanhoMaximoDosCampos = 8;
    static bool beneficiariosAceitavel(const QString& anterior, const QString& texto);
    static bool figuraAceitavel(const QString& anterior, const QString& texto);

    // An older quarter opens read-only until liberaEdicao(). The quarter list is restricted to the era of
    // the table.
    void liberaEdicao();

    // Saves the quarter shown, then shows the quarter at that position of the list.
    Selecao selecionaPeriodo(int indice);

    // Saves the table (GravaQuadro); nothing is written for a read-only quarter, an inactive plan or a
    // table whose values the user did not change. A field left as loaded keeps its stored value.
    Gravacao grava();
    // Whether the last save found the typed beneficiaries above the operator's total (it told so, and
    // saved): the screen puts the focus on them.
    bool beneficiariosAcimaDoTotal() const { return beneficiariosAcimaDoTotal_; }
    // Discards what was typed and loads the table again.
    void desfaz();
    // Whether anything was typed since the load or the last save.
    bool modificado() const;

    // CSV of the table shown (QuadroCsv).
    QString exportaCsv() const override;
    using ColetaDoTrimestre::exportaCsv;
    static inline const QString QuadroSomenteParaConsulta =
        QStringLiteral("Este quadro está somente para consulta; nada foi importado.");

protected:
    std::optional<QString> importacaoRecusada() const override;
    QStringList aplicaCsv(const QByteArray& conteudo) override;

private:
    ItemDespesaStore::Recuperacao recuperacao() const;
    // The stored values of the table's expense rows and of the group's portfolio row, by item (the
    // portfolio row under key 0), in the columns the save writes.
    AlteracoesDaGrade::Linhas colunasDosItens(const QList<ItemDespesaRow>& itens) const;
    AlteracoesDaGrade::Linhas colunasDaCarteira(const QList<CarteiraRow>& carteira) const;
    // The same columns as the grid and the fields hold them; nothing when a field does not hold a number.
    AlteracoesDaGrade::Linhas colunasDaGrade() const;
    std::optional<AlteracoesDaGrade::Linhas> colunasDosCampos() const;
    // What was loaded, for the next save to tell the changes and check them.
    void registraCarga(const QList<ItemDespesaRow>& itens, const QList<CarteiraRow>& carteira);
    // Reads the table again keeping the editability (a released quarter stays released).
    void recarrega();
    Gravacao trataConflito(const AlteracoesDaGrade::Linhas& itens, const AlteracoesDaGrade::Linhas& campos,
                           const QString& mensagem);
    // The open portfolio row of the table's condition and group.
    std::optional<CarteiraRow> linhaDaCarteira() const;

    QuadroDespesasModel modelo_;
    QString titulo_;
    QString rotuloBeneficiarios_;
    bool beneficiariosADireita_ = false;
    QString beneficiarios_;
    QString taxa_;
    QString coef_;
    // The portfolio row as loaded, and the texts its figures were shown with.
    std::optional<CarteiraRow> carteira_;
    QString beneficiariosCarregados_;
    QString taxaCarregada_;
    QString coefCarregado_;
    bool beneficiariosAcimaDoTotal_ = false;
    bool planoAtivo_ = false;
    int quadroBase_ = 0;
    bool camposModificados_ = false;
    AlteracoesDaGrade alteracoesDosItens_;
    AlteracoesDaGrade alteracoesDaCarteira_;
};

} // namespace zep

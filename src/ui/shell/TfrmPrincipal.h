#pragma once

#include "common/SlotGuard.h"
#include "relatorio/DocumentoDeRelatorio.h"
#include "relatorio/TipoDeRelatorio.h"
#include "shell/MainWindowRules.h"
#include "validation/Finding.h"

#include <QList>
#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;

namespace zep {

class ColetaAnexo;
class Messenger;
class Settings;
class TdmZEP;
struct Modulos;

// The main window: the menu bar from which every screen opens, the header strip with the current operator,
// the enabling of the menus by connection and operator, and the menu set of the current quarter's era.
class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // Every entry of the menu bar. A menu is its menu action (menu() gives its entries); the entries the
    // original named keep those names as object names.
    struct Acoes {
        QAction* arquivo = nullptr;
        QAction* acSelOperadora = nullptr;
        QAction* acSelDir = nullptr;
        QAction* sair = nullptr;

        QAction* assistencia = nullptr;
        QAction* acCadastro = nullptr;
        // Old set: the tables of each contract condition by beneficiary group.
        QAction* indFam = nullptr;
        QAction* acIndFam1 = nullptr;
        QAction* acIndFam2 = nullptr;
        QAction* acIndFam3 = nullptr;
        QAction* semPatrocinio = nullptr;
        QAction* acSemPatrocinio1 = nullptr;
        QAction* acSemPatrocinio2 = nullptr;
        QAction* acSemPatrocinio3 = nullptr;
        QAction* comPatrocinio = nullptr;
        QAction* acComPatrocinio1 = nullptr;
        QAction* acComPatrocinio2 = nullptr;
        QAction* acComPatrocinio3 = nullptr;
        // New set: the Anexos.
        QAction* anexoII = nullptr;
        QAction* anexoIIIndFam = nullptr;
        QAction* anexoIISemPatrocinio = nullptr;
        QAction* anexoIIComPatrocinio = nullptr;
        QAction* anexoIIA = nullptr;
        QAction* anexoIII = nullptr;
        QAction* anexoIV = nullptr;

        QAction* relatorioGerencial = nullptr;
        QAction* relTipoPlanoBeneficiario = nullptr;
        QAction* relTipoPlano = nullptr;
        QAction* relGrupoBeneficiario = nullptr;
        QAction* relOperadora = nullptr;
        QAction* relAnexoII = nullptr;
        QAction* relAnexoIITipoPlano = nullptr;
        QAction* relAnexoIIOperadora = nullptr;
        QAction* relAnexoIIA = nullptr;
        QAction* relAnexoIII = nullptr;
        QAction* relAnexoIV = nullptr;

        QAction* envio = nullptr;
        QAction* acValidaAssistencia = nullptr;
        QAction* enviar = nullptr;
        QAction* actEnvioInternet = nullptr;
        QAction* acGravaAcomp = nullptr;
        // Never shown: the transmission side screens.
        QAction* actBuscarProtocolo = nullptr;
        QAction* actTransmitirArquivo = nullptr;
        QAction* actTrocarSenha = nullptr;

        // Never shown: the information request menu.
        QAction* requerimento = nullptr;
        QAction* actColetarDados = nullptr;
        QAction* actEnviarRI = nullptr;
        QAction* actValidarRI = nullptr;

        QAction* utilitarios = nullptr;
        QAction* actBackup = nullptr;
        QAction* actRestore = nullptr;
        QAction* actRecebeArquivo = nullptr; // never shown

        QAction* ajuda = nullptr;
        QAction* aRDC = nullptr; // never shown
        QAction* glossario = nullptr;
        QAction* actGlossario2004 = nullptr;
        QAction* actGlossario2005 = nullptr;
        QAction* acSobre = nullptr;
    };

    TfrmPrincipal(Modulos& modulos, Settings& settings, Messenger& messenger, QWidget* parent = nullptr);

    const Acoes& acoes() const { return acoes_; }

    // How long a hint stays on screen.
    static constexpr int DuracaoDaDicaMs = 15000;

    void ConectaBanco();
    void HabilitaMenus();
    void AjustaMenusDoTrimestre(bool antigo);
    void FormActivate();
    void RecarregaContexto();
    // The plan entries: the expense table of a condition and group (group 0 for Anexo II), unless the plan
    // is not active in the quarter; afterwards, the same refusal when the screen left the plan disabled.
    void AbreTelaDeColeta(int condicao, int grupo);

    // Where the help file of that name is: the program's folder, then the installation's data folder; a
    // file of the same name ending in ".html" or ".pdf" stands in for a missing ".chm". Empty when none.
    static QString localizaAjuda(const QString& arquivo, const QStringList& pastas);
    static QStringList pastasDeAjuda(const QString& programFolder);

    // The window's client size on a screen: the designed size, kept small enough that the whole window,
    // its frame (title bar and borders) included, fits the screen's available area.
    static QSize tamanhoNaTela(QSize desenho, QMargins moldura, QSize disponivel);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void cabeNaTela();
    void criaCabecalho();
    void criaMenus();
    void aplica(const MenuEnabling& estado);
    void mostraOperadora();
    void selecionaOperadora();
    void selecionaDiretorio();
    void escolhePlano(int condicao, int grupo);
    void abreGlossario(const QString& arquivo);
    bool pedeDiretorio();
    bool cadastraOperadora();
    void abreTrimestreDaOperadora();
    void abrePeriodo();
    void abreAnexo(std::unique_ptr<ColetaAnexo> coleta);
    // Remembers the group and reloads the working context before a report dialog.
    void recarregaParaRelatorio();
    void AbreRelatorioGerencial(OpcaoDoRelatorio opcao);
    // The annex reports reload the context first, except Annex IV, which reads the quarter as the main
    // window left it.
    void AbreRelatorioAnexo(TipoDeRelatorio tipo);
    void AbreValidacao();
    // The validation screen (with the findings of a submission run, when given); a double-click on a finding
    // opens the table it is about.
    void mostraValidacao(const Findings* achadosDoEnvio);
    void AbreEnvio(int modo);

    Modulos& modulos_;
    TdmZEP& dm_;
    Settings& settings_;
    Messenger& messenger_;
    SlotGuard guard_;
    bool Encerrando = true;
    bool mostrado_ = false;
    bool ativando_ = false;
    // The user cancelled the folder dialog or the registration: activations offer nothing until the user
    // has left this window for another (saiuDesdeARecusa_) and comes back, which the closing dialog's own
    // activation never does, however late it comes.
    bool ofertaRecusada_ = false;
    bool saiuDesdeARecusa_ = false;
    // The designed size on this screen, and the frame it was last fitted with.
    QSize desenho_;
    QMargins molduraAjustada_;
    // Coalesces the activations of one moment into one FormActivate.
    QTimer* ativacao_ = nullptr;

    // The finding a screen is opened for: its window puts the cursor on the finding's cell.
    std::optional<FindingLocation> destino_;
    Acoes acoes_;
    QList<QAction*> conjuntoAntigo_;
    QList<QAction*> conjuntoNovo_;
    QLineEdit* edtRegistro_ = nullptr;
    QLineEdit* edtRazao_ = nullptr;
    QLineEdit* edtCnpj_ = nullptr;
    QLabel* lblSistemaVersao_ = nullptr;
};

} // namespace zep

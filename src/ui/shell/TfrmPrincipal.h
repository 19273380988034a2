#pragma once

#include "shell/MainWindowRules.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;

namespace zep {

class Messenger;
class Settings;
class TdmZEP;

// The main window: the menu bar from which every screen opens, the header strip with the current operator,
// the enabling of the menus by connection and operator, and the menu set of the current quarter's era.
class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    TfrmPrincipal(TdmZEP& dm, const Settings& settings, Messenger& messenger, QWidget* parent = nullptr);

    // The action or menu of a caption path such as "Assistência/Anexo II - A" (for tests and menus).
    QAction* acao(const QString& caminho) const;

    void ConectaBanco();
    void HabilitaMenus();
    void AjustaMenusDoTrimestre(bool antigo);
    void FormActivate();
    void RecarregaContexto();
    // The plan entries: the expense table of a condition and group (group 0 for Anexo II).
    void AbreTelaDeColeta(int condicao, int grupo);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void criaCabecalho();
    void criaMenus();
    QMenu* menu(QMenu* parent, const QString& caminho, const QString& caption);
    QAction* item(QMenu* parent, const QString& caminho, const QString& caption, const QString& nome = {});
    void aplica(const MenuEnabling& estado);
    void mostraOperadora();
    void selecionaOperadora();
    void selecionaDiretorio();
    void escolhePlano(int condicao, int grupo);
    void abreGlossario(const QString& arquivo);
    bool pedeDiretorio();
    // Runs a handler's work; a failure is shown as the user's database message and the window stays usable.
    void protegido(const std::function<void()>& trabalho);

    TdmZEP& dm_;
    const Settings& settings_;
    Messenger& messenger_;
    bool Encerrando = true;
    bool mostrado_ = false;
    bool ativando_ = false;
    bool ignoraProximaAtivacao_ = false;
    // Coalesces the activations of one moment into one FormActivate.
    QTimer* ativacao_ = nullptr;

    QHash<QString, QAction*> acoes_;
    QList<QAction*> conjuntoAntigo_;
    QList<QAction*> conjuntoNovo_;
    QLineEdit* edtRegistro_ = nullptr;
    QLineEdit* edtRazao_ = nullptr;
    QLineEdit* edtCnpj_ = nullptr;
    QLabel* lblSistemaVersao_ = nullptr;
};

} // namespace zep

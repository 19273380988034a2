/*
 * Holds the program's main window: a header strip with the current operator, a background picture
 * with the version, and the menus that open every screen. The constructor builds the header and
 * menus and hooks the data module's signals. The first show connects to the database, and each
 * activation, through a zero-delay timer, runs FormActivate. FormActivate asks for a database
 * folder and then for an operator registration while either is missing, unless the user refused
 * and has not left the window since. Afterwards it recomputes the menus and opens the operator's
 * latest quarter. Most entries reload dm_'s context before opening a modal screen, and guard_
 * catches failures from slots. The quarter's era decides whether conjuntoAntigo_ or conjuntoNovo_
 * is visible.
 */
#include "shell/TfrmPrincipal.h"

#include "backup/TfrmBackup.h"
#include "backup/TfrmRestaura.h"
#include "coleta/ColetaAnexoIIA.h"
#include "coleta/ColetaAnexoIII.h"
#include "coleta/ColetaAnexoIV.h"
#include "coleta/TfraColetaDados.h"
#include "coleta/TfrmAnexo.h"
#include "coleta/TfrmCadPeriodo.h"
#include "coleta/TfrmColetaDados.h"
#include "common/Appearance.h"
#include "common/BusyScope.h"
#include "common/DuracaoDasDicas.h"
#include "common/Funcoes.h"
#include "common/Messenger.h"
#include "data/Modulos.h"
#include "data/Settings.h"
#include "data/TdmZEP.h"
#include "envio/TfrmGravarAcompanhamento.h"
#include "envio/TfrmTutorialTransmissao.h"
#include "envio/lateral/TFrmRecebeArquivo.h"
#include "envio/lateral/TfrmBuscarProtocolo.h"
#include "envio/lateral/TfrmIncluirEstabSaude.h"
#include "envio/lateral/TfrmTrocaSenha.h"
#include "operadora/TfrmNovaOperadora.h"
#include "operadora/TfrmSelOperadora.h"
#include "relatorio/TfrmRelatorioAnexo.h"
#include "relatorio/TfrmRelatorioGerencial.h"
#include "shell/TfrmSelDiretorio.h"
#include "shell/TfrmSobre.h"
#include "validacao/TfrmValidarAssistenciaPeriodo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <array>

namespace zep {

namespace {

// Tooltip of the three header fields, since a click on any of them opens the operator selection.
const QString DicaCabecalho = QStringLiteral("Clique aqui para selecionar/cadastrar uma operadora");

// Captions of the three group entries under each plan submenu, indexed by group number minus one.
const QStringList Grupos{QStringLiteral("Beneficiários Expostos"),
                         QStringLiteral("Expostos Não Beneficiários"),
                         QStringLiteral("Beneficiários Não Expostos")};

// The hints of the three beneficiary groups on the plan entries.
const QStringList DicasDosGrupos{
    QStringLiteral("Beneficiário exposto - B.E."), QStringLiteral("Expostos não beneficiários - E.N.B."),
    QStringLiteral("Beneficiários não expostos - B.N.E.\n"
                   "As operadoras médico-hospitalares com até 100.000 beneficiários e as exclusivamente\n"
                   "odontológicas com até 20.000 beneficiários informam os dados de B.N.E. pelo total,\n"
                   "e não por item de despesa.")};

// The picture below the header strip.
class BackgroundPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Everything is painted from the current size, so the picture scales with the window. For
    // example, a height of 640 gives a title of max(24, 80) = 80 pixels and a subtitle of max(12,
    // 20) = 20 pixels.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, Qt::white);
        sky.setColorAt(1, Appearance::paleGreen());
        p.fillRect(rect(), sky);
        p.setPen(Qt::NoPen);
        p.setBrush(translucent(Appearance::green(), 28));
        // r is half the smaller side. The two circles are centred near or at the bottom-right
        // corner, so only part of each shows.
        const int r = qMin(width(), height()) / 2;
        p.drawEllipse(QPoint(width() - r / 2, height() - r / 3), r, r);
        p.setBrush(translucent(Appearance::menuBlue(), 22));
        p.drawEllipse(QPoint(width() - r, height()), r, r);
        const QFont title = Appearance::programFont(qMax(24, height() / 8), true);
        p.setFont(title);
        p.setPen(translucent(Appearance::menuBlue(), 180));
        p.drawText(rect().adjusted(40, 0, 0, -height() / 5), Qt::AlignLeft | Qt::AlignBottom,
                   QStringLiteral("Zeporama"));
        const QFont subtitle = Appearance::programFont(qMax(12, height() / 32));
        p.setFont(subtitle);
        p.setPen(translucent(Appearance::darkGreen(), 200));
        // The subtitle's box ends two subtitle heights below the title's, so with bottom alignment
        // it prints just under the title.
        p.drawText(rect().adjusted(44, 0, 0, -height() / 5 + subtitle.pixelSize() * 2),
                   Qt::AlignLeft | Qt::AlignBottom,
                   QStringLiteral("Acompanhamento da prestação dos serviços aos beneficiários"));
    }

private:
    // Returns a copy of the colour with the given alpha (0 to 255); the caller's colour is
    // untouched.
    static QColor translucent(QColor colour, int alpha) {
        colour.setAlpha(alpha);
        return colour;
    }
};

} // namespace

// Order matters: the header and menus must exist before FormCreate and before the dm_ signals can
// reach mostraOperadora and AjustaMenusDoTrimestre. The window then starts with the old-era
// entries visible and the menus set as if not connected.
TfrmPrincipal::TfrmPrincipal(Modulos& modulos, Settings& settings, Messenger& messenger, QWidget* parent)
    : QMainWindow(parent), modulos_(modulos), dm_(modulos.dm), settings_(settings), messenger_(messenger),
      guard_(messenger), ativacao_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmPrincipal"));
    // A single-shot timer with no delay: FormActivate runs from the event loop after the
    // activation event has been handled. Starting it again while it is pending only restarts it,
    // so several activations in a row give one call.
    ativacao_->setSingleShot(true);
    ativacao_->setInterval(0);
    guard_.connect(ativacao_, &QTimer::timeout, this, &TfrmPrincipal::FormActivate);
    // Another window taking the activation after a cancelled offer is the user leaving this one, even when
    // the closing dialog left no window active.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* janela) {
        // Only counts after a refusal, and only for a window other than this one; a null window
        // (no window active) does not count.
        if (ofertaRecusada_ && janela && janela != windowHandle())
            saiuDesdeARecusa_ = true;
    });
    criaCabecalho();
    criaMenus();
    FormCreate();
    connect(&dm_, &TdmZEP::operadoraMudou, this, &TfrmPrincipal::mostraOperadora);
    connect(&dm_, &TdmZEP::menusDoTrimestre, this, &TfrmPrincipal::AjustaMenusDoTrimestre);
    AjustaMenusDoTrimestre(true);
    aplica(MainWindowRules::aposConexao(false, false));
}

void TfrmPrincipal::FormCreate() {
    setWindowTitle(QStringLiteral("ZEP - Zeporama"));
    // A single border (the size is the program's, not the user's) with the system menu and the minimise
    // button; no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    new DuracaoDasDicas(DuracaoDaDicaMs, this);
    Encerrando = false;
    // Design size 1016x722, scaled to the primary screen by MainWindowRules::escala before being
    // fitted to the free area.
    desenho_ = QSize(1016, 722);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        desenho_ = MainWindowRules::escala(screen->size(), desenho_);
    cabeNaTela();
}

// Subtracts the frame from the free area and clips the design to it. For example, 1016x722 with a
// frame of 8, 31, 8, 8 on a 1280x680 area gives 1264x641 of space, so the size is 1016x641.
QSize TfrmPrincipal::tamanhoNaTela(QSize desenho, QMargins moldura, QSize disponivel) {
    const QSize espaco =
        disponivel - QSize(moldura.left() + moldura.right(), moldura.top() + moldura.bottom());
    return desenho.boundedTo(espaco);
}

void TfrmPrincipal::cabeNaTela() {
    // Falls back to the primary screen; with no screen at all, the design size is used unchecked.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        setFixedSize(desenho_);
        return;
    }
    // The rule of the original may give a window larger than today's screens; the window, frame included,
    // is kept within the screen's free area. The frame is known only once the window manager framed the
    // window, so this runs again then.
    const QRect moldura = frameGeometry();
    const QRect cliente = geometry();
    // Each margin is the frame's extent beyond the client area on that side. They are zero before
    // the window manager has framed the window, which is why event() compares against them.
    molduraAjustada_ = QMargins(cliente.left() - moldura.left(), cliente.top() - moldura.top(),
                                moldura.right() - cliente.right(), moldura.bottom() - cliente.bottom());
    const QRect disponivel = screen->availableGeometry();
    setFixedSize(tamanhoNaTela(desenho_, molduraAjustada_, disponivel.size()));
    // The original sits at (-2, -2): its border just off the corner of the screen's free area.
    move(disponivel.topLeft() - QPoint(2, 2));
}

void TfrmPrincipal::criaCabecalho() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* strip = new QFrame(central);
    strip->setObjectName(QStringLiteral("pnlCabecalho"));
    strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    strip->setLineWidth(2);
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(10, 6, 10, 6);
    // Builds one caption and read-only field pair. The field never takes focus and watches itself
    // through eventFilter, so a press opens the operator selection. A width of 0 leaves the field
    // free to stretch.
    const auto field = [&](const QString& caption, const QString& name, int column, int width) {
        auto* label = new QLabel(caption, strip);
        auto* edit = new QLineEdit(strip);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setCursor(Qt::PointingHandCursor);
        edit->setToolTip(DicaCabecalho);
        edit->installEventFilter(this);
        if (width > 0)
            edit->setFixedWidth(width);
        grid->addWidget(label, 0, column);
        grid->addWidget(edit, 0, column + 1);
        return edit;
    };
    edtRegistro_ = field(QStringLiteral("Registro ORV:"), QStringLiteral("edtRegistro"), 0, 80);
    // The input masks only format the displayed registration and CNPJ; the fields are read-only.
    edtRegistro_->setInputMask(QStringLiteral("00000-0;_"));
    edtRazao_ = field(QStringLiteral("Razão/Denominação Social:"), QStringLiteral("edtRazaoSocial"), 2, 0);
    edtCnpj_ = field(QStringLiteral("CNPJ:"), QStringLiteral("edtCNPJ"), 4, 150);
    edtCnpj_->setInputMask(QStringLiteral("00.000.000/0000-00;_"));
    // Column 3 holds the company name field, the only one without a fixed width, so it takes the
    // spare width.
    grid->setColumnStretch(3, 1);
    layout->addWidget(strip);

    auto* picture = new BackgroundPicture(central);
    auto* pictureLayout = new QVBoxLayout(picture);
    pictureLayout->addStretch();
    lblSistemaVersao_ = new QLabel(picture);
    lblSistemaVersao_->setObjectName(QStringLiteral("lblSistemaVersao"));
    pictureLayout->addWidget(lblSistemaVersao_, 0, Qt::AlignRight | Qt::AlignBottom);
    layout->addWidget(picture, 1);
    setCentralWidget(central);
}

void TfrmPrincipal::criaMenus() {
    // Stores the menu's own action in the given member, so that enabling or hiding a whole menu
    // later goes through that action.
    const auto menu = [this](QMenu* parent, const QString& caption, QAction*& membro) {
        QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
        m->setToolTipsVisible(true);
        membro = m->menuAction();
        return m;
    };
    // The object name is set only when one is given; unnamed entries keep Qt's empty name.
    const auto item = [](QMenu* parent, const QString& caption, const QString& nome = {}) {
        QAction* a = parent->addAction(caption);
        if (!nome.isEmpty())
            a->setObjectName(nome);
        return a;
    };

    QMenu* arquivo = menu(nullptr, QStringLiteral("&Arquivo"), acoes_.arquivo);
    acoes_.acSelOperadora =
        item(arquivo, QStringLiteral("Selecionar &Operadora"), QStringLiteral("acSelOperadora"));
    guard_.connect(acoes_.acSelOperadora, &QAction::triggered, this, &TfrmPrincipal::selecionaOperadora);
    acoes_.acSelDir =
        item(arquivo, QStringLiteral("Selecionar &Diretório de Rede"), QStringLiteral("acSelDir"));
    guard_.connect(acoes_.acSelDir, &QAction::triggered, this, &TfrmPrincipal::selecionaDiretorio);
    // A server database named in ZEP.INI has no folder to choose.
    acoes_.acSelDir->setVisible(!settings_.bancoNoServidor());
    acoes_.sair = item(arquivo, QStringLiteral("&Sair"));
    connect(acoes_.sair, &QAction::triggered, this, &QWidget::close);

    // Assistência: the per-condition and per-group tables of the old era, the Anexos of the annex era.
    QMenu* assistencia = menu(nullptr, QStringLiteral("Assistência"), acoes_.assistencia);
    acoes_.acCadastro = item(assistencia, QStringLiteral("Período"), QStringLiteral("acCadastro"));
    acoes_.acCadastro->setToolTip(QStringLiteral("Dados Cadastrais"));
    guard_.connect(acoes_.acCadastro, &QAction::triggered, this, &TfrmPrincipal::abrePeriodo);
    using Membro = QAction* Acoes::*;
    const struct {
        QString caption;
        int condicao;
        QString acao;
        Membro menu;
        std::array<Membro, 3> grupos;
        Membro anexoII;
    } planos[] = {{QStringLiteral("Individual e Familiar"),
                   1,
                   QStringLiteral("acIndFam"),
                   &Acoes::indFam,
                   {&Acoes::acIndFam1, &Acoes::acIndFam2, &Acoes::acIndFam3},
                   &Acoes::anexoIIIndFam},
                  {QStringLiteral("Coletivo sem Patrocinador"),
                   3,
                   QStringLiteral("acSemPatrocinio"),
                   &Acoes::semPatrocinio,
                   {&Acoes::acSemPatrocinio1, &Acoes::acSemPatrocinio2, &Acoes::acSemPatrocinio3},
                   &Acoes::anexoIISemPatrocinio},
                  {QStringLiteral("Coletivo com Patrocinador"),
                   2,
                   QStringLiteral("acComPatrocinio"),
                   &Acoes::comPatrocinio,
                   {&Acoes::acComPatrocinio1, &Acoes::acComPatrocinio2, &Acoes::acComPatrocinio3},
                   &Acoes::anexoIIComPatrocinio}};
    for (const auto& plano : planos) {
        QMenu* sub = menu(assistencia, plano.caption, acoes_.*plano.menu);
        // The plan submenus belong to the old-era set, which AjustaMenusDoTrimestre shows or hides
        // as a whole.
        conjuntoAntigo_ << sub->menuAction();
        for (int grupo = 1; grupo <= 3; ++grupo) {
            // The object name is the plan's prefix plus the group number, for example "acIndFam"
            // and 2 give "acIndFam2"; the caption and hint use index grupo - 1.
            QAction* a = item(sub, Grupos.at(grupo - 1), plano.acao + QString::number(grupo));
            a->setToolTip(DicasDosGrupos.at(grupo - 1));
            acoes_.*plano.grupos.at(grupo - 1) = a;
            // Copied into a local so the connection captures the number by value; the table lives
            // only while criaMenus runs.
            const int condicao = plano.condicao;
            guard_.connect(a, &QAction::triggered, this,
                           [this, condicao, grupo] { escolhePlano(condicao, grupo); });
        }
    }
    QMenu* anexoII = menu(assistencia, QStringLiteral("Anexo II"), acoes_.anexoII);
    conjuntoNovo_ << acoes_.anexoII;
    for (const auto& plano : planos) {
        QAction* a = item(anexoII, plano.caption);
        acoes_.*plano.anexoII = a;
        const int condicao = plano.condicao;
        // The Anexo II entries open the plan with group 0, not one of the three groups.
        guard_.connect(a, &QAction::triggered, this, [this, condicao] { escolhePlano(condicao, 0); });
    }
    acoes_.anexoIIA = item(assistencia, QStringLiteral("Anexo II - A"));
    acoes_.anexoIII = item(assistencia, QStringLiteral("Anexo III"));
    acoes_.anexoIV = item(assistencia, QStringLiteral("Anexo IV"));
    guard_.connect(acoes_.anexoIIA, &QAction::triggered, this,
                   [this] { abreAnexo(std::make_unique<ColetaAnexoIIA>(modulos_, messenger_)); });
    guard_.connect(acoes_.anexoIII, &QAction::triggered, this,
                   [this] { abreAnexo(std::make_unique<ColetaAnexoIII>(modulos_, messenger_)); });
    guard_.connect(acoes_.anexoIV, &QAction::triggered, this,
                   [this] { abreAnexo(std::make_unique<ColetaAnexoIV>(modulos_, messenger_)); });
    conjuntoNovo_ << acoes_.anexoIIA << acoes_.anexoIII << acoes_.anexoIV;
    // Copies of the Anexo II entries kept in the menu but never shown.
    for (int copia = 1; copia <= 3; ++copia) {
        for (const auto& plano : planos) {
            QMenu* sub = assistencia->addMenu(plano.caption);
            item(sub, QStringLiteral("Anexo II"));
            sub->menuAction()->setVisible(false);
        }
    }

    QMenu* relatorio = menu(nullptr, QStringLiteral("Relatório Gerencial"), acoes_.relatorioGerencial);
    acoes_.relTipoPlanoBeneficiario = item(relatorio, QStringLiteral("Tipo de Plano / Beneficiário"));
    acoes_.relTipoPlano = item(relatorio, QStringLiteral("Tipo de Plano"));
    acoes_.relGrupoBeneficiario = item(relatorio, QStringLiteral("Grupo de Beneficiário"));
    acoes_.relOperadora = item(relatorio, QStringLiteral("Operadora"));
    conjuntoAntigo_ << acoes_.relTipoPlanoBeneficiario << acoes_.relTipoPlano << acoes_.relGrupoBeneficiario
                    << acoes_.relOperadora;
    QMenu* relAnexoII = menu(relatorio, QStringLiteral("Anexo II"), acoes_.relAnexoII);
    acoes_.relAnexoIITipoPlano = item(relAnexoII, QStringLiteral("Tipo de Plano"));
    acoes_.relAnexoIIOperadora = item(relAnexoII, QStringLiteral("Operadora"));
    acoes_.relAnexoIIA = item(relatorio, QStringLiteral("Anexo II- A"));
    acoes_.relAnexoIII = item(relatorio, QStringLiteral("Anexo III"));
    acoes_.relAnexoIV = item(relatorio, QStringLiteral("Anexo IV"));
    conjuntoNovo_ << acoes_.relAnexoII << acoes_.relAnexoIIA << acoes_.relAnexoIII << acoes_.relAnexoIV;
    // The management report opens with the option of its entry; only the Anexo IV report reads the quarter
    // as the main window left it, without reloading the context.
    const std::array<std::pair<QAction*, OpcaoDoRelatorio>, 6> gerenciais{{
        {acoes_.relTipoPlanoBeneficiario, OpcaoDoRelatorio::PlanoEBeneficiario},
        {acoes_.relTipoPlano, OpcaoDoRelatorio::Plano},
        {acoes_.relGrupoBeneficiario, OpcaoDoRelatorio::Beneficiario},
        {acoes_.relOperadora, OpcaoDoRelatorio::Operadora},
        {acoes_.relAnexoIITipoPlano, OpcaoDoRelatorio::Plano},
        {acoes_.relAnexoIIOperadora, OpcaoDoRelatorio::Operadora},
    }};
    for (const auto& [acao, opcao] : gerenciais) {
        guard_.connect(acao, &QAction::triggered, this, [this, opcao] { AbreRelatorioGerencial(opcao); });
    }
    const std::array<std::pair<QAction*, TipoDeRelatorio>, 3> anexos{{
        {acoes_.relAnexoIIA, TipoDeRelatorio::AnexoIIA},
        {acoes_.relAnexoIII, TipoDeRelatorio::AnexoIII},
        {acoes_.relAnexoIV, TipoDeRelatorio::AnexoIV},
    }};
    for (const auto& [acao, tipo] : anexos)
        guard_.connect(acao, &QAction::triggered, this, [this, tipo] { AbreRelatorioAnexo(tipo); });

    QMenu* envio = menu(nullptr, QStringLiteral("Envio à ORV"), acoes_.envio);
    acoes_.acValidaAssistencia =
        item(envio, QStringLiteral("Validar Dados"), QStringLiteral("acValidaAssistencia"));
    acoes_.acValidaAssistencia->setToolTip(QStringLiteral("Valida dados assistenciais"));
    QMenu* enviar = menu(envio, QStringLiteral("Enviar"), acoes_.enviar);
    acoes_.actEnvioInternet = item(enviar, QStringLiteral("Internet"), QStringLiteral("actEnvioInternet"));
    acoes_.acGravaAcomp = item(enviar, QStringLiteral("Disquete"), QStringLiteral("acGravaAcomp"));
    acoes_.acGravaAcomp->setToolTip(QStringLiteral("Grava dados assisitenciais"));
    guard_.connect(acoes_.acValidaAssistencia, &QAction::triggered, this, &TfrmPrincipal::AbreValidacao);
    // Mode 1 is the internet entry, which first shows the transmission notice in AbreEnvio; mode 0
    // is the disk entry.
    guard_.connect(acoes_.actEnvioInternet, &QAction::triggered, this, [this] { AbreEnvio(1); });
    guard_.connect(acoes_.acGravaAcomp, &QAction::triggered, this, [this] { AbreEnvio(0); });
    // Entries of the transmission side screens and of the information request, never shown.
    envio->addSeparator()->setVisible(false);
    acoes_.actBuscarProtocolo =
        item(envio, QStringLiteral("Buscar Protocolo"), QStringLiteral("actBuscarProtocolo"));
    acoes_.actTransmitirArquivo =
        item(envio, QStringLiteral("Transmitir Arquivo"), QStringLiteral("actTransmitirArquivo"));
    acoes_.actTrocarSenha = item(envio, QStringLiteral("Trocar Senha"), QStringLiteral("actTrocarSenha"));
    // These three stay hidden, but the lateral connections below still make them work when
    // triggered.
    for (QAction* oculta : {acoes_.actBuscarProtocolo, acoes_.actTransmitirArquivo, acoes_.actTrocarSenha})
        oculta->setVisible(false);
    QMenu* requerimento = menu(nullptr, QStringLiteral("Requerimento de Informações"), acoes_.requerimento);
    acoes_.actColetarDados =
        item(requerimento, QStringLiteral("Coletar Dados"), QStringLiteral("actColetarDados"));
    acoes_.actEnviarRI = item(requerimento, QStringLiteral("Enviar à ORV"), QStringLiteral("actEnviarRI"));
    acoes_.actValidarRI = item(requerimento, QStringLiteral("Validar Dados"), QStringLiteral("actValidarRI"));
    // The whole request menu is hidden through its menu action; its entries are still connected
    // below.
    acoes_.requerimento->setVisible(false);

    QMenu* utilitarios = menu(nullptr, QStringLiteral("Utilitários"), acoes_.utilitarios);
    acoes_.utilitarios->setToolTip(QStringLiteral("Dados Cadastrais"));
    // Opening the menu itself reloads the context its screens read.
    connect(utilitarios, &QMenu::aboutToShow, this, &TfrmPrincipal::RecarregaContexto);
    acoes_.actBackup = item(utilitarios, QStringLiteral("Cópia de Segurança"), QStringLiteral("actBackup"));
    acoes_.actRestore =
        item(utilitarios, QStringLiteral("Recuperação da Base de Dados"), QStringLiteral("actRestore"));
    acoes_.actRecebeArquivo =
        item(utilitarios, QStringLiteral("Recepção de Arquivos"), QStringLiteral("actRecebeArquivo"));
    acoes_.actRecebeArquivo->setVisible(false);
    guard_.connect(acoes_.actBackup, &QAction::triggered, this, [this] {
        TfrmBackup backup(dm_, messenger_, QString(), this);
        backup.exec();
    });
    // The inner block destroys the restore dialog before the operator list is read again and the
    // menus are recomputed.
    guard_.connect(acoes_.actRestore, &QAction::triggered, this, [this] {
        {
            TfrmRestaura restaura(dm_, messenger_, this);
            restaura.exec();
        }
        // A restore reads the operator list again itself; an empty list is read again in any case, so that
        // operators a restore registered reach the header and the menus.
        if (!dm_.temOperadoraAtual())
            dm_.RelocalizaOperadora();
        HabilitaMenus();
        if (!dm_.temOperadoraAtual())
            acoes_.assistencia->setEnabled(false);
    });

    // The hidden entries of the regulator's services open their side screens; the transmission entries
    // reload the context first and give the screens the operator's CNPJ root and registration.
    const auto lateral = [this](QAction* entrada, bool recarrega, auto cria) {
        guard_.connect(entrada, &QAction::triggered, this, [this, recarrega, cria] {
            if (recarrega)
                RecarregaContexto();
            const OperatorRow& operadora = dm_.operadoraAtual();
            // A screen that releases itself as it closes leaves nothing to delete.
            const QPointer<QDialog> tela =
                cria(operadora.CD_CNPJ_OPER.left(8), operadora.NR_REGS_OPER).release();
            tela->exec();
            delete tela.data();
        });
    };
    lateral(acoes_.actBuscarProtocolo, true, [this](const QString& cnpj, const QString& registro) {
        return std::make_unique<TfrmBuscarProtocolo>(dm_, messenger_, cnpj, registro, this);
    });
    lateral(acoes_.actTransmitirArquivo, true, [this](const QString&, const QString&) {
        return std::make_unique<TfrmTutorialTransmissao>(dm_, messenger_, this);
    });
    lateral(acoes_.actTrocarSenha, true, [this](const QString& cnpj, const QString& registro) {
        return std::make_unique<TfrmTrocaSenha>(dm_, messenger_, cnpj, registro, this);
    });
    lateral(acoes_.actColetarDados, false, [this](const QString&, const QString&) {
        return std::make_unique<TfrmIncluirEstabSaude>(dm_, messenger_, this);
    });
    lateral(acoes_.actRecebeArquivo, false, [this](const QString&, const QString&) {
        return std::make_unique<TFrmRecebeArquivo>(dm_, messenger_, this);
    });

    QMenu* ajuda = menu(nullptr, QStringLiteral("A&juda"), acoes_.ajuda);
    acoes_.aRDC = item(ajuda, QStringLiteral("RDC"), QStringLiteral("aRDC"));
    acoes_.aRDC->setVisible(false);
    QMenu* glossario = menu(ajuda, QStringLiteral("Glossário"), acoes_.glossario);
    acoes_.actGlossario2004 = item(glossario, QStringLiteral("Até 2004"), QStringLiteral("actGlossario2004"));
    guard_.connect(acoes_.actGlossario2004, &QAction::triggered, this,
                   [this] { abreGlossario(QStringLiteral("orv2003.chm")); });
    acoes_.actGlossario2005 =
        item(glossario, QStringLiteral("A partir de 2005"), QStringLiteral("actGlossario2005"));
    guard_.connect(acoes_.actGlossario2005, &QAction::triggered, this,
                   [this] { abreGlossario(QStringLiteral("orv2005.chm")); });
    acoes_.acSobre = item(ajuda, QStringLiteral("Sobre"), QStringLiteral("acSobre"));
    connect(acoes_.acSobre, &QAction::triggered, this, [this] {
        TfrmSobre sobre(this);
        sobre.exec();
    });
}

// Only these six actions follow the computed state; every other entry keeps its own enabled state.
void TfrmPrincipal::aplica(const MenuEnabling& estado) {
    acoes_.assistencia->setEnabled(estado.assistencia);
    acoes_.relatorioGerencial->setEnabled(estado.relatorioGerencial);
    acoes_.envio->setEnabled(estado.envio);
    acoes_.acSelOperadora->setEnabled(estado.selecionarOperadora);
    acoes_.utilitarios->setEnabled(estado.utilitarios);
    acoes_.actBackup->setEnabled(estado.copiaDeSeguranca);
}

// Exactly one of the two sets is visible at a time: true shows the old-era entries and hides the
// annex-era ones, and false does the reverse.
void TfrmPrincipal::AjustaMenusDoTrimestre(bool antigo) {
    for (QAction* a : std::as_const(conjuntoAntigo_))
        a->setVisible(antigo);
    for (QAction* a : std::as_const(conjuntoNovo_))
        a->setVisible(!antigo);
}

// The menus are recomputed from the connection's outcome even when the connection failed inside
// guard_.
void TfrmPrincipal::ConectaBanco() {
    BusyScope busy(*this);
    guard_([this] { dm_.ConectaBanco(settings_, messenger_); });
    aplica(MainWindowRules::aposConexao(dm_.conectado(), dm_.temOperadoraAtual()));
}

// The rules get the current enabled state of Utilitários as an input, so their result can depend
// on it.
void TfrmPrincipal::HabilitaMenus() {
    aplica(MainWindowRules::HabilitaMenus(dm_.conectado(), dm_.temOperadoraAtual(),
                                          acoes_.utilitarios->isEnabled()));
}

void TfrmPrincipal::mostraOperadora() {
    // A copy of the operator row; the three fields show its registration, company name and CNPJ as
    // stored.
    const OperatorRow atual = dm_.operadoraAtual();
    edtRegistro_->setText(atual.NR_REGS_OPER);
    edtRazao_->setText(atual.NM_RAZAO_SOCIAL);
    edtCnpj_->setText(atual.CD_CNPJ_OPER);
}

void TfrmPrincipal::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Runs only on the first show, so minimising and restoring never reconnects.
    if (mostrado_)
        return;
    mostrado_ = true;
    ConectaBanco();
    lblSistemaVersao_->setText(QStringLiteral("Versão ") + VersaoDoPrograma());
    // The first activation follows the first show, whether or not the window manager activates the window.
    ativacao_->start();
}

bool TfrmPrincipal::event(QEvent* event) {
    // Activations caused by FormActivate's own dialogs closing do not queue another run while it
    // is still running.
    if (event->type() == QEvent::WindowActivate && !ativando_)
        ativacao_->start();
    if (event->type() == QEvent::WindowDeactivate && ofertaRecusada_)
        saiuDesdeARecusa_ = true;
    const bool handled = QMainWindow::event(event);
    // The window manager frames the window after it is shown: the first move or activation that shows a
    // frame other than the one the window was fitted with fits it again, unless the user maximised it.
    if ((event->type() == QEvent::Move || event->type() == QEvent::WindowActivate) && mostrado_ &&
        !isMaximized() && !isFullScreen()) {
        const QRect moldura = frameGeometry();
        const QRect cliente = geometry();
        const QMargins agora(cliente.left() - moldura.left(), cliente.top() - moldura.top(),
                             moldura.right() - cliente.right(), moldura.bottom() - cliente.bottom());
        // Refits only when the frame differs from the one last fitted. After cabeNaTela the two
        // are equal, so the Move that its own move() causes does not refit again.
        if (agora != molduraAjustada_)
            cabeNaTela();
    }
    return handled;
}

bool TfrmPrincipal::pedeDiretorio() {
    TfrmSelDiretorio dialog(settings_, messenger_, this);
    return dialog.exec() == QDialog::Accepted;
}

void TfrmPrincipal::FormActivate() {
    // Guards against re-entry from dialogs opened below; the scope guard clears the flag on every
    // exit, including a thrown failure.
    if (ativando_)
        return;
    ativando_ = true;
    const auto fim = qScopeGuard([this] { ativando_ = false; });
    // A dialog closing re-activates this window: after the user cancelled the folder dialog or the
    // registration, that activation offers nothing (the user could never reach "Sair" otherwise); the first
    // activation after the user left the window offers it again.
    if (ofertaRecusada_ && saiuDesdeARecusa_)
        ofertaRecusada_ = false;
    if (!ofertaRecusada_) {
        const auto recusada = [this] {
            ofertaRecusada_ = true;
            saiuDesdeARecusa_ = false;
        };
        // A server database named in ZEP.INI is not looked for in a folder: its failure was told.
        if (!dm_.conectado() && !Encerrando) {
            // With a server database, no folder dialog is offered; not being connected counts as a
            // refusal straight away.
            if (!settings_.bancoNoServidor() && pedeDiretorio())
                ConectaBanco();
            else
                recusada();
        }
        if (dm_.conectado() && !dm_.temOperadoraAtual() && !Encerrando && !cadastraOperadora())
            recusada();
    }
    // Without an operator, Assistência is disabled whatever the rules say; with one, the
    // operator's latest quarter is opened on every activation.
    HabilitaMenus();
    if (!dm_.temOperadoraAtual())
        acoes_.assistencia->setEnabled(false);
    else
        guard_([this] { abreTrimestreDaOperadora(); });
}

void TfrmPrincipal::closeEvent(QCloseEvent* event) {
    // A close while a busy scope is active is ignored. The scope taken next also makes a second
    // close, during this one, ignored.
    if (BusyScope::isBusy(*this)) {
        event->ignore();
        return;
    }
    BusyScope busy(*this);
    // Set before saving, so any activation during the close offers no folder or registration
    // dialog.
    Encerrando = true;
    guard_([this] {
        // The program folder is saved as the database folder when none was set. The operator saved
        // is empty when there is no connection.
        if (!settings_.hasDiretorioBase())
            settings_.setDiretorioBase(settings_.programFolder());
        settings_.setOperadora(dm_.conectado() ? dm_.operadoraAtual().NR_REGS_OPER : QString());
    });
    guard_([this] { dm_.RecarregaContexto(); });
    event->accept();
}

bool TfrmPrincipal::eventFilter(QObject* watched, QEvent* event) {
    // A press on any of the three header fields opens the selection, and the press is consumed.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == edtRegistro_ || watched == edtRazao_ || watched == edtCnpj_)) {
        guard_([this] { selecionaOperadora(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TfrmPrincipal::cadastraOperadora() {
    TfrmNovaOperadora cadastro(dm_, messenger_, 0, this);
    return cadastro.exec() == QDialog::Accepted;
}

void TfrmPrincipal::abreTrimestreDaOperadora() {
    const QString operadora = dm_.operadoraAtual().NR_REGS_OPER;
    // Opens the quarter that UltimoTrimestre gives for the current operator.
    dm_.AbreTrimestre(operadora, dm_.UltimoTrimestre(operadora));
}

void TfrmPrincipal::selecionaOperadora() {
    // Without a database there is no operator to choose or register (the menu entry is disabled then; the
    // header strip stays clickable).
    if (!dm_.conectado())
        return;
    auto& contexto = dm_.contexto();
    contexto.GrupoAnterior = contexto.GrupoAtual;
    // With no operator, registration is offered directly, and the report and send menus follow the
    // connection state.
    if (!dm_.temOperadoraAtual()) {
        cadastraOperadora();
        acoes_.relatorioGerencial->setEnabled(dm_.conectado());
        acoes_.envio->setEnabled(dm_.conectado());
    } else {
        RecarregaContexto();
        TfrmSelOperadora selecao(dm_, messenger_, this);
        selecao.exec();
    }
    // Whatever either dialog did, Assistência and the open quarter follow whether an operator now
    // exists.
    if (!dm_.temOperadoraAtual()) {
        acoes_.assistencia->setEnabled(false);
    } else {
        guard_([this] { abreTrimestreDaOperadora(); });
        acoes_.assistencia->setEnabled(true);
    }
}

void TfrmPrincipal::RecarregaContexto() {
    BusyScope busy(*this);
    guard_([this] { dm_.RecarregaContexto(); });
}

void TfrmPrincipal::AbreTelaDeColeta(int condicao, int grupo) {
    RecarregaContexto();
    QString motivo;
    // guard_ returns false when the lookup failed; nothing opens then. A non-empty reason blocks
    // the screen and is shown instead.
    if (!guard_([&] { motivo = dm_.planoDesabilitado(condicao, grupo); }))
        return;
    if (!motivo.isEmpty()) {
        messenger_.message(motivo, MessageKind::Information);
        return;
    }
    bool planoInativo = false;
    {
        TfrmColetaDados coleta(modulos_, messenger_, this);
        // destino_ is set only while a validation finding is being opened; it preselects the
        // finding's item and column.
        if (destino_)
            coleta.selecionaAoMostrar(destino_->item, destino_->coluna);
        coleta.exec();
        planoInativo = coleta.fraColetaDados()->planoInativo();
    }
    // The collection screen closes by itself when the user moves it to a quarter where the plan is not
    // active; the reason is given here, counted for the quarter it was on.
    if (planoInativo) {
        // The reason is looked up for the group in the context after the screen closed, which the
        // screen may have changed.
        guard_([&] { motivo = dm_.motivoPlanoDesabilitado(dm_.contexto().GrupoAtual); });
        messenger_.message(motivo, MessageKind::Information);
    }
}

void TfrmPrincipal::abrePeriodo() {
    RecarregaContexto();
    TfrmCadPeriodo periodo(modulos_, messenger_, this);
    periodo.exec();
}

void TfrmPrincipal::abreAnexo(std::unique_ptr<ColetaAnexo> coleta) {
    RecarregaContexto();
    TfrmAnexo anexo(std::move(coleta), dm_, messenger_, this);
    if (destino_)
        anexo.selecionaAoMostrar(destino_->item, destino_->coluna);
    anexo.exec();
}

void TfrmPrincipal::recarregaParaRelatorio() {
    auto& contexto = dm_.contexto();
    contexto.GrupoAnterior = contexto.GrupoAtual;
    RecarregaContexto();
}

void TfrmPrincipal::AbreRelatorioGerencial(OpcaoDoRelatorio opcao) {
    recarregaParaRelatorio();
    TfrmRelatorioGerencial relatorio(dm_, messenger_, opcao, this);
    relatorio.exec();
}

void TfrmPrincipal::AbreRelatorioAnexo(TipoDeRelatorio tipo) {
    // Every report except Anexo IV saves the group and reloads the context first.
    if (tipo != TipoDeRelatorio::AnexoIV)
        recarregaParaRelatorio();
    TfrmRelatorioAnexo relatorio(dm_, messenger_, tipo, this);
    relatorio.exec();
}

void TfrmPrincipal::AbreValidacao() {
    RecarregaContexto();
    mostraValidacao(nullptr);
}

void TfrmPrincipal::mostraValidacao(const Findings* achadosDoEnvio) {
    TfrmValidarAssistenciaPeriodo validacao(modulos_, messenger_, this);
    if (achadosDoEnvio)
        validacao.setAchadosDoEnvio(*achadosDoEnvio);
    // A finding leads to the table it is about: the expense table of its plan and group, or its annex.
    guard_.connect(&validacao, &TfrmValidarAssistenciaPeriodo::abreLocal, this,
                   [this](const FindingLocation& onde) {
                       // destino_ holds the finding only while its screen is open; the scope guard
                       // clears it on every exit.
                       destino_ = onde;
                       const auto fim = qScopeGuard([this] { destino_.reset(); });
                       switch (onde.table) {
                       case FindingLocation::Table::ExpenseTable:
                           escolhePlano(onde.condicao, onde.grupo);
                           break;
                       case FindingLocation::Table::AnexoIIA:
                           abreAnexo(std::make_unique<ColetaAnexoIIA>(modulos_, messenger_));
                           break;
                       case FindingLocation::Table::AnexoIII:
                           abreAnexo(std::make_unique<ColetaAnexoIII>(modulos_, messenger_));
                           break;
                       case FindingLocation::Table::AnexoIV:
                           abreAnexo(std::make_unique<ColetaAnexoIV>(modulos_, messenger_));
                           break;
                       default:
                           break;
                       }
                   });
    validacao.exec();
}

void TfrmPrincipal::AbreEnvio(int modo) {
    auto& contexto = dm_.contexto();
    contexto.GrupoAnterior = contexto.GrupoAtual;
    RecarregaContexto();
    // A transmission goes on only when the user has read the notice and confirmed it.
    if (modo == 1) {
        TfrmTutorialTransmissao aviso(dm_, messenger_, this);
        if (aviso.exec() != QDialog::Accepted)
            return;
    }
    Findings achados;
    bool abreValidacao = false;
    {
        TfrmGravarAcompanhamento envio(modulos_, messenger_, modo, this);
        envio.exec();
        // The findings and the closing reason are copied out before the dialog is destroyed at the
        // end of the block.
        achados = envio.achados();
        abreValidacao = envio.fechadaPelaValidacao();
    }
    // A run the validation stopped: its findings, in the validation window's after-submission mode.
    if (abreValidacao)
        mostraValidacao(&achados);
}

void TfrmPrincipal::selecionaDiretorio() {
    auto& contexto = dm_.contexto();
    contexto.GrupoAnterior = contexto.GrupoAtual;
    RecarregaContexto();
    // Even when the folder dialog is cancelled, the operator is found again and its quarter
    // reopened on the current connection, and the menu era follows that quarter.
    if (pedeDiretorio())
        ConectaBanco();
    guard_([&] {
        dm_.RelocalizaOperadora();
        dm_.AbreTrimestre(dm_.operadoraAtual().NR_REGS_OPER, contexto.TrimestreAtual);
    });
    AjustaMenusDoTrimestre(MainWindowRules::menusAntigos(contexto.TrimestreAtual));
}

// The context is updated before the collection screen opens, since AbreTelaDeColeta and the screen
// read the current condition and group from it.
void TfrmPrincipal::escolhePlano(int condicao, int grupo) {
    auto& contexto = dm_.contexto();
    contexto.GrupoAnterior = contexto.GrupoAtual;
    contexto.GrupoAtual = grupo;
    contexto.CondicaoAtual = condicao;
    AbreTelaDeColeta(condicao, grupo);
}

// The program folder is searched first, then share/zeporama next to the executable's parent
// folder.
QStringList TfrmPrincipal::pastasDeAjuda(const QString& programFolder) {
    return {
        programFolder,
        QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zeporama")).absolutePath()};
}

// The candidate name is the outer loop, so the given file in any folder beats an .html file in the
// first folder. For example, "orv2005.chm" tries orv2005.chm in both folders, then orv2005.html,
// then orv2005.pdf; if none is found, the result is empty.
QString TfrmPrincipal::localizaAjuda(const QString& arquivo, const QStringList& pastas) {
    const QString nome = QFileInfo(arquivo).completeBaseName();
    const QStringList candidatos{arquivo, nome + QStringLiteral(".html"), nome + QStringLiteral(".pdf")};
    for (const QString& candidato : candidatos)
        for (const QString& pasta : pastas) {
            const QFileInfo info(QDir(pasta), candidato);
            if (info.isFile())
                return info.absoluteFilePath();
        }
    return {};
}

void TfrmPrincipal::abreGlossario(const QString& arquivo) {
    const QString caminho = localizaAjuda(arquivo, pastasDeAjuda(settings_.programFolder()));
    if (caminho.isEmpty()) {
        messenger_.message(QStringLiteral("Arquivo de glossário \"%1\" não localizado").arg(arquivo),
                           MessageKind::Error);
        return;
    }
    bool aberto = false;
    {
        BusyScope busy(*this);
        // openUrl returns false when nothing on this computer opens the file, which leads to the
        // second message.
        aberto = QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    }
    if (!aberto)
        messenger_.message(QStringLiteral("Não foi possível abrir o arquivo de glossário \"%1\": nenhum "
                                          "programa deste computador abre arquivos deste tipo.")
                               .arg(QFileInfo(caminho).fileName()),
                           MessageKind::Error);
}

} // namespace zep

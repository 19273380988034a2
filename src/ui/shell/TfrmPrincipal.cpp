#include "shell/TfrmPrincipal.h"

#include "common/CursorEspera.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Messenger.h"
#include "data/Settings.h"
#include "data/TdmZEP.h"
#include "shell/TfrmSelDiretorio.h"
#include "shell/TfrmSobre.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace zep {

namespace {

const QString DicaCabecalho = QStringLiteral("Clique aqui para selecionar/cadastrar uma operadora");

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
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor(255, 255, 255));
        sky.setColorAt(1, QColor(214, 232, 220));
        p.fillRect(rect(), sky);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 128, 0, 28));
        const int r = qMin(width(), height()) / 2;
        p.drawEllipse(QPoint(width() - r / 2, height() - r / 3), r, r);
        p.setBrush(QColor(59, 79, 137, 22));
        p.drawEllipse(QPoint(width() - r, height()), r, r);
        QFont title(QStringLiteral("Tahoma"));
        title.setBold(true);
        title.setPixelSize(qMax(24, height() / 8));
        p.setFont(title);
        p.setPen(QColor(59, 79, 137, 180));
        p.drawText(rect().adjusted(40, 0, 0, -height() / 5), Qt::AlignLeft | Qt::AlignBottom,
                   QStringLiteral("Zeporama"));
        QFont subtitle(QStringLiteral("Tahoma"));
        subtitle.setPixelSize(qMax(12, height() / 32));
        p.setFont(subtitle);
        p.setPen(QColor(0, 100, 0, 200));
        p.drawText(rect().adjusted(44, 0, 0, -height() / 5 + subtitle.pixelSize() * 2),
                   Qt::AlignLeft | Qt::AlignBottom,
                   QStringLiteral("Acompanhamento da prestação dos serviços aos beneficiários"));
    }
};

} // namespace

TfrmPrincipal::TfrmPrincipal(TdmZEP& dm, const Settings& settings, Messenger& messenger, QWidget* parent)
    : QMainWindow(parent), dm_(dm), settings_(settings), messenger_(messenger), ativacao_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmPrincipal"));
    ativacao_->setSingleShot(true);
    ativacao_->setInterval(0);
    connect(ativacao_, &QTimer::timeout, this, &TfrmPrincipal::FormActivate);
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
    Encerrando = false;
    QSize desenho(1016, 722);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The rule of the original may give a window larger than today's screens; it is kept within them.
        const QSize tela = screen->size();
        desenho = MainWindowRules::escala(tela, desenho).boundedTo(screen->availableGeometry().size());
    }
    resize(desenho);
    move(-2, -2);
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
    strip->setStyleSheet(QStringLiteral("#pnlCabecalho { background: #006400; }"
                                        "#pnlCabecalho QLabel { color: white; font-weight: bold; }"));
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(10, 6, 10, 6);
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
    edtRegistro_->setInputMask(QStringLiteral("00000-0;_"));
    edtRazao_ = field(QStringLiteral("Razão/Denominação Social:"), QStringLiteral("edtRazaoSocial"), 2, 0);
    edtCnpj_ = field(QStringLiteral("CNPJ:"), QStringLiteral("edtCNPJ"), 4, 150);
    edtCnpj_->setInputMask(QStringLiteral("00.000.000/0000-00;_"));
    grid->setColumnStretch(3, 1);
    layout->addWidget(strip);

    auto* picture = new BackgroundPicture(central);
    auto* pictureLayout = new QVBoxLayout(picture);
    pictureLayout->addStretch();
    lblSistemaVersao_ = new QLabel(picture);
    lblSistemaVersao_->setObjectName(QStringLiteral("lblSistemaVersao"));
    lblSistemaVersao_->setStyleSheet(QStringLiteral("color: #3b4f89; font-weight: bold;"));
    pictureLayout->addWidget(lblSistemaVersao_, 0, Qt::AlignRight | Qt::AlignBottom);
    layout->addWidget(picture, 1);
    setCentralWidget(central);
}

QMenu* TfrmPrincipal::menu(QMenu* parent, const QString& caminho, const QString& caption) {
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setToolTipsVisible(true);
    acoes_.insert(caminho, m->menuAction());
    return m;
}

QAction* TfrmPrincipal::item(QMenu* parent, const QString& caminho, const QString& caption,
                             const QString& nome) {
    QAction* a = parent->addAction(caption);
    if (!nome.isEmpty())
        a->setObjectName(nome);
    acoes_.insert(caminho, a);
    return a;
}

QAction* TfrmPrincipal::acao(const QString& caminho) const {
    return acoes_.value(caminho);
}

void TfrmPrincipal::criaMenus() {
    menuBar()->setStyleSheet(
        QStringLiteral("QMenuBar { font-family: Tahoma; font-weight: bold; color: #3b4f89; }"
                       "QMenuBar::item:disabled { color: grey; }"
                       "QMenu { font-family: Tahoma; font-weight: bold; color: #3b4f89; background: white; }"
                       "QMenu::item:selected { background: #3b4f89; color: white; }"
                       "QMenu::item:disabled { color: grey; }"));

    QMenu* arquivo = menu(nullptr, QStringLiteral("&Arquivo"), QStringLiteral("&Arquivo"));
    connect(item(arquivo, QStringLiteral("&Arquivo/Selecionar &Operadora"),
                 QStringLiteral("Selecionar &Operadora"), QStringLiteral("acSelOperadora")),
            &QAction::triggered, this, &TfrmPrincipal::selecionaOperadora);
    connect(item(arquivo, QStringLiteral("&Arquivo/Selecionar &Diretório de Rede"),
                 QStringLiteral("Selecionar &Diretório de Rede"), QStringLiteral("acSelDir")),
            &QAction::triggered, this, &TfrmPrincipal::selecionaDiretorio);
    connect(item(arquivo, QStringLiteral("&Arquivo/&Sair"), QStringLiteral("&Sair")), &QAction::triggered,
            this, &QWidget::close);

    // Assistência: the per-condition and per-group tables of the old era, the Anexos of the annex era.
    QMenu* assistencia = menu(nullptr, QStringLiteral("Assistência"), QStringLiteral("Assistência"));
    item(assistencia, QStringLiteral("Assistência/Período"), QStringLiteral("Período"),
         QStringLiteral("acCadastro"))
        ->setToolTip(QStringLiteral("Dados Cadastrais"));
    const struct {
        QString caption;
        int condicao;
        QString acao;
    } planos[] = {{QStringLiteral("Individual e Familiar"), 1, QStringLiteral("acIndFam")},
                  {QStringLiteral("Coletivo sem Patrocinador"), 3, QStringLiteral("acSemPatrocinio")},
                  {QStringLiteral("Coletivo com Patrocinador"), 2, QStringLiteral("acComPatrocinio")}};
    for (const auto& plano : planos) {
        const QString caminho = QStringLiteral("Assistência/") + plano.caption;
        QMenu* sub = menu(assistencia, caminho, plano.caption);
        conjuntoAntigo_ << sub->menuAction();
        for (int grupo = 1; grupo <= 3; ++grupo) {
            QAction* a = item(sub, caminho + QLatin1Char('/') + Grupos.at(grupo - 1), Grupos.at(grupo - 1),
                              plano.acao + QString::number(grupo));
            a->setToolTip(DicasDosGrupos.at(grupo - 1));
            const int condicao = plano.condicao;
            connect(a, &QAction::triggered, this, [this, condicao, grupo] { escolhePlano(condicao, grupo); });
        }
    }
    QMenu* anexoII = menu(assistencia, QStringLiteral("Assistência/Anexo II"), QStringLiteral("Anexo II"));
    conjuntoNovo_ << anexoII->menuAction();
    for (const auto& plano : planos) {
        const int condicao = plano.condicao;
        connect(item(anexoII, QStringLiteral("Assistência/Anexo II/") + plano.caption, plano.caption),
                &QAction::triggered, this, [this, condicao] { escolhePlano(condicao, 0); });
    }
    for (const QString& anexo :
         {QStringLiteral("Anexo II - A"), QStringLiteral("Anexo III"), QStringLiteral("Anexo IV")})
        conjuntoNovo_ << item(assistencia, QStringLiteral("Assistência/") + anexo, anexo);
    // Copies of the Anexo II entries kept in the menu but never shown.
    for (int copia = 1; copia <= 3; ++copia) {
        for (const auto& plano : planos) {
            const QString caminho = QStringLiteral("Assistência/%1 (%2)").arg(plano.caption).arg(copia);
            QMenu* sub = menu(assistencia, caminho, plano.caption);
            item(sub, caminho + QStringLiteral("/Anexo II"), QStringLiteral("Anexo II"));
            sub->menuAction()->setVisible(false);
        }
    }

    QMenu* relatorio =
        menu(nullptr, QStringLiteral("Relatório Gerencial"), QStringLiteral("Relatório Gerencial"));
    for (const QString& opcao :
         {QStringLiteral("Tipo de Plano / Beneficiário"), QStringLiteral("Tipo de Plano"),
          QStringLiteral("Grupo de Beneficiário"), QStringLiteral("Operadora")})
        conjuntoAntigo_ << item(relatorio, QStringLiteral("Relatório Gerencial/") + opcao, opcao);
    QMenu* relAnexoII =
        menu(relatorio, QStringLiteral("Relatório Gerencial/Anexo II"), QStringLiteral("Anexo II"));
    conjuntoNovo_ << relAnexoII->menuAction();
    for (const QString& opcao : {QStringLiteral("Tipo de Plano"), QStringLiteral("Operadora")})
        item(relAnexoII, QStringLiteral("Relatório Gerencial/Anexo II/") + opcao, opcao);
    for (const QString& anexo :
         {QStringLiteral("Anexo II- A"), QStringLiteral("Anexo III"), QStringLiteral("Anexo IV")})
        conjuntoNovo_ << item(relatorio, QStringLiteral("Relatório Gerencial/") + anexo, anexo);

    QMenu* envio = menu(nullptr, QStringLiteral("Envio à ORV"), QStringLiteral("Envio à ORV"));
    item(envio, QStringLiteral("Envio à ORV/Validar Dados"), QStringLiteral("Validar Dados"),
         QStringLiteral("acValidaAssistencia"))
        ->setToolTip(QStringLiteral("Valida dados assistenciais"));
    QMenu* enviar = menu(envio, QStringLiteral("Envio à ORV/Enviar"), QStringLiteral("Enviar"));
    item(enviar, QStringLiteral("Envio à ORV/Enviar/Internet"), QStringLiteral("Internet"),
         QStringLiteral("actEnvioInternet"));
    item(enviar, QStringLiteral("Envio à ORV/Enviar/Disquete"), QStringLiteral("Disquete"),
         QStringLiteral("acGravaAcomp"))
        ->setToolTip(QStringLiteral("Grava dados assisitenciais"));
    // Entries of the transmission side screens and of the information request, never shown.
    envio->addSeparator()->setVisible(false);
    for (const auto& [caption, nome] :
         {std::pair{QStringLiteral("Buscar Protocolo"), QStringLiteral("actBuscarProtocolo")},
          std::pair{QStringLiteral("Transmitir Arquivo"), QStringLiteral("actTransmitirArquivo")},
          std::pair{QStringLiteral("Trocar Senha"), QStringLiteral("actTrocarSenha")}})
        item(envio, QStringLiteral("Envio à ORV/") + caption, caption, nome)->setVisible(false);
    QMenu* requerimento = menu(nullptr, QStringLiteral("Requerimento de Informações"),
                               QStringLiteral("Requerimento de Informações"));
    for (const auto& [caption, nome] :
         {std::pair{QStringLiteral("Coletar Dados"), QStringLiteral("actColetarDados")},
          std::pair{QStringLiteral("Enviar à ORV"), QStringLiteral("actEnviarRI")},
          std::pair{QStringLiteral("Validar Dados"), QStringLiteral("actValidarRI")}})
        item(requerimento, QStringLiteral("Requerimento de Informações/") + caption, caption, nome);
    requerimento->menuAction()->setVisible(false);

    QMenu* utilitarios = menu(nullptr, QStringLiteral("Utilitários"), QStringLiteral("Utilitários"));
    utilitarios->menuAction()->setToolTip(QStringLiteral("Dados Cadastrais"));
    // Opening the menu itself reloads the context its screens read.
    connect(utilitarios, &QMenu::aboutToShow, this, &TfrmPrincipal::RecarregaContexto);
    item(utilitarios, QStringLiteral("Utilitários/Cópia de Segurança"), QStringLiteral("Cópia de Segurança"),
         QStringLiteral("actBackup"));
    item(utilitarios, QStringLiteral("Utilitários/Recuperação da Base de Dados"),
         QStringLiteral("Recuperação da Base de Dados"), QStringLiteral("actRestore"));
    item(utilitarios, QStringLiteral("Utilitários/Recepção de Arquivos"),
         QStringLiteral("Recepção de Arquivos"), QStringLiteral("actRecebeArquivo"))
        ->setVisible(false);

    QMenu* ajuda = menu(nullptr, QStringLiteral("A&juda"), QStringLiteral("A&juda"));
    item(ajuda, QStringLiteral("A&juda/RDC"), QStringLiteral("RDC"), QStringLiteral("aRDC"))
        ->setVisible(false);
    QMenu* glossario = menu(ajuda, QStringLiteral("A&juda/Glossário"), QStringLiteral("Glossário"));
    connect(item(glossario, QStringLiteral("A&juda/Glossário/Até 2004"), QStringLiteral("Até 2004"),
                 QStringLiteral("actGlossario2004")),
            &QAction::triggered, this, [this] { abreGlossario(QStringLiteral("orv2003.chm")); });
    connect(item(glossario, QStringLiteral("A&juda/Glossário/A partir de 2005"),
                 QStringLiteral("A partir de 2005"), QStringLiteral("actGlossario2005")),
            &QAction::triggered, this, [this] { abreGlossario(QStringLiteral("orv2005.chm")); });
    connect(item(ajuda, QStringLiteral("A&juda/Sobre"), QStringLiteral("Sobre"), QStringLiteral("acSobre")),
            &QAction::triggered, this, [this] {
                TfrmSobre sobre(this);
                sobre.exec();
            });
}

void TfrmPrincipal::aplica(const MenuEnabling& estado) {
    acoes_.value(QStringLiteral("Assistência"))->setEnabled(estado.assistencia);
    acoes_.value(QStringLiteral("Relatório Gerencial"))->setEnabled(estado.relatorioGerencial);
    acoes_.value(QStringLiteral("Envio à ORV"))->setEnabled(estado.envio);
    acoes_.value(QStringLiteral("&Arquivo/Selecionar &Operadora"))->setEnabled(estado.selecionarOperadora);
    acoes_.value(QStringLiteral("Utilitários"))->setEnabled(estado.utilitarios);
    acoes_.value(QStringLiteral("Utilitários/Cópia de Segurança"))->setEnabled(estado.copiaDeSeguranca);
}

void TfrmPrincipal::AjustaMenusDoTrimestre(bool antigo) {
    for (QAction* a : std::as_const(conjuntoAntigo_))
        a->setVisible(antigo);
    for (QAction* a : std::as_const(conjuntoNovo_))
        a->setVisible(!antigo);
}

void TfrmPrincipal::ConectaBanco() {
    BusyCursor busy;
    dm_.ConectaBanco(settings_, messenger_);
    aplica(MainWindowRules::aposConexao(dm_.conectado(), dm_.temOperadoraAtual()));
}

void TfrmPrincipal::HabilitaMenus() {
    aplica(MainWindowRules::HabilitaMenus(dm_.conectado(), dm_.temOperadoraAtual(),
                                          acoes_.value(QStringLiteral("Utilitários"))->isEnabled()));
}

void TfrmPrincipal::mostraOperadora() {
    const OperatorRow atual = dm_.operadoraAtual();
    edtRegistro_->setText(atual.NR_REGS_OPER);
    edtRazao_->setText(atual.NM_RAZAO_SOCIAL);
    edtCnpj_->setText(atual.CD_CNPJ_OPER);
}

void TfrmPrincipal::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (mostrado_)
        return;
    mostrado_ = true;
    ConectaBanco();
    lblSistemaVersao_->setText(QStringLiteral("Versão ") + VersaoDoPrograma());
    // The first activation follows the first show, whether or not the window manager activates the window.
    ativacao_->start();
}

bool TfrmPrincipal::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !ativando_)
        ativacao_->start();
    return QMainWindow::event(event);
}

bool TfrmPrincipal::pedeDiretorio() {
    TfrmSelDiretorio dialog(settings_, messenger_, this);
    return dialog.exec() == QDialog::Accepted;
}

void TfrmPrincipal::FormActivate() {
    if (ativando_)
        return;
    ativando_ = true;
    if (!dm_.conectado() && !Encerrando) {
        // The folder dialog closing re-activates this window; a cancelled dialog is offered again only on a
        // later activation, not at once.
        if (ignoraProximaAtivacao_) {
            ignoraProximaAtivacao_ = false;
        } else if (pedeDiretorio()) {
            ConectaBanco();
        } else {
            ignoraProximaAtivacao_ = true;
        }
    }
    HabilitaMenus();
    if (!dm_.temOperadoraAtual()) {
        acoes_.value(QStringLiteral("Assistência"))->setEnabled(false);
    } else {
        protegido([this] {
            const QString operadora = dm_.operadoraAtual().NR_REGS_OPER;
            dm_.AbreTrimestre(operadora, dm_.UltimoTrimestre(operadora));
        });
    }
    ativando_ = false;
}

void TfrmPrincipal::protegido(const std::function<void()>& trabalho) {
    try {
        trabalho();
    } catch (const Error& e) {
        messenger_.message(TraduzErroBanco(e.text()), MessageKind::Error);
    }
}

void TfrmPrincipal::closeEvent(QCloseEvent* event) {
    BusyCursor busy;
    Encerrando = true;
    if (!settings_.hasDiretorioBase())
        settings_.setDiretorioBase(settings_.programFolder());
    settings_.setOperadora(dm_.conectado() ? dm_.operadoraAtual().NR_REGS_OPER : QString());
    protegido([this] { dm_.RecarregaContexto(); });
    event->accept();
}

bool TfrmPrincipal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == edtRegistro_ || watched == edtRazao_ || watched == edtCnpj_)) {
        selecionaOperadora();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmPrincipal::selecionaOperadora() {
    auto& contexto = dm_.contexto();
    contexto.GrupoAnterior = contexto.GrupoAtual;
    if (dm_.temOperadoraAtual()) {
        RecarregaContexto();
    } else {
        // The new-operator registration opens here once it exists; the data menus follow the connection.
        acoes_.value(QStringLiteral("Relatório Gerencial"))->setEnabled(dm_.conectado());
        acoes_.value(QStringLiteral("Envio à ORV"))->setEnabled(dm_.conectado());
    }
    if (!dm_.temOperadoraAtual()) {
        acoes_.value(QStringLiteral("Assistência"))->setEnabled(false);
    } else {
        protegido([this] {
            const QString operadora = dm_.operadoraAtual().NR_REGS_OPER;
            dm_.AbreTrimestre(operadora, dm_.UltimoTrimestre(operadora));
        });
        acoes_.value(QStringLiteral("Assistência"))->setEnabled(true);
    }
}

void TfrmPrincipal::RecarregaContexto() {
    BusyCursor busy;
    protegido([this] { dm_.RecarregaContexto(); });
}

void TfrmPrincipal::AbreTelaDeColeta(int condicao, int grupo) {
    RecarregaContexto();
    protegido([&] {
        const QString motivo = dm_.planoDesabilitado(condicao, grupo);
        if (!motivo.isEmpty())
            messenger_.message(motivo, MessageKind::Information);
    });
}

void TfrmPrincipal::selecionaDiretorio() {
    auto& contexto = dm_.contexto();
    contexto.GrupoAnterior = contexto.GrupoAtual;
    RecarregaContexto();
    if (pedeDiretorio())
        ConectaBanco();
    protegido([&] {
        dm_.RelocalizaOperadora();
        dm_.AbreTrimestre(dm_.operadoraAtual().NR_REGS_OPER, contexto.TrimestreAtual);
    });
    AjustaMenusDoTrimestre(MainWindowRules::menusAntigos(contexto.TrimestreAtual));
}

void TfrmPrincipal::escolhePlano(int condicao, int grupo) {
    auto& contexto = dm_.contexto();
    contexto.GrupoAnterior = contexto.GrupoAtual;
    contexto.GrupoAtual = grupo;
    contexto.CondicaoAtual = condicao;
    AbreTelaDeColeta(condicao, grupo);
}

void TfrmPrincipal::abreGlossario(const QString& arquivo) {
    const QString caminho = settings_.programFolder() + arquivo;
    if (QFileInfo(caminho).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    else
        messenger_.message(QStringLiteral("Arquivo de glossário \"%1\" não localizado").arg(arquivo),
                           MessageKind::Error);
}

} // namespace zep

/*
 * Holds the management report dialog: a quarter list, two checkable lists (plan types and
 * beneficiary groups) and the base dialog's progress widget. The menu option decides which lists
 * are enabled. trimestreMudou shows or hides the group list and resizes the dialog each time the
 * quarter changes. Confirma builds the parameters from the widgets, refuses a selection that
 * temSelecao rejects, and runs RelatorioGerencial::calcula as a job on a Database opened at the
 * same location. The completion stores the result in resultado_ and entrega shows it, prints it or
 * writes it as a workbook, or tells the user that there is no data.
 */
#include "relatorio/TfrmRelatorioGerencial.h"

#include "RelatorioGerencialImpresso.h"
#include "common/Artwork.h"
#include "common/JobRunner.h"
#include "common/Messenger.h"
#include "data/Codigos.h"
#include "data/Database.h"
#include "data/TdmZEP.h"
#include "relatorio/PlanilhaGerencial.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QToolButton>

namespace zep {

namespace {

// Dialog widths in pixels: the wider one when the group list is visible, the narrower one when it
// is hidden. The height is kept as it is.
constexpr int LarguraComGrupos = 427;
constexpr int LarguraSemGrupos = 370;

// One entry of a checkable list: the caption, as UTF-8, and the code stored under Qt::UserRole
// that marcados reads back.
struct Opcao {
    const char* texto;
    int codigo;
};

// Builds a list whose entries are all checkable and all start checked, with the first row current.
// The codes travel with the items, so the order of captions does not matter to parametros.
QListWidget* listaMarcada(QWidget* pai, const char* nome, std::initializer_list<Opcao> opcoes) {
    auto* lista = new QListWidget(pai);
    lista->setObjectName(QString::fromLatin1(nome));
    for (const Opcao& opcao : opcoes) {
        auto* item = new QListWidgetItem(QString::fromUtf8(opcao.texto), lista);
        item->setData(Qt::UserRole, opcao.codigo);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    lista->setCurrentRow(0);
    return lista;
}

// Returns the codes of the checked entries, in list order. If nothing is checked, the list is
// empty; temSelecao is what rejects that case.
QList<int> marcados(const QListWidget* lista) {
    QList<int> codigos;
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->item(i)->checkState() == Qt::Checked)
            codigos << lista->item(i)->data(Qt::UserRole).toInt();
    }
    return codigos;
}

} // namespace

TfrmRelatorioGerencial::TfrmRelatorioGerencial(TdmZEP& dm, Messenger& messenger, OpcaoDoRelatorio opcao,
                                               QWidget* parent)
    : TfrmModDlgRelatorio(dm, messenger, parent), opcao_(opcao) {
    setWindowTitle(QStringLiteral("Emitir Relatório de Indicadores"));
    setObjectName(QStringLiteral("frmRelatorioGerencial"));
    QWidget* area = areaDoRelatorio();

    auto* label1 = new QLabel(QStringLiteral("Trimestre dos Indicadores"), area);
    label1->setObjectName(QStringLiteral("Label1"));
    cboTrimestre_ = new QComboBox(area);
    cboTrimestre_->setObjectName(QStringLiteral("cboTrimestre"));
    label1->setBuddy(cboTrimestre_);

    auto* label2 = new QLabel(QStringLiteral("Tipos de Planos"), area);
    label2->setObjectName(QStringLiteral("Label2"));
    chklbPlano_ = listaMarcada(area, "chklbPlano",
                               {{"Individual e Familiar", Condicao::IndividualFamiliar},
                                {"Coletivo sem patrocinador", Condicao::ColetivoSemPatrocinio},
                                {"Coletivo com patrocinador", Condicao::ColetivoComPatrocinio}});
    label2->setBuddy(chklbPlano_);
    label3_ = new QLabel(QStringLiteral("Grupos de Beneficiários"), area);
    label3_->setObjectName(QStringLiteral("Label3"));
    chklbExposto_ = listaMarcada(area, "chklbExposto",
                                 {{"Beneficiários expostos", Grupo::Expostos},
                                  {"Expostos não beneficiários", Grupo::ExpostosNaoBeneficiarios},
                                  {"Beneficiários não expostos", Grupo::NaoExpostos}});
    label3_->setBuddy(chklbExposto_);
    // A disabled list still keeps its checks, and parametros still reads them; only the user's
    // ability to change them follows the option.
    chklbPlano_->setEnabled(porPlano(opcao_));
    chklbExposto_->setEnabled(porGrupo(opcao_));

    auto* layout = new QGridLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label1, 0, 0, 1, 2);
    layout->addWidget(cboTrimestre_, 1, 0, 1, 2);
    layout->addWidget(label2, 2, 0);
    layout->addWidget(label3_, 2, 1);
    layout->addWidget(chklbPlano_, 3, 0);
    layout->addWidget(chklbExposto_, 3, 1);
    layout->addWidget(ProgAcomp(), 4, 0, 1, 2);
    // Row 3 holds the two lists and takes all spare height, so the lists grow while the labels and
    // the quarter list keep their size.
    layout->setRowStretch(3, 1);
    setTabOrder(cboTrimestre_, chklbPlano_);
    setTabOrder(chklbPlano_, chklbExposto_);
    setTabOrder(chklbExposto_, spbVideo());
    setTabOrder(spbVideo(), spbImpressora());
    setTabOrder(spbImpressora(), spbPlanilha());

    preencheTrimestres(cboTrimestre_);
    // Called once directly, so that the group list's visibility and the dialog's width match the
    // first quarter before any change signal arrives.
    trimestreMudou();
    connectGuarded(cboTrimestre_, &QComboBox::currentIndexChanged, &TfrmRelatorioGerencial::trimestreMudou);
}

void TfrmRelatorioGerencial::trimestreMudou() {
    const QDate trimestre = cboTrimestre_->currentData().toDate();
    // When mostraGrupos is false, both the label and the list hide and the width drops from 427 to
    // 370. A later quarter that needs groups widens the dialog again.
    const bool grupos = RelatorioGerencial::mostraGrupos(opcao_, trimestre);
    label3_->setVisible(grupos);
    chklbExposto_->setVisible(grupos);
    resize(grupos ? LarguraComGrupos : LarguraSemGrupos, height());
}

RelatorioGerencial::Parametros TfrmRelatorioGerencial::parametros() const {
    RelatorioGerencial::Parametros p;
    p.operadora = dm().operadoraAtual().NR_REGS_OPER;
    p.trimestre = cboTrimestre_->currentData().toDate();
    p.opcao = opcao_;
    p.planos = marcados(chklbPlano_);
    // The group codes are read even while the list is hidden, so hidden checks still reach the
    // parameters as the user left them.
    p.grupos = marcados(chklbExposto_);
    return p;
}

void TfrmRelatorioGerencial::Confirma() {
    // Does nothing while a run is going or when the quarter list is empty (index -1).
    if (job().running() || cboTrimestre_->currentIndex() < 0)
        return;
    const RelatorioGerencial::Parametros p = parametros();
    // The check happens before resultado_ is cleared and before any job starts, so a rejected
    // selection keeps the previous result.
    if (!RelatorioGerencial::temSelecao(p)) {
        messenger().message(RelatorioGerencial::semOpcao(), MessageKind::Information);
        return;
    }
    resultado_.reset();
    const Database::Location banco = dm().db().location();
    const Destino para = destino();
    // The run reads inside its own snapshot on its own connection.
    executa<RelatorioGerencial::Resultado>(
        [banco, p](Progresso& progresso) {
            // Unlike the annex report, the work opens a bare Database at the captured location
            // rather than a data module. It captures only values, never this form.
            Database db;
            db.open(banco);
            return RelatorioGerencial::calcula(db, p, progresso);
        },
        [this, para](RelatorioGerencial::Resultado resultado) {
            // The result is stored first, and entrega works on the member, which its
            // reference-capturing lambdas rely on.
            resultado_ = std::move(resultado);
            entrega(*resultado_, para);
        });
}

void TfrmRelatorioGerencial::entrega(const RelatorioGerencial::Resultado& resultado, Destino para) {
    if (resultado.documento.vazio()) {
        messenger().message(semDados(), MessageKind::Information);
        return;
    }
    const QDate trimestre = resultado.documento.janela().trimestreDoRelatorio();
    entregaRelatorio(
        para, RelatorioGerencialImpresso::titulo(), resultado.documento,
        [&] {
            return RelatorioGerencialImpresso::monta(resultado, QDateTime::currentDateTime(),
                                                     Artwork::logotipo(QSize(224, 112)).toImage());
        },
        QStringLiteral("Relatorio Gerencial %1T%2.xlsx")
            .arg((trimestre.month() - 1) / 3 + 1)
            .arg(trimestre.year()),
        [&](const QString& arquivo) {
            PlanilhaGerencial::grava(arquivo, resultado, dm().today(), dm().arquivosProtegidos());
        });
}

} // namespace zep

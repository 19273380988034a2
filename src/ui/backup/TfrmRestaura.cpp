/*
 * Restores the database from a backup file in two JobRunner jobs. Confirma checks the path and
 * starts examina, which reads the file and only plans. examinado then asks the user and, on
 * consent, starts restaura, which writes. The scope is either total or the operator that was
 * current when the window opened, with one quarter or all of them. After a restore that wrote
 * quarters, recuperado reloads the operator list, the operator, the quarter list and the open
 * quarter. The file key and the operator are read once, at construction, and every job gets its
 * values by copy.
 */
#include "backup/TfrmRestaura.h"

#include "common/JobRunner.h"
#include "common/Messenger.h"
#include "common/Trimestre.h"
#include "data/ProgramFolder.h"
#include "data/TdmZEP.h"
#include "submission/FixedKeys.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>

namespace zep {

TfrmRestaura::TfrmRestaura(TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : TfrmModDialogo(dm, messenger, parent), operadoraLembrada_(dm.operadoraAtual().NR_REGS_OPER),
      chave_(FixedKeys(ProgramFolder::path()).fileKey()), job_(new JobRunner(*this, messenger)) {
    setWindowTitle(QStringLiteral("Recuperação da Base de Dados"));
    setObjectName(QStringLiteral("frmRestoreZEP"));
    QWidget* area = areaCliente();
    area->setMinimumSize(454, 156);

    auto* label1 = new QLabel(QStringLiteral("Arquivo: "), area);
    label1->setObjectName(QStringLiteral("Label1"));
    feArquivo_ = new QLineEdit(area);
    feArquivo_->setObjectName(QStringLiteral("feArquivo"));
    feArquivo_->setMinimumWidth(300);
    label1->setBuddy(feArquivo_);
    btnArquivo_ = new QToolButton(area);
    btnArquivo_->setObjectName(QStringLiteral("btnArquivo"));
    btnArquivo_->setText(QStringLiteral("..."));
    btnArquivo_->setFocusPolicy(Qt::StrongFocus);

    rgTipo_ = new QGroupBox(area);
    rgTipo_->setObjectName(QStringLiteral("rgTipo"));
    rbTotal_ = new QRadioButton(QStringLiteral("Total"), rgTipo_);
    rbTotal_->setObjectName(QStringLiteral("rbTotal"));
    rbParcial_ = new QRadioButton(QStringLiteral("Parcial"), rgTipo_);
    rbParcial_->setObjectName(QStringLiteral("rbParcial"));
    rbTotal_->setChecked(true);
    auto* colunas = new QHBoxLayout(rgTipo_);
    colunas->addWidget(rbTotal_, 1);
    colunas->addWidget(rbParcial_, 1);
    // "Parcial" restores the current operator's quarters: without one there is only "Total".
    rgTipo_->setEnabled(!operadoraLembrada_.isEmpty());

    auto* label2 = new QLabel(QStringLiteral("Trimestre"), area);
    label2->setObjectName(QStringLiteral("Label2"));
    cbxPeriodo_ = new QComboBox(area);
    cbxPeriodo_->setObjectName(QStringLiteral("cbxPeriodo"));
    label2->setBuddy(cbxPeriodo_);
    cbxPeriodo_->addItem(QStringLiteral("TODOS"), QDate());
    for (const QuarterEntry& trimestre : calendarQuarters(dm.today()))
        cbxPeriodo_->addItem(trimestre.label, trimestre.start);
    cbxPeriodo_->setCurrentIndex(0);
    cbxPeriodo_->setEnabled(false);

    // The job's progress, shown while one runs; the room stays, so the window keeps its size.
    label3_ = new QLabel(area);
    label3_->setObjectName(QStringLiteral("Label3"));
    progAcomp_ = new QProgressBar(area);
    progAcomp_->setObjectName(QStringLiteral("ProgAcomp"));
    progAcomp_->setTextVisible(false);
    for (QWidget* progresso : {static_cast<QWidget*>(label3_), static_cast<QWidget*>(progAcomp_)}) {
        QSizePolicy politica = progresso->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        progresso->setSizePolicy(politica);
        progresso->hide();
    }

    auto* layout = new QGridLayout(area);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setHorizontalSpacing(8);
    layout->addWidget(label1, 0, 0);
    layout->addWidget(feArquivo_, 0, 1, 1, 2);
    layout->addWidget(btnArquivo_, 0, 3);
    layout->addWidget(rgTipo_, 1, 0, 1, 4);
    layout->addWidget(label2, 2, 0);
    layout->addWidget(cbxPeriodo_, 2, 1);
    layout->addWidget(label3_, 3, 0, 1, 4);
    layout->addWidget(progAcomp_, 4, 0, 1, 4);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(5, 1);

    setTabOrder(feArquivo_, btnArquivo_);
    setTabOrder(btnArquivo_, rbTotal_);
    setTabOrder(rbTotal_, rbParcial_);
    setTabOrder(rbParcial_, cbxPeriodo_);
    feArquivo_->setFocus();

    connectGuarded(btnArquivo_, &QToolButton::clicked, &TfrmRestaura::procuraArquivo);
    connectGuarded(rbParcial_, &QRadioButton::toggled, &TfrmRestaura::tipoMudou);
    // Each report puts its text above the bar; a total of 0 keeps the bar busy.
    connect(job_, &JobRunner::progress, this, [this](int feito, int total, const QString& texto) {
        label3_->setText(texto);
        progAcomp_->setRange(0, total);
        progAcomp_->setValue(feito);
    });
}

TfrmRestaura::~TfrmRestaura() = default;

Restauracao::Escopo TfrmRestaura::escopo() const {
    if (!rbParcial_->isChecked() || operadoraLembrada_.isEmpty())
        return {};
    return {operadoraLembrada_, cbxPeriodo_->currentData().toDate()};
}

void TfrmRestaura::tipoMudou() {
    const bool parcial = rbParcial_->isChecked();
    if (!parcial)
        cbxPeriodo_->setCurrentIndex(0);
    cbxPeriodo_->setEnabled(parcial);
}

void TfrmRestaura::procuraArquivo() {
    // The dialog opens at the typed path, or at the folder of today's default backup file when the
    // field is empty.
    const QString inicio = feArquivo_->text().isEmpty()
                               ? QFileInfo(CopiaDeSeguranca::arquivoPadrao(dm().today())).absolutePath()
                               : feArquivo_->text();
    const QString arquivo =
        QFileDialog::getOpenFileName(this, windowTitle(), inicio, QStringLiteral("All files (*.bkp)"));
    if (!arquivo.isEmpty())
        feArquivo_->setText(QDir::toNativeSeparators(arquivo));
}

void TfrmRestaura::Confirma() {
    if (job_->running())
        return;
    // The field shows native separators; the jobs get the path with forward slashes.
    const QString arquivo = QDir::fromNativeSeparators(feArquivo_->text());
    // An empty or missing file is reported, starts no job, and returns focus to the field.
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) {
        messenger().message(Restauracao::arquivoInexistente(), MessageKind::Error);
        feArquivo_->setFocus();
        return;
    }
    const Restauracao::Escopo escopo = this->escopo();
    const Database::Location banco = dm().db().location();
    const quint16 chave = chave_;
    iniciaProgresso();
    // Reading and checking the whole file touches nothing; the question comes after it.
    job_->run<Restauracao::Plano>(
        [banco, arquivo, chave, escopo](Progresso& progresso) {
            return Restauracao::examina(banco, arquivo, chave, escopo, progresso);
        },
        [this, arquivo, escopo](const Restauracao::Plano& plano) {
            terminaProgresso();
            // examinado gets the file and scope as they were when this confirmation started, not
            // as the fields show now.
            examinado(arquivo, escopo, plano);
        },
        [this] { terminaProgresso(); });
}

void TfrmRestaura::examinado(const QString& arquivo, const Restauracao::Escopo& escopo,
                             const Restauracao::Plano& plano) {
    // When the file has no quarter for the scope, only a message is shown: no question and no
    // write.
    if (plano.trimestres == 0) {
        messenger().message(Restauracao::semAcompanhamentos(), MessageKind::Information);
        return;
    }
    // The copy's name is made from the current date and time before the question, and that same
    // name goes to restaura.
    const QString copia = Restauracao::arquivoDaCopiaAutomatica(QDateTime::currentDateTime());
    // The question names the copy only when the database already has quarters. The default answer
    // is No, and No ends here with nothing written.
    if (!messenger().ask(Restauracao::confirmacao(plano.baseTemTrimestres ? copia : QString()),
                         DefaultAnswer::No))
        return;
    const Database::Location banco = dm().db().location();
    const quint16 chave = chave_;
    const QDate dia = dm().today();
    resultado_.reset();
    iniciaProgresso();
    // One write transaction on the job's own connection; the messages come after it ended.
    job_->run<Restauracao::Resultado>(
        [banco, arquivo, chave, escopo, copia, dia](Progresso& progresso) {
            return Restauracao::restaura(banco, arquivo, chave, escopo, copia, progresso, dia);
        },
        [this, escopo](const Restauracao::Resultado& resultado) {
            terminaProgresso();
            recuperado(escopo, resultado);
        },
        [this] { terminaProgresso(); });
}

void TfrmRestaura::recuperado(const Restauracao::Escopo& escopo, const Restauracao::Resultado& resultado) {
    // Stored before the checks, so resultado() also holds a restore that wrote nothing.
    resultado_ = resultado;
    if (resultado.feito.trimestres == 0) {
        // The file changed since it was read: its quarters of the scope are gone, and nothing was written.
        messenger().message(Restauracao::semAcompanhamentos(), MessageKind::Information);
        return;
    }
    // The restore is stored whatever becomes of the reload: a failure there is shown, then the end.
    guard([&] { recarregaContexto(escopo); });
    messenger().message(Restauracao::concluida(), MessageKind::Information);
}

void TfrmRestaura::recarregaContexto(const Restauracao::Escopo& escopo) {
    WorkingContext& contexto = dm().contexto();
    // Only a partial scope with a valid date chooses a single quarter.
    const bool comTrimestre = !escopo.total() && escopo.trimestre.isValid();
    if (comTrimestre)
        contexto.TrimestreAtual = escopo.trimestre;
    // The operator list is read again (a restore may have registered operators) and stays on the
    // remembered operator; with none remembered, on the first one.
    dm().RelocalizaOperadora();
    // Positioning happens after the list is read again, and operadora is read after that, so it
    // names the operator the context now stands on.
    if (!operadoraLembrada_.isEmpty())
        dm().posicionaOperadora(operadoraLembrada_);
    const QString operadora = dm().operadoraAtual().NR_REGS_OPER;
    // Without a chosen quarter, UltimoTrimestre is called for that operator before the quarter
    // list is filled and a quarter is opened.
    if (!comTrimestre)
        dm().UltimoTrimestre(operadora);
    dm().PreencheTrimestres(operadora, QDate());
    dm().AbreTrimestre(operadora, contexto.TrimestreAtual);
}

void TfrmRestaura::iniciaProgresso() {
    // The label is cleared so no text from an earlier job shows before the first report.
    label3_->clear();
    progAcomp_->setRange(0, 0);
    progAcomp_->setValue(0);
    label3_->show();
    progAcomp_->show();
}

void TfrmRestaura::terminaProgresso() {
    label3_->hide();
    progAcomp_->hide();
    // The range goes back to 0..1 at 0, so the next show starts empty rather than busy.
    progAcomp_->setRange(0, 1);
    progAcomp_->setValue(0);
}

} // namespace zep

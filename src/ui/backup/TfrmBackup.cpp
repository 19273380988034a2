/*
 * Runs the backup of the database as a JobRunner job from this dialog and shows its progress. The
 * constructor builds the labels and the progress bar, which stays hidden until a job reports a
 * count. Confirma copies the database location, destination, key and day into the job. On success,
 * the callback stores the result and announces the file. Both end callbacks hide the bar and leave
 * it empty again.
 */
#include "backup/TfrmBackup.h"

#include "common/JobRunner.h"
#include "common/Messenger.h"
#include "data/ProgramFolder.h"
#include "data/TdmZEP.h"
#include "submission/FixedKeys.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace zep {

TfrmBackup::TfrmBackup(TdmZEP& dm, Messenger& messenger, const QString& pasta, QWidget* parent)
    : TfrmModDialogo(dm, messenger, parent), pasta_(pasta), job_(new JobRunner(*this, messenger)) {
    setWindowTitle(QStringLiteral("Cópia de Segurança do Sistema"));
    setObjectName(QStringLiteral("frmBackUpZEP"));
    QWidget* area = areaCliente();
    area->setMinimumSize(449, 234);

    auto* label1 = new QLabel(QStringLiteral("Cópia de Segurança em:"), area);
    label1->setObjectName(QStringLiteral("Label1"));
    const QString destinoPadrao =
        pasta_.isEmpty() ? QFileInfo(CopiaDeSeguranca::arquivoPadrao(dm.today())).absolutePath() : pasta_;
    label2_ = new QLabel(QDir::toNativeSeparators(destinoPadrao), area);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setWordWrap(true);
    auto* recomendacao = new QLabel(QStringLiteral("Recomenda-se a cópia da pasta de backup \n"
                                                   "com todo seu conteúdo para uma outra \n"
                                                   "unidade de disco ou mídia."),
                                    area);
    recomendacao->setObjectName(QStringLiteral("RichEdit1"));
    recomendacao->setEnabled(false);
    label3_ = new QLabel(QStringLiteral("Acompanhamento"), area);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->hide();
    progAcomp_ = new QProgressBar(area);
    progAcomp_->setObjectName(QStringLiteral("ProgAcomp"));
    progAcomp_->setTextVisible(false);
    progAcomp_->hide();

    auto* layout = new QGridLayout(area);
    layout->addWidget(label1, 0, 0);
    layout->addWidget(label2_, 1, 0);
    layout->addWidget(recomendacao, 2, 0);
    layout->addWidget(label3_, 3, 0);
    layout->addWidget(progAcomp_, 4, 0);
    layout->setRowStretch(5, 1);

    connect(job_, &JobRunner::progress, this, [this](int feito, int total, const QString&) {
        progAcomp_->setRange(0, total);
        progAcomp_->setValue(feito);
        // A total of 0 hides the bar, so it shows only once there is something to count.
        progAcomp_->setVisible(total > 0);
    });
}

TfrmBackup::~TfrmBackup() = default;

void TfrmBackup::Confirma() {
    // A second confirmation while the job runs is ignored.
    if (job_->running())
        return;
    // Cleared first, so resultado() stays empty while a backup runs and after one fails.
    resultado_.reset();
    const Database::Location banco = dm().db().location();
    const QDate dia = dm().today();
    const QString destino =
        pasta_.isEmpty() ? QString() : QDir(pasta_).filePath(CopiaDeSeguranca::nomeDoArquivo(dia));
    const quint16 chave = FixedKeys(ProgramFolder::path()).fileKey();
    // The range is reset before the job starts; the bar stays hidden until a report with a total
    // above 0 arrives.
    progAcomp_->setRange(0, 0);
    progAcomp_->setValue(0);
    // The job reads inside its own snapshot on its own connection; the message comes after it ended, when
    // no transaction is open.
    job_->run<CopiaDeSeguranca::Resultado>(
        [banco, destino, chave, dia](Progresso& progresso) {
            return CopiaDeSeguranca::grava(banco, destino, chave, progresso, dia);
        },
        [this](const CopiaDeSeguranca::Resultado& resultado) {
            terminaProgresso();
            resultado_ = resultado;
            // An empty file name means nothing was written, and then no message is shown.
            if (!resultado.arquivo.isEmpty())
                messenger().message(QStringLiteral("BackUp Concluído"), MessageKind::Information);
        },
        [this] { terminaProgresso(); });
}

void TfrmBackup::terminaProgresso() {
    progAcomp_->hide();
    // The range goes back to 0..1 at 0, so the next time the bar shows it starts empty rather than
    // busy.
    progAcomp_->setRange(0, 1);
    progAcomp_->setValue(0);
}

} // namespace zep

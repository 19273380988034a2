#pragma once

#include "backup/CopiaDeSeguranca.h"
#include "common/TfrmModDialogo.h"

#include <optional>

class QLabel;
class QProgressBar;

namespace zep {

class JobRunner;

// "Cópia de Segurança do Sistema": confirm writes the day's backup of every operator's quarters
// (CopiaDeSeguranca) as a job, with a progress bar over the quarters while it runs; the window keeps
// painting, and closing it or Escape meanwhile offers to cancel, which leaves no new file. "BackUp
// Concluído" is shown only once the file is complete; a database with no quarter writes nothing and says
// nothing. The window stays open after a backup; cancel closes it.
class TfrmBackup : public TfrmModDialogo {
    Q_OBJECT
public:
    // pasta: the folder the backup goes to; the program's "Backup" folder when empty.
    TfrmBackup(TdmZEP& dm, Messenger& messenger, const QString& pasta = QString(), QWidget* parent = nullptr);
    ~TfrmBackup() override;

    QLabel* Label2() const { return label2_; }
    QLabel* Label3() const { return label3_; }
    QProgressBar* ProgAcomp() const { return progAcomp_; }
    JobRunner& job() const { return *job_; }
    // The value of the last backup that ended, if any.
    const std::optional<CopiaDeSeguranca::Resultado>& resultado() const { return resultado_; }

protected:
    void Confirma() override;

private:
    void terminaProgresso();

    QString pasta_;
    QLabel* label2_;
    QLabel* label3_;
    QProgressBar* progAcomp_;
    JobRunner* job_;
    std::optional<CopiaDeSeguranca::Resultado> resultado_;
};

} // namespace zep

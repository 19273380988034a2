#pragma once

#include "backup/Restauracao.h"
#include "common/TfrmModDialogo.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QToolButton;

namespace zep {

class JobRunner;

// "Recuperação da Base de Dados": loads a backup file back into the database, whole ("Total") or only the
// current operator's quarters ("Parcial"), all of them or one. Confirm reads and checks the whole file as
// a job (Restauracao::examina), asks before anything is changed (naming the automatic backup of the
// database as it is, when it holds quarters), then restores as a second job (Restauracao::restaura), with a
// progress bar while either runs. Closing the window or Escape meanwhile offers to cancel: a cancelled or
// failed restore rolls back and the database stays as it was. After a restore the working context is read
// again: the operator list, the remembered operator (the first one when none was current), its quarter
// (the one chosen, else its latest) and the quarter list. The window stays open; cancel closes it.
class TfrmRestaura : public TfrmModDialogo {
    Q_OBJECT
public:
    TfrmRestaura(TdmZEP& dm, Messenger& messenger, QWidget* parent = nullptr);
    ~TfrmRestaura() override;

    QLineEdit* feArquivo() const { return feArquivo_; }
    QToolButton* btnArquivo() const { return btnArquivo_; }
    QGroupBox* rgTipo() const { return rgTipo_; }
    QRadioButton* rbTotal() const { return rbTotal_; }
    QRadioButton* rbParcial() const { return rbParcial_; }
    QComboBox* cbxPeriodo() const { return cbxPeriodo_; }
    QLabel* Label3() const { return label3_; }
    QProgressBar* ProgAcomp() const { return progAcomp_; }
    JobRunner& job() const { return *job_; }
    // The value of the last restore that ended, if any.
    const std::optional<Restauracao::Resultado>& resultado() const { return resultado_; }

    // What confirm would restore, from the choices on screen.
    Restauracao::Escopo escopo() const;

protected:
    void Confirma() override;

private:
    void tipoMudou();
    void procuraArquivo();
    void examinado(const QString& arquivo, const Restauracao::Escopo& escopo,
                   const Restauracao::Plano& plano);
    void recuperado(const Restauracao::Escopo& escopo, const Restauracao::Resultado& resultado);
    void recarregaContexto(const Restauracao::Escopo& escopo);
    void iniciaProgresso();
    void terminaProgresso();

    // The operator current when the window opened: "Parcial" restores its quarters.
    QString operadoraLembrada_;
    quint16 chave_;
    QLineEdit* feArquivo_;
    QToolButton* btnArquivo_;
    QGroupBox* rgTipo_;
    QRadioButton* rbTotal_;
    QRadioButton* rbParcial_;
    QComboBox* cbxPeriodo_;
    QLabel* label3_;
    QProgressBar* progAcomp_;
    JobRunner* job_;
    std::optional<Restauracao::Resultado> resultado_;
};

} // namespace zep

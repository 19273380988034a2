#pragma once

#include <QDialog>

class QLabel;

namespace zep {

// The warning that this copy of the system is older than the published version: the new version, where to
// get it, and, when old versions may no longer run, that the program will end.
class TfrmOrvAvisoVersao : public QDialog {
    Q_OBJECT
public:
    TfrmOrvAvisoVersao(const QString& sistema, const QString& versao, const QString& link,
                       bool permiteVersaoAntiga, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abreLink();

    QString link_;
    QLabel* lblLink_;
};

} // namespace zep

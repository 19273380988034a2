#pragma once

#include <QDialog>

namespace zep {

// The About box: what the system is for and its version. A click on the picture closes it.
class TfrmSobre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace zep

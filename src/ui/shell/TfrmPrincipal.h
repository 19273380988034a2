#pragma once

#include <QMainWindow>

namespace zep {

class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPrincipal(QWidget* parent = nullptr);
};

} // namespace zep

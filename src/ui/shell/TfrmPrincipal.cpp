#include "shell/TfrmPrincipal.h"

namespace zep {

TfrmPrincipal::TfrmPrincipal(QWidget* parent) : QMainWindow(parent) {}

} // namespace zep

/*
 * Notes what each print preview showed, then accepts it so that the report code waiting on it
 * carries on.
 */
#include "support/widgets/VistaPrevia.h"

#include <QAction>
#include <QDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

namespace zep::test {

VistaPrevia::VistaPrevia()
    : watcher_(ModalWatcher::of<QPrintPreviewDialog>(), [this](QDialog* d) {
          titulo_ = d->windowTitle();
          if (auto* w = d->findChild<QPrintPreviewWidget*>())
              paginas_ = w->pageCount();
          grafico_ = d->findChild<QAction*>(QStringLiteral("actGrafico")) != nullptr;
          d->accept();
      }) {}

} // namespace zep::test

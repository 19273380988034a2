#pragma once

#include "support/widgets/ModalWatcher.h"

#include <QString>

namespace zep::test {

// Closes every print preview a report dialog opens while the test drives it, after noting what it showed:
// its title, its number of pages and whether its toolbar offered the report's chart ("Gráfico...").
class VistaPrevia {
public:
    VistaPrevia();

    int vezes() const { return watcher_.count(); }
    const QString& titulo() const { return titulo_; }
    int paginas() const { return paginas_; }
    bool grafico() const { return grafico_; }

private:
    QString titulo_;
    int paginas_ = 0;
    bool grafico_ = false;
    ModalWatcher watcher_;
};

} // namespace zep::test

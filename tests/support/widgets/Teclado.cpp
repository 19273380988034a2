/*
 * Drives widgets through real key events once their window is shown and active.
 */
#include "support/widgets/Teclado.h"

#include "coleta/GradeDeColeta.h"

#include <QApplication>
#include <QTest>

namespace zep::test {

void mostraAtiva(QWidget& janela) {
    janela.show();
    if (!QTest::qWaitForWindowExposed(&janela))
        qFatal("window not exposed");
    QApplication::setActiveWindow(&janela);
}

void digitaNaCelula(GradeDeColeta* grade, const QString& texto, Qt::Key fim) {
    // Only the first character goes to the grid, which must open an in-place editor and focus it.
    // The rest, and the closing key, go to that editor.
    QTest::keyClick(grade, texto.at(0).toLatin1());
    QWidget* editor = QApplication::focusWidget();
    if (!editor || editor == grade || !grade->isAncestorOf(editor))
        qFatal("the cell did not open an editor");
    QTest::keyClicks(editor, texto.mid(1));
    if (fim != Qt::Key_unknown)
        QTest::keyClick(editor, fim);
}

} // namespace zep::test

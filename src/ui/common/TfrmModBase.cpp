#include "common/TfrmModBase.h"

#include "common/BusyScope.h"
#include "common/Calculator.h"
#include "common/CursorEspera.h"
#include "common/Impressao.h"
#include "common/JobRunner.h"
#include "common/MessageDialogLayout.h"
#include "common/Messenger.h"
#include "common/RegistroDetalhe.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace zep {

namespace {

// The window's image on the default printer at its size on the screen (the form print of the original).
bool printImage(QWidget& window) {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        return false;
    const QPixmap image = window.grab();
    if (image.isNull())
        return false;
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QScreen* screen = window.screen();
    const QSizeF screenDpi =
        screen ? QSizeF(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()) : QSizeF(96, 96);
    painter.drawPixmap(
        MessageDialogLayout::printScreenRect(PrintScale::Proportional, image.deviceIndependentSize().toSize(),
                                             screenDpi, QSizeF(printer.logicalDpiX(), printer.logicalDpiY()),
                                             printer.pageRect(QPrinter::DevicePixel).size().toSize()),
        image);
    return painter.end();
}

} // namespace

TfrmModBase::TfrmModBase(TdmZEP& dm, Messenger& messenger, QWidget* parent)
    : QDialog(parent), dm_(dm), messenger_(messenger), guard_(messenger) {
    // The screen sees F5 before its controls do, as the original's key preview did.
    auto* calculadora = new QAction(this);
    calculadora->setShortcut(Qt::Key_F5);
    calculadora->setShortcutContext(Qt::WindowShortcut);
    connect(calculadora, &QAction::triggered, this, [] { Calculator::open(); });
    addAction(calculadora);
}

TfrmModBase::~TfrmModBase() {
    for (QObject* filho : findChildren<QObject*>())
        filho->blockSignals(true);
}

void TfrmModBase::AjustaCursorBotoes(bool maozinha) {
    const QCursor cursor(maozinha ? Qt::PointingHandCursor : Qt::ArrowCursor);
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setCursor(cursor);
    for (QToolButton* button : findChildren<QToolButton*>())
        button->setCursor(cursor);
}

void TfrmModBase::ImprimeTela() {
    bool printed = false;
    {
        BusyCursor busy;
        printed = printImage(*this);
    }
    if (!printed)
        messenger_.message(Impressao::Indisponivel, MessageKind::Error);
}

void TfrmModBase::ReabreLookups(RegistroDetalhe& registro) {
    registro.reabreConsultas();
}

void TfrmModBase::reject() {
    if (JobRunner* job = JobRunner::runningOn(*this)) {
        job->offerCancel();
        return;
    }
    if (!BusyScope::isBusy(*this))
        QDialog::reject();
}

int TfrmModBase::larguraDoTitulo(const QString& titulo, const QWidget& janela) {
    // The window manager writes the caption in its own font, commonly the desktop's in bold, between the
    // window's icon and its buttons: room for the text and for five squares of the title bar's height.
    QFont fonte = QApplication::font();
    fonte.setBold(true);
    const int barra = janela.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &janela);
    return QFontMetrics(fonte).horizontalAdvance(titulo) + 5 * barra;
}

void TfrmModBase::showEvent(QShowEvent* event) {
    AjustaCursorBotoes(true);
    // Every screen is at least as wide as its caption, so that the caption shows whole.
    if (layout())
        layout()->activate();
    const int largura = larguraDoTitulo(windowTitle(), *this);
    if (width() < largura) {
        if (maximumWidth() < largura)
            setMaximumWidth(largura);
        setMinimumWidth(largura);
        resize(largura, height());
    }
    QDialog::showEvent(event);
}

void TfrmModBase::closeEvent(QCloseEvent* event) {
    if (JobRunner* job = JobRunner::runningOn(*this)) {
        event->ignore();
        job->offerCancel();
        return;
    }
    if (BusyScope::isBusy(*this)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace zep

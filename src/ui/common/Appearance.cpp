#include "common/Appearance.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QRegularExpression>

namespace zep {

namespace {

// Families named by the program and by the original's screens and reports, each followed by installed
// families of the same widths (DejaVu Sans Condensed sets text as wide as Tahoma; Liberation is metric-
// compatible with Arial, Times New Roman and Courier New; DejaVu Sans with Verdana), so that no caption
// laid out for the original overflows. A machine with the real family keeps it.
const struct {
    const char* family;
    QStringList substitutes;
} Substitutions[] = {
    {"Tahoma", {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans")}},
    {"MS Sans Serif", {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans")}},
    {"Microsoft Sans Serif", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed")}},
    {"Verdana", {QStringLiteral("DejaVu Sans")}},
    {"Arial", {QStringLiteral("Liberation Sans")}},
    {"Times New Roman", {QStringLiteral("Liberation Serif")}},
    {"Courier New", {QStringLiteral("Liberation Mono")}},
};

} // namespace

QColor Appearance::darkGreen() {
    return QColor(0, 100, 0);
}

QColor Appearance::green() {
    return QColor(0, 128, 0);
}

QColor Appearance::paleGreen() {
    return QColor(214, 232, 220);
}

QColor Appearance::menuBlue() {
    return QColor(59, 79, 137);
}

QColor Appearance::sand() {
    return QColor(222, 184, 92);
}

QColor Appearance::bandBlue() {
    return QColor(0, 0, 128);
}

QColor Appearance::lockedCell() {
    return QColor(185, 185, 185);
}

QColor Appearance::titleYellow() {
    return QColor(Qt::yellow);
}

QColor Appearance::infoBackground() {
    return QGuiApplication::palette().color(QPalette::ToolTipBase);
}

QColor Appearance::messageBackground() {
    return QColor(Qt::white);
}

QColor Appearance::messageText(bool red) {
    return red ? QColor(Qt::red) : QColor(Qt::black);
}

QFont Appearance::programFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QString Appearance::styleSheet() {
    QFile file(QStringLiteral(":/ui/zeporama.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString sheet = QString::fromUtf8(file.readAll());
    const struct {
        QString name;
        QColor colour;
    } palette[] = {{QStringLiteral("@darkGreen"), darkGreen()},
                   {QStringLiteral("@green"), green()},
                   {QStringLiteral("@paleGreen"), paleGreen()},
                   {QStringLiteral("@menuBlue"), menuBlue()},
                   {QStringLiteral("@bandBlue"), bandBlue()},
                   {QStringLiteral("@titleYellow"), titleYellow()},
                   {QStringLiteral("@messageRed"), messageText(true)},
                   {QStringLiteral("@infoBackground"), infoBackground()}};
    for (const auto& [name, colour] : palette)
        sheet.replace(QRegularExpression(QRegularExpression::escape(name) + QStringLiteral("\\b")),
                      colour.name());
    return sheet;
}

void Appearance::apply(QApplication& app) {
    for (const auto& [family, substitutes] : Substitutions)
        QFont::insertSubstitutions(QString::fromLatin1(family), substitutes);
    app.setStyleSheet(styleSheet());
}

} // namespace zep

#include "data/Settings.h"

#include "common/Error.h"

#include <QFileInfo>
#include <QSettings>

namespace zep {

namespace {

const QString Group = QStringLiteral("Defaults");
const QString KeyFolder = QStringLiteral("DiretorioBase");
const QString KeyOperator = QStringLiteral("Operadora");

QString readOrWrite(const QString& file, const QString& key, const QString& fallback) {
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(Group);
    if (ini.contains(key))
        return ini.value(key).toString();
    ini.setValue(key, fallback);
    return fallback;
}

void write(const QString& file, const QString& key, const QString& value) {
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(Group);
    ini.setValue(key, value);
}

} // namespace

Settings::Settings(const QString& programFolder) : programFolder_(programFolder) {
    if (!programFolder_.endsWith(QLatin1Char('/')))
        programFolder_ += QLatin1Char('/');
}

QString Settings::filePath() const {
    return programFolder_ + QStringLiteral("ZEP.INI");
}

bool Settings::hasDiretorioBase() const {
    QSettings ini(filePath(), QSettings::IniFormat);
    return ini.contains(Group + QLatin1Char('/') + KeyFolder);
}

QString Settings::diretorioBase() const {
    return readOrWrite(filePath(), KeyFolder, programFolder_);
}

QString Settings::operadora() const {
    return readOrWrite(filePath(), KeyOperator, QString());
}

QString Settings::diretorioBaseSemGravar() const {
    QSettings ini(filePath(), QSettings::IniFormat);
    return ini.value(Group + QLatin1Char('/') + KeyFolder, programFolder_).toString();
}

void Settings::setDiretorioBase(const QString& folder) const {
    write(filePath(), KeyFolder, folder);
}

void Settings::confirmaDiretorioBase(const QString& folder) const {
    if (!QFileInfo(databaseFile(folder)).isFile())
        throw RuleError(QStringLiteral("Arquivo \"ZEP.mdb\" não existe no diretório especificado"));
    setDiretorioBase(folder);
}

void Settings::setOperadora(const QString& registration) const {
    write(filePath(), KeyOperator, registration);
}

QString Settings::databaseFile(const QString& folder) {
    return folder + QStringLiteral("/ZEP.MDB");
}

} // namespace zep

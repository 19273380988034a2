#include "data/Settings.h"

#include "common/AtomicFile.h"
#include "common/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <optional>
#include <utility>

namespace zep {

namespace {

const QString Group = QStringLiteral("Defaults");
const QString KeyFolder = QStringLiteral("DiretorioBase");
const QString KeyOperator = QStringLiteral("Operadora");

// ZEP.INI is read and written as the desktop's own INI functions do: names compared without case, values
// stored as typed (no escapes, a comma is part of the value), a key replaced in place or added at the end of
// its section, every other line kept. Every section is read here and nowhere else. (QSettings would read
// other rules for case, escapes and commas, and keeps a write that failed in a cache shared by the whole
// process: later reads would show a value the file does not hold.)
QStringList readLines(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<QString> sectionOf(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return std::nullopt;
}

bool isKey(const QString& line, const QString& name) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals > 0 && line.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

std::optional<QString> read(const QString& file, const QString& group, const QString& name) {
    bool inGroup = false;
    for (const QString& line : readLines(file)) {
        if (const auto section = sectionOf(line)) {
            inGroup = section->compare(group, Qt::CaseInsensitive) == 0;
        } else if (inGroup && isKey(line, name)) {
            QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return std::nullopt;
}

std::optional<QString> read(const QString& file, const QString& name) {
    return read(file, Group, name);
}

// Writes the values into the file at once and throws when the file could not be written. The new file is
// written beside the old one and takes its name only once it is whole on the disk (AtomicFile): a full disk
// leaves the old file as it was.
void write(const QString& file, const QList<std::pair<QString, QString>>& values) {
    QStringList lines = readLines(file);
    for (const auto& [name, value] : values) {
        const QString entry = name + QLatin1Char('=') + value;
        qsizetype groupEnd = -1;
        bool inGroup = false;
        bool replaced = false;
        for (qsizetype i = 0; i < lines.size() && !replaced; ++i) {
            if (const auto section = sectionOf(lines.at(i))) {
                inGroup = section->compare(Group, Qt::CaseInsensitive) == 0;
            } else if (inGroup && isKey(lines.at(i), name)) {
                lines[i] = entry;
                replaced = true;
            }
            if (inGroup && !lines.at(i).trimmed().isEmpty())
                groupEnd = i;
        }
        if (replaced)
            continue;
        if (groupEnd >= 0) {
            lines.insert(groupEnd + 1, entry);
        } else {
            lines << QLatin1Char('[') + Group + QLatin1Char(']') << entry;
        }
    }
    // The settings file is among the files other writers are refused (AtomicFile's protected files); this is
    // its one writer.
    AtomicFile::writeAll(file, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

} // namespace

Settings::Settings(const QString& programFolder) : programFolder_(programFolder) {
    if (!programFolder_.endsWith(QLatin1Char('/')))
        programFolder_ += QLatin1Char('/');
}

QString Settings::filePath() const {
    return programFolder_ + QStringLiteral("ZEP.INI");
}

std::optional<QString> Settings::valor(const QString& secao, const QString& chave) const {
    return read(filePath(), secao, chave);
}

bool Settings::hasDiretorioBase() const {
    return read(filePath(), KeyFolder).has_value();
}

QString Settings::diretorioBase() const {
    return read(filePath(), KeyFolder).value_or(programFolder_);
}

std::optional<QString> Settings::bancoNoServidor() const {
    const QString secao = QStringLiteral("BancoDeDados");
    const QString banco = valor(secao, QStringLiteral("Banco")).value_or(QString()).trimmed();
    if (banco.isEmpty())
        return std::nullopt;
    const QString usuario = valor(secao, QStringLiteral("Usuario")).value_or(QString()).trimmed();
    // The server goes as a parameter, so that a socket folder ("/var/run/postgresql") works as a name does.
    QUrlQuery consulta;
    const QString servidor = valor(secao, QStringLiteral("Servidor")).value_or(QString()).trimmed();
    if (!servidor.isEmpty())
        consulta.addQueryItem(QStringLiteral("host"), servidor);
    const QString porta = valor(secao, QStringLiteral("Porta")).value_or(QString()).trimmed();
    if (!porta.isEmpty())
        consulta.addQueryItem(QStringLiteral("port"), porta);
    QString uri = QStringLiteral("postgresql://");
    if (!usuario.isEmpty())
        uri += QString::fromLatin1(QUrl::toPercentEncoding(usuario)) + QLatin1Char('@');
    uri += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(banco));
    if (!consulta.isEmpty())
        uri += QLatin1Char('?') + consulta.toString(QUrl::FullyEncoded);
    return uri;
}

QString Settings::operadora() const {
    return read(filePath(), KeyOperator).value_or(QString());
}

void Settings::gravaPadroesAusentes() {
    QList<std::pair<QString, QString>> ausentes;
    if (!read(filePath(), KeyFolder))
        ausentes.append({KeyFolder, programFolder_});
    if (!read(filePath(), KeyOperator))
        ausentes.append({KeyOperator, QString()});
    if (!ausentes.isEmpty())
        write(filePath(), ausentes);
}

void Settings::setDiretorioBase(const QString& folder) {
    write(filePath(), {{KeyFolder, folder}});
}

void Settings::confirmaDiretorioBase(const QString& folder) {
    if (!QFileInfo(databaseFile(folder)).isFile())
        throw RuleError(QStringLiteral("Arquivo \"ZEP.mdb\" não existe no diretório especificado"));
    setDiretorioBase(folder);
}

void Settings::setOperadora(const QString& registration) {
    write(filePath(), {{KeyOperator, registration}});
}

QString Settings::databaseFile(const QString& folder) {
    return folder + QStringLiteral("/ZEP.MDB");
}

} // namespace zep

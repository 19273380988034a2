/*
 * Sets the process's locale variables before Qt reads them, and installs two translators on the
 * application: Qt's own Brazilian Portuguese file and a small fixed table of the texts that file
 * lacks. The table is installed after the file, so Qt asks it first. For any other text the table
 * returns an empty string, and Qt then falls through to the file.
 */
#include "common/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>

namespace zep {

namespace {

// The texts of Qt's dialogs that Qt's own Brazilian Portuguese translation leaves in English.
class TextosQueFaltam : public QTranslator {
public:
    using QTranslator::QTranslator;

    // Reports itself non-empty although it loads no file, so it is not treated as a translator
    // with nothing to offer.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        static const struct {
            const char* context;
            const char* source;
            const char* text;
        } textos[] = {
            {"QAbstractFileIconProvider", "Folder", "Pasta"},
            {"QAbstractFileIconProvider", "File", "Arquivo"},
            {"QAbstractFileIconProvider", "Drive", "Unidade"},
            {"QAbstractFileIconProvider", "Shortcut", "Atalho"},
            {"QAbstractFileIconProvider", "Unknown", "Desconhecido"},
        };
        // A null context or source text matches nothing.
        if (!context || !sourceText)
            return {};
        for (const auto& t : textos)
            if (std::strcmp(context, t.context) == 0 && std::strcmp(sourceText, t.source) == 0)
                return QString::fromUtf8(t.text);
        return {};
    }
};

} // namespace

void prepareQtLocale() {
    const QByteArray todas = qgetenv("LC_ALL");
    // Each category not set on its own takes LC_ALL's value, and then LC_ALL is removed so that
    // the LC_TIME set below takes effect.
    if (!todas.isEmpty()) {
        for (const char* categoria : {"LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES"})
            if (qgetenv(categoria).isEmpty())
                qputenv(categoria, todas);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "pt_BR.UTF-8");
}

bool installQtTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    const bool loaded = translator->load(QStringLiteral("qtbase_pt_BR"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                        QCoreApplication::installTranslator(translator);
    // A translator that failed to load or to install is freed; the table is installed either way.
    if (!loaded)
        delete translator;
    // Installed last, so asked first; it answers only for the texts Qt's translation lacks.
    QCoreApplication::installTranslator(new TextosQueFaltam(&app));
    return loaded;
}

} // namespace zep

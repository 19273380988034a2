/*
 * Helpers every RegistroDetalhe shares: field lookup by name, the key's values and the search for
 * a required field left empty. Each call takes a fresh list from campos() and scans it in order,
 * and the first match wins.
 */
#include "common/RegistroDetalhe.h"

#include <QDate>
#include <QDateTime>

namespace zep {

namespace {

// Day zero of the date-times the records hold: a field holding it was never filled.
const QDate DiaZero(1899, 12, 30);

bool soBrancos(const QString& text) {
    // Any code point up to the space counts as blank, so an empty text is blank too.
    for (const QChar c : text)
        if (c > u' ')
            return false;
    return true;
}

} // namespace

std::optional<RegistroDetalhe::Campo> RegistroDetalhe::campo(const QString& nome) const {
    for (Campo& c : campos())
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return std::move(c);
    return std::nullopt;
}

QVariantList RegistroDetalhe::chave() const {
    const QList<Campo> todos = campos();
    QVariantList valores;
    for (const QString& nome : camposChave()) {
        QVariant valor;
        for (const Campo& c : todos)
            if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) {
                valor = c.valor;
                break;
            }
        // A key field not found still adds an entry, so the values stay aligned with
        // camposChave().
        valores << valor;
    }
    return valores;
}

std::optional<RegistroDetalhe::Campo> RegistroDetalhe::primeiroObrigatorioVazio() const {
    for (Campo& c : campos())
        if (c.obrigatorio && semValor(c))
            return std::move(c);
    return std::nullopt;
}

bool RegistroDetalhe::semValor(const Campo& campo) {
    const QVariant& valor = campo.valor;
    if (!valor.isValid() || valor.isNull())
        return true;
    switch (campo.tipo) {
    case Tipo::Texto:
        return soBrancos(valor.toString());
    case Tipo::DataHora:
        if (valor.metaType() == QMetaType::fromType<QDateTime>()) {
            const QDateTime momento = valor.toDateTime();
            // A date-time counts as empty only at midnight of day zero; any other time of that day
            // is a value.
            return !momento.isValid() || momento == QDateTime(DiaZero, QTime(0, 0));
        }
        if (valor.metaType() == QMetaType::fromType<QDate>())
            return !valor.toDate().isValid() || valor.toDate() == DiaZero;
        // A date field holding any other type counts as empty when it converts to the number 0.
        return valor.canConvert<double>() && valor.toDouble() == 0.0;
    case Tipo::Numero:
    case Tipo::Outro:
        break;
    }
    return false;
}

} // namespace zep

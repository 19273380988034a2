#pragma once

#include "common/ConflitoAtualizacao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace zep {

// A set of records as a detail window sees it: the set the window edits (usually the one record read by
// its key) or the list that record belongs to. The detail window's machinery (required fields, save,
// undo, delete, navigation, putting the list back on the saved record) works against this, whatever keeps
// the records. Positions, edits and pending changes follow the usual cursor model: one current record; an
// edit or insertion in progress until it is posted (grava) or dropped (cancela); posted changes pending
// until they are applied (aplica) where the records are kept.
class RegistroDetalhe {
public:
    enum class Tipo { Texto, Numero, DataHora, Outro };
    enum class Estado { Navegando, Editando, Inserindo };

    struct Campo {
        QString nome;
        QString rotulo; // the label the user knows the field by
        Tipo tipo = Tipo::Texto;
        bool obrigatorio = false;
        QVariant valor; // as edited; a null QVariant when empty
    };

    // Answers what to do with a change refused because its record was changed or removed meanwhile, or
    // because its key exists already; gets the engine's message.
    using TratadorConflito = std::function<AcaoConflito(const QString& mensagem)>;

    virtual ~RegistroDetalhe() = default;

    // The set's name, for the messages to the program's developer.
    virtual QString nome() const = 0;

    // Opens the set with its parameters in order (the key values of the record to read); with none it
    // opens as it is.
    virtual void abre(const QVariantList& parametros) = 0;
    virtual void fecha() = 0;
    virtual bool aberto() const = 0;
    // No record; an insertion in progress does not count.
    virtual bool vazio() const = 0;
    virtual Estado estado() const = 0;

    // The fields of the current record in order, with the values as edited.
    virtual QList<Campo> campos() const = 0;
    // Sets a field of the current record, beginning its edit when none is in progress.
    virtual void setValor(const QString& campo, const QVariant& valor) = 0;
    // The fields that identify a record.
    virtual QStringList camposChave() const = 0;

    // The current record changed since its edit or insertion began.
    virtual bool modificado() const = 0;
    // Posted changes wait to be applied.
    virtual bool temPendentes() const = 0;

    // Posts the edit or insertion in progress.
    virtual void grava() = 0;
    // Drops the edit or insertion in progress; the record that was current before it is current again.
    virtual void cancela() = 0;
    // Begins a new record, posting a changed edit first.
    virtual void insere() = 0;
    // Deletes the current record (a pending change until applied).
    virtual void exclui() = 0;
    // Applies the pending changes where the records are kept; false when any was not applied. A change
    // refused because its record was changed or removed meanwhile goes to tratadorConflito(), whose answer
    // decides what becomes of it. The handler shows a window: implementations call it with no write
    // transaction open.
    virtual bool aplica() = 0;
    // Drops every change not yet applied, the edit in progress included.
    virtual void descartaPendentes() = 0;
    // Reads the set again from where it is kept, staying on the same record when it still exists; a set
    // kept only in memory stays as it is.
    virtual void atualiza() = 0;

    virtual bool somenteLeitura() const = 0;
    virtual void setSomenteLeitura(bool somenteLeitura) = 0;

    virtual void primeiro() = 0;
    virtual void anterior() = 0;
    virtual void proximo() = 0;
    virtual void ultimo() = 0;
    // Makes current the first record whose named fields hold the values; false (and no move) when none.
    virtual bool localiza(const QStringList& campos, const QVariantList& valores) = 0;

    // A field the user may not change (a key while the record is altered); sets without such fields
    // ignore it.
    virtual void setCampoSomenteLeitura(const QString&, bool) {}
    // Reads again the lists that the fields' lookups show; sets without lookups ignore it.
    virtual void reabreConsultas() {}

    // The field of the current record with that name, compared case-insensitively.
    std::optional<Campo> campo(const QString& nome) const;
    // The values of the key fields in the current record (an invalid QVariant for a key field missing).
    QVariantList chave() const;
    // The first required field, in order, that is not filled (semValor).
    std::optional<Campo> primeiroObrigatorioVazio() const;
    // Null; a text of blanks and control characters only; a date-time of zero (30/12/1899) or none.
    static bool semValor(const Campo& campo);

    const TratadorConflito& tratadorConflito() const { return tratador_; }
    void setTratadorConflito(TratadorConflito tratador) { tratador_ = std::move(tratador); }

private:
    TratadorConflito tratador_;
};

} // namespace zep

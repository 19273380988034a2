#include "data/CadastroOperadora.h"

#include "common/ControlCharacters.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "data/TdmZEP.h"

#include <QRegularExpression>

namespace zep {

namespace {

CadastroOperadora::Resultado recusa(CadastroOperadora::Resultado r, CadastroOperadora::Campo foco,
                                    const QString& mensagem, MessageKind tipo = MessageKind::Error) {
    r.foco = foco;
    r.mensagem = mensagem;
    r.tipo = tipo;
    return r;
}

// Digits only, zero-padded to the width; nothing when there is no digit or more digits than the width,
// which the check of the field then refuses.
std::optional<QString> normaliza(const QString& texto, int largura) {
    const QString digitos = SomenteDigitos(texto);
    if (digitos.isEmpty() || digitos.size() > largura)
        return std::nullopt;
    return CompletaZeros(digitos, largura);
}

} // namespace

CadastroOperadora::CadastroOperadora(TdmZEP& dm, int modo) : dm_(dm), modo_(modo) {}

OperatorRow CadastroOperadora::inicial() const {
    return modo_ == Alteracao ? dm_.operadoraAtual() : OperatorRow{};
}

CadastroOperadora::Resultado CadastroOperadora::confirma(const QString& registroDigitado,
                                                         const QString& razao, const QString& cnpjDigitado) {
    Resultado r;
    const bool inclusao = modo_ != Alteracao;
    // The key the row is written under: the typed one for a new operator, the stored one for an edit.
    const QString chave = inclusao ? registroDigitado : dm_.operadoraAtual().NR_REGS_OPER;

    // The field's mask alone ("-") is an empty field, as the dialog shows it.
    if (QString(chave).remove(u'-').trimmed().isEmpty())
        return recusa(r, Campo::Registro, QStringLiteral("Entre com o código da operadora"),
                      MessageKind::Warning);
    // A new registration is typed as digits, optionally "NNNNN-D": any other character (a letter, a
    // full-width digit) is not silently dropped.
    static const QRegularExpression forma(QStringLiteral("^(?:[0-9]+|[0-9]{5}-[0-9])$"));
    if (inclusao && !forma.match(chave.trimmed()).hasMatch())
        return recusa(r, Campo::Registro, QStringLiteral("Código da operadora inválido!"));
    r.registroNormalizado = normaliza(chave, TamanhoRegistro);
    if (!r.registroNormalizado || !ValidaRegistroOperadora(*r.registroNormalizado))
        return recusa(r, Campo::Registro, QStringLiteral("Código da operadora inválido!"));
    const QString registro = inclusao ? *r.registroNormalizado : chave;
    if (inclusao && dm_.ExisteOperadora(registro))
        return recusa(r, Campo::Registro, QStringLiteral("Esta operadora já foi cadastrada!"));

    // A name of blanks is no name; it would also sort first in every list.
    const QString nome = razao.trimmed();
    if (nome.isEmpty())
        return recusa(r, Campo::Razao, QStringLiteral("Entre com a razão social da operadora"));
    if (const std::optional<QChar> c = firstControlCharacter(nome))
        return recusa(r, Campo::Razao, controlCharacterRefusal(*c));
    if (nome.size() > TamanhoRazao)
        return recusa(
            r, Campo::Razao,
            QStringLiteral("A razão social da operadora deve ter no máximo %1 caracteres").arg(TamanhoRazao));

    if (cnpjDigitado.trimmed().isEmpty())
        return recusa(r, Campo::CNPJ, QStringLiteral("Entre com o CNPJ da operadora"));
    r.cnpjNormalizado = normaliza(cnpjDigitado, TamanhoCNPJ);
    if (!r.cnpjNormalizado || !ValidaCNPJCPF(*r.cnpjNormalizado, 0))
        return recusa(r, Campo::CNPJ, QStringLiteral("CNPJ inválido"));
    if (dm_.ExisteCNPJ(*r.cnpjNormalizado, registro))
        return recusa(r, Campo::CNPJ, TdmZEP::CNPJJaCadastrado);

    const OperatorRow row{registro, nome, *r.cnpjNormalizado,
                          inclusao ? QString() : dm_.operadoraAtual().TX_EMAIL};
    try {
        dm_.GravaOperadora(row, inclusao);
    } catch (const RuleError& e) {
        // Another workstation stored the CNPJ after the check above.
        return recusa(r, e.text() == TdmZEP::CNPJJaCadastrado ? Campo::CNPJ : Campo::Nenhum, e.text());
    }
    r.gravado = true;
    r.operadora = row;
    return r;
}

} // namespace zep

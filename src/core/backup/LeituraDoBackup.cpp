#include "backup/LeituraDoBackup.h"

#include "common/ArquivoComum.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Windows1252.h"

#include <QFile>
#include <zlib.h>

namespace zep {

namespace {

constexpr qint64 BlockSize = 64 * 1024;
// windowBits above 15 asks zlib for a gzip header and trailer.
constexpr int GzipWindowBits = 15 + 16;

[[noreturn]] void corrompido() {
    throw Error(QStringLiteral("Arquivo de recuperação está aberto ou corrompido"));
}

// Owns an inflate stream so that every way out releases it.
class Inflater {
public:
    Inflater() { ok_ = inflateInit2(&stream_, GzipWindowBits) == Z_OK; }
    ~Inflater() {
        if (ok_)
            inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    bool ok() const { return ok_; }
    z_stream* get() { return &stream_; }

private:
    z_stream stream_{};
    bool ok_ = false;
};

int tamanhoDoRegistro(const QByteArray& codigo) {
    using C = CopiaDeSeguranca;
    static const std::pair<const char*, int> tamanhos[] = {
        {"A1", C::TamanhoA1}, {"B1", C::TamanhoB1}, {"C1", C::TamanhoC1}, {"D1", C::TamanhoD1},
        {"E1", C::TamanhoE1}, {"F1", C::TamanhoF1}, {"Z1", C::TamanhoZ1}};
    for (const auto& [c, tamanho] : tamanhos)
        if (codigo == c)
            return tamanho;
    return -1;
}

// The lines as the file's bytes end them: checks each and counts the records.
class Linhas {
public:
    Linhas(quint16 chave, const std::function<void(const QString&)>& linha) : chave_(chave), linha_(linha) {}

    void recebe(const char* dados, qsizetype tamanho) {
        pendente_.append(dados, tamanho);
        qsizetype inicio = 0;
        for (qsizetype fim; (fim = pendente_.indexOf("\r\n", inicio)) >= 0; inicio = fim + 2)
            uma(pendente_.mid(inicio, fim - inicio));
        pendente_.remove(0, inicio);
        // No record is longer than A1: a longer stretch without a line end is not a backup.
        if (pendente_.size() > CopiaDeSeguranca::TamanhoA1 + 1)
            corrompido();
    }

    CopiaDeSeguranca::Registros termina() const {
        if (!pendente_.isEmpty() || !fechado_)
            corrompido();
        return n_;
    }

private:
    void uma(const QByteArray& embaralhada) {
        if (fechado_)
            corrompido();
        const QByteArray bytes = DeslocaCaracteres(embaralhada, chave_, 1);
        const QByteArray codigo = bytes.left(2);
        if (tamanhoDoRegistro(codigo) != bytes.size())
            corrompido();
        const QString texto = Windows1252::decode(bytes);
        switch (codigo.at(0)) {
        case 'A':
            ++n_.A1;
            break;
        case 'B':
            ++n_.B1;
            break;
        case 'C':
            ++n_.C1;
            break;
        case 'D':
            ++n_.D1;
            break;
        case 'E':
            ++n_.E1;
            break;
        case 'F':
            ++n_.F1;
            break;
        default:
            confereZ1(texto);
            break;
        }
        linha_(texto);
    }

    void confereZ1(const QString& z1) {
        const qint64 esperado[] = {n_.total(), n_.A1, n_.B1, n_.C1, n_.D1, n_.E1, n_.F1};
        for (int i = 0; i < 7; ++i) {
            const QString campo = z1.mid(2 + 6 * i, 6);
            bool ok = false;
            const qint64 valor = campo.toLongLong(&ok);
            if (!ok || campo.size() != 6 || !campo.front().isDigit() || valor != esperado[i])
                corrompido();
        }
        fechado_ = true;
    }

    quint16 chave_;
    const std::function<void(const QString&)>& linha_;
    QByteArray pendente_;
    CopiaDeSeguranca::Registros n_;
    bool fechado_ = false;
};

} // namespace

CopiaDeSeguranca::Registros LeituraDoBackup::le(const QString& arquivo, quint16 chaveDoArquivo,
                                                const std::function<void(const QString&)>& linha) {
    const std::unique_ptr<QFile> in = ArquivoComum::abre(arquivo);
    Inflater inflater;
    if (!inflater.ok())
        throw Error(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": a descompactação não pôde ser iniciada.")
                .arg(arquivo));
    Linhas linhas(chaveDoArquivo, linha);
    QByteArray entrada(BlockSize, Qt::Uninitialized);
    QByteArray saida(BlockSize, Qt::Uninitialized);
    z_stream* z = inflater.get();
    bool fim = false;
    while (!fim) {
        const qint64 lidos = in->read(entrada.data(), BlockSize);
        if (lidos < 0)
            throw Error(
                QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(arquivo, in->errorString()));
        if (lidos == 0)
            corrompido(); // the stream ended before its trailer
        z->next_in = reinterpret_cast<Bytef*>(entrada.data());
        z->avail_in = uInt(lidos);
        do {
            z->next_out = reinterpret_cast<Bytef*>(saida.data());
            z->avail_out = uInt(BlockSize);
            const int r = inflate(z, Z_NO_FLUSH);
            if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR)
                corrompido();
            linhas.recebe(saida.constData(), BlockSize - qint64(z->avail_out));
            if (r == Z_STREAM_END) {
                fim = true;
                break;
            }
            if (r == Z_BUF_ERROR && z->avail_in == 0)
                break;
        } while (z->avail_out == 0 || z->avail_in > 0);
    }
    return linhas.termina();
}

} // namespace zep

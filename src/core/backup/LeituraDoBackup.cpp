/*
 * Turns a gzip-compressed, byte-scrambled backup stream into checked record lines. le reads the
 * device in blocks and inflates each one through Inflater. Every inflated block goes to Linhas,
 * which cuts it at CR LF, unscrambles each line with one fixed shift, checks its code, length and
 * counts, and hands it to the callback. The file passes only when zlib reports the stream end and
 * termina() then finds no partial line and a matching Z1.
 */
#include "backup/LeituraDoBackup.h"

#include "common/ArquivoComum.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "common/Progresso.h"
#include "common/Windows1252.h"

#include <QFile>
#include <zlib.h>

namespace zep {

namespace {

// Sizes both the compressed read buffer and the inflate output buffer.
constexpr qint64 BlockSize = 64 * 1024;
// windowBits above 15 asks zlib for a gzip header and trailer.
constexpr int GzipWindowBits = 15 + 16;

[[noreturn]] void recusa() {
    throw Error(LeituraDoBackup::corrompido());
}

// Owns an inflate stream so that every way out releases it.
class Inflater {
public:
    // The destructor ends the stream only if inflateInit2 succeeded.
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

// The -1 returned for an unknown code never equals a line length, which is at least 2, so such a
// line is refused.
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
    Linhas(quint16 chave, const std::function<void(const QByteArray&)>& linha) : linha_(linha) {
        // The shift that undoes the scrambling, the same for every byte.
        desloca_ = quint8(DeslocaCaracteres(QByteArray(1, '\0'), chave, 1).at(0));
    }

    // Complete lines are cut from pendente_, and the unterminated tail waits for the next block,
    // so a CR LF split across blocks still joins. The size limit adds 1 for such a trailing CR.
    void recebe(const char* dados, qsizetype tamanho) {
        pendente_.append(dados, tamanho);
        qsizetype inicio = 0;
        for (qsizetype fim; (fim = pendente_.indexOf("\r\n", inicio)) >= 0; inicio = fim + 2)
            uma(pendente_.constData() + inicio, fim - inicio);
        pendente_.remove(0, inicio);
        // No record is longer than A1: a longer stretch without a line end is not a backup.
        if (pendente_.size() > CopiaDeSeguranca::TamanhoA1 + 1)
            recusa();
    }

    // Leftover bytes mean the last line has no CR LF; fechado_ still false means no Z1 arrived.
    CopiaDeSeguranca::Registros termina() const {
        if (!pendente_.isEmpty() || !fechado_)
            recusa();
        return n_;
    }

private:
    // Lines after the Z1, or shorter than a code, are refused. The code must give exactly this
    // line's length, so only A1 to F1 and Z1 reach the switch, and default is the Z1. bytes_ is
    // reused, so the next line overwrites what the callback saw.
    void uma(const char* embaralhada, qsizetype tamanho) {
        if (fechado_ || tamanho < 2)
            recusa();
        bytes_.resize(tamanho);
        for (qsizetype i = 0; i < tamanho; ++i)
            bytes_[i] = char(quint8(quint8(embaralhada[i]) + desloca_));
        if (tamanhoDoRegistro(bytes_.first(2)) != tamanho)
            recusa();
        switch (bytes_.at(0)) {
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
            confereZ1(bytes_);
            break;
        }
        linha_(bytes_);
    }

    // Seven six-digit counts start at byte 2: the total, then A1 to F1, each equal to what was
    // counted before it. For example, a file of one A1 and four B1 needs "000001" and "000004" in
    // those two fields and zeros for C1 to F1.
    void confereZ1(const QByteArray& z1) {
        const qint64 esperado[] = {n_.total(), n_.A1, n_.B1, n_.C1, n_.D1, n_.E1, n_.F1};
        for (int i = 0; i < 7; ++i) {
            qint64 valor = 0;
            for (const char c : z1.sliced(2 + 6 * i, 6)) {
                if (c < '0' || c > '9')
                    recusa();
                valor = valor * 10 + (c - '0');
            }
            if (valor != esperado[i])
                recusa();
        }
        fechado_ = true;
    }

    quint8 desloca_ = 0;
    const std::function<void(const QByteArray&)>& linha_;
    QByteArray pendente_;
    QByteArray bytes_;
    CopiaDeSeguranca::Registros n_;
    bool fechado_ = false;
};

} // namespace

QString LeituraDoBackup::corrompido() {
    return QStringLiteral("Arquivo de recuperação está aberto ou corrompido");
}

CopiaDeSeguranca::Registros LeituraDoBackup::le(QIODevice& in, const QString& arquivo, quint16 chaveDoArquivo,
                                                const std::function<void(const QByteArray&)>& linha,
                                                Progresso* progresso) {
    Inflater inflater;
    if (!inflater.ok())
        throw Error(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": a descompactação não pôde ser iniciada.")
                .arg(arquivo));
    Linhas linhas(chaveDoArquivo, linha);
    QByteArray entrada(BlockSize, Qt::Uninitialized);
    QByteArray saida(BlockSize, Qt::Uninitialized);
    z_stream* z = inflater.get();
    const qint64 tamanho = in.size();
    qint64 lido = 0;
    bool fim = false;
    while (!fim) {
        if (progresso) {
            progresso->verifica();
            // Progress is thousandths of compressed bytes read against the device size: 32768 of
            // 131072 gives 250.
            progresso->informa(tamanho > 0 ? int(std::min<qint64>(lido * 1000 / tamanho, 1000)) : 0, 1000,
                               QStringLiteral("Lendo o arquivo"));
        }
        const qint64 lidos = in.read(entrada.data(), BlockSize);
        if (lidos < 0)
            throw Error(
                QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(arquivo, in.errorString()));
        if (lidos == 0)
            recusa(); // the stream ended before its trailer
        lido += lidos;
        z->next_in = reinterpret_cast<Bytef*>(entrada.data());
        z->avail_in = uInt(lidos);
        // Inflates the same input again while the output came back full or input remains.
        do {
            z->next_out = reinterpret_cast<Bytef*>(saida.data());
            z->avail_out = uInt(BlockSize);
            const int r = inflate(z, Z_NO_FLUSH);
            // Z_BUF_ERROR only means no progress was possible; any other code means a damaged
            // stream.
            if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR)
                recusa();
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

// Each line is decoded from Windows-1252 before the callback sees it; no progress is reported.
CopiaDeSeguranca::Registros LeituraDoBackup::le(const QString& arquivo, quint16 chaveDoArquivo,
                                                const std::function<void(const QString&)>& linha) {
    const std::unique_ptr<QFile> in = ArquivoComum::abre(arquivo);
    return le(*in, arquivo, chaveDoArquivo,
              [&linha](const QByteArray& bytes) { linha(Windows1252::decode(bytes)); });
}

} // namespace zep

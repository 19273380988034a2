#pragma once

#include "common/AtomicFile.h"
#include "data/Rows.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace zep {

class TdmAnexoIIA;
class TdmAnexoIII;
class TdmAnexoIV;
class TdmZEP;

// How a submission file travels: written to a folder for delivery on a disk (every line scrambled, the
// file then compressed), or plain for the transmitter program. The numbers are the submission window's
// modes.
enum class SubmissionMode { Disk = 0, Transmitter = 1 };

// Writes the submission file of an operator's quarter: the header A1,
// per portfolio row its B1 and the C1 records of its expense rows, from 2005 the annex records D1, E1 and
// F1, and the trailer Z1 with the counts. Rows come in the order the data modules open them. Lines are
// Windows-1252 and end with CR LF, except Z1, which ends the file. In disk mode every line is scrambled
// with DeslocaCaracteres (forward, under the file key) before its line end.
//
// The writer reads the quarter itself and leaves the data module's open rows alone. A character of the
// database without a Windows-1252 form, or a control character in a text field, stops the writing with a
// zep::Error naming the record: the regulator must never receive a silently replaced name, nor a line break
// that would split a record in two.
class SubmissionFileWriter {
public:
    struct Counts {
        int B1 = 0;
        int C1 = 0;
        int D1 = 0;
        int E1 = 0;
        int F1 = 0;
        // Every line of the file, A1 and Z1 included.
        int total() const { return B1 + C1 + D1 + E1 + F1 + 2; }
    };

    SubmissionFileWriter(TdmZEP& zep, TdmAnexoIIA& anexoIIA, TdmAnexoIII& anexoIII, TdmAnexoIV& anexoIV);

    // The record lines as text, without line ends, in file order, read in one snapshot of the database:
    // the operator's quarter, with the expense table in force (quadroAnterior when the quarter's row does
    // not decide it). The data module's open rows and the context are left alone.
    QList<QString> linhas(const OperatorRow& operadora, const QDate& trimestre, int quadroAnterior);
    // The same for the current operator, TrimestreAtual and QuadroAtual.
    QList<QString> linhas();
    // The bytes of a file of these lines in the given mode; fileKey scrambles the lines in disk mode.
    // A character without a Windows-1252 form stops it with a zep::Error naming the record.
    static QByteArray conteudo(const QList<QString>& linhas, SubmissionMode mode, quint16 fileKey);
    // The whole file's bytes in the given mode.
    QByteArray conteudo(SubmissionMode mode, quint16 fileKey);
    // Writes the file through AtomicFile: the name holds the old file until the new one is complete.
    // Throws zep::Error with the file system's reason when it cannot be written.
    Counts grava(const QString& filePath, SubmissionMode mode, quint16 fileKey,
                 AtomicFile::Access access = AtomicFile::Access::Shared, const QStringList& protegidos = {});

    // The counts of the last linhas(), conteudo() or grava().
    const Counts& counts() const { return counts_; }

private:
    QList<QString> leLinhas(const OperatorRow& operadora, const QDate& trimestre, int quadroAnterior);
    QString registroA1(const OperatorRow& operadora, const AcompanhamentoRow& acomp);

    TdmZEP& zep_;
    TdmAnexoIIA& anexoIIA_;
    TdmAnexoIII& anexoIII_;
    TdmAnexoIV& anexoIV_;
    Counts counts_;
};

} // namespace zep

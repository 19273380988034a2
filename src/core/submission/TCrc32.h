#pragma once

#include <QString>
#include <functional>

namespace zep {

class Messenger;

// The CRC-32 of a file (zlib's standard CRC) and its text form, sent to the transmitter with every
// submission file so that it can check the file it reads. A missing file gives 0 and, when
// WindowOnError is set, an error box through the messenger.
class TCrc32 {
public:
    // The messenger may be null: the error box is then not shown anywhere.
    explicit TCrc32(Messenger* messenger = nullptr);

    QString Crc32FileName;
    bool WindowOnError = true;
    // Percent the reading must advance between two progress events; 0 switches the events off.
    int ProgressStep = 0;
    std::function<void(int percent)> OnProgress;

    // Throws zep::Error with the file system's text when the file cannot be opened or read.
    quint32 CalculaCRC();
    QString CRCTexto();
    static QString HexaDoCRC(quint32 value);

    // The percentage of the file read so far by the running or last CalculaCRC.
    int progress() const { return progress_; }

private:
    void raiseProgress(int percent);

    Messenger* messenger_;
    int progress_ = 0;
};

} // namespace zep

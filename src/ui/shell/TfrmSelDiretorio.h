#pragma once

#include <QDialog>

class QLineEdit;

namespace zep {

class Settings;
class Messenger;

// The database-folder dialog: the user points the program at the folder that holds "ZEP.MDB". Accepted only
// when that folder really holds the file; the folder is then stored in ZEP.INI as typed.
class TfrmSelDiretorio : public QDialog {
    Q_OBJECT
public:
    TfrmSelDiretorio(const Settings& settings, Messenger& messenger, QWidget* parent = nullptr);

    QLineEdit* dedtDirBanco() const { return dedtDirBanco_; }

public slots:
    void confirma();

private:
    void procuraPasta();

    const Settings& settings_;
    Messenger& messenger_;
    QLineEdit* dedtDirBanco_;
};

} // namespace zep

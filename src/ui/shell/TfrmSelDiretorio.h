#pragma once

#include "common/SlotGuard.h"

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
    TfrmSelDiretorio(Settings& settings, Messenger& messenger, QWidget* parent = nullptr);

    QLineEdit* dedtDirBanco() const { return dedtDirBanco_; }

public slots:
    void confirma();

private:
    void procuraPasta();

    Settings& settings_;
    SlotGuard guard_;
    QLineEdit* dedtDirBanco_;
};

} // namespace zep

#pragma once

#include <QString>

namespace zep {

// The program's folder: where "ZEP.INI", the "Backup" folder, the help files and (by default) the database
// live. $ZEP_HOME when set, else the per-user data folder ~/.local/share/zeporama; created when missing.
class ProgramFolder {
public:
    // The folder, ending in "/".
    static QString path();
};

} // namespace zep

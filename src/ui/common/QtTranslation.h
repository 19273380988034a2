#pragma once

class QCoreApplication;

namespace zep {

// Makes Qt's own dialogs (file, print, standard buttons) speak Brazilian Portuguese by loading Qt's
// "qtbase_pt_BR" translation from Qt's translations folder. A missing translation is not an error: the
// dialogs then stay in English. Returns whether the translation was loaded.
bool installQtTranslation(QCoreApplication& app);

} // namespace zep

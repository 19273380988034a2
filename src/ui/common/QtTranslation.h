#pragma once

class QCoreApplication;

namespace zep {

// Runs before the QApplication is created. Qt's file dialog writes the files' dates in the system locale,
// which Qt reads from the environment once, rather than in the program's fixed one: the dates' category
// (LC_TIME) is set to Brazilian Portuguese for this process, so that the dialog writes "13/12/2026 18:25".
// A locale for all categories (LC_ALL) would hide it, so its value moves to the categories not set apart.
// Nothing else of the environment changes, and the program's own formatting never reads it.
void prepareQtLocale();

// Makes Qt's own dialogs (file, print, standard buttons) speak Brazilian Portuguese by loading Qt's
// "qtbase_pt_BR" translation from Qt's translations folder, completed with the few texts it lacks (the file
// dialog's "Folder" and its kin). A missing translation is not an error: the dialogs then stay in English
// but for those texts. Returns whether Qt's translation was loaded.
bool installQtTranslation(QCoreApplication& app);

} // namespace zep

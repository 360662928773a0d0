#pragma once

class QCoreApplication;

namespace nalogar {

// Qt's own texts (file and print dialogs, the preview's toolbar, the fields'
// context menus, standard buttons) in Slovenian: Qt's Slovenian translation,
// and the program's own texts where that has none. False when Qt's
// translation is not installed (the program's own texts still apply).
bool InstallSlovenianTranslations(QCoreApplication& app);

}  // namespace nalogar

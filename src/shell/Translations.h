#pragma once

class QCoreApplication;

namespace nalogar {

// Qt's own texts (file and print dialogs, the preview's toolbar, the fields'
// context menus, standard buttons) in Slovenian: Qt's Slovenian translation,
// and the program's own texts where that has none. False when Qt's
// translation is not installed (the program's own texts still apply).
bool InstallSlovenianTranslations(QCoreApplication& app);

// Dates, numbers and names of months and days in Slovenian, whatever the
// system's locale: every widget made afterwards (the date pickers, the
// number fields) takes it. The file dialog's list is dressed the same way
// (FileDialog).
void UseSlovenianLocale();

}  // namespace nalogar

// The table of forms: each entry names its form alone, so the main window,
// the start-up list, the batch and the export command can tell them apart.
#include <gtest/gtest.h>

#include <QSet>

#include "sheets/SheetForms.h"

namespace nalogar {
namespace {

TEST(SheetFormTable, NamesButtonsCellsStartValuesAndWindowsAreEachUsedOnce) {
  QSet<QString> names, buttons, cells, batchButtons;
  QSet<int> startValues;
  for (const SheetForm* form : SheetForms()) {
    SCOPED_TRACE(form->name.toStdString());
    const FormLauncher& l = form->launcher;
    EXPECT_FALSE(names.contains(form->name));
    names << form->name;
    EXPECT_FALSE(buttons.contains(QString::fromLatin1(l.button)));
    buttons << QString::fromLatin1(l.button);
    const QString cell = QStringLiteral("%1:%2:%3").arg(int(l.group)).arg(l.row).arg(l.column);
    EXPECT_FALSE(cells.contains(cell)) << cell.toStdString();
    cells << cell;
    EXPECT_GT(l.startValue, 0);
    EXPECT_FALSE(startValues.contains(l.startValue));
    startValues << l.startValue;
    if (form->batch) {
      EXPECT_FALSE(batchButtons.contains(QString::fromLatin1(form->batch->button)));
      batchButtons << QString::fromLatin1(form->batch->button);
    }
    // Every part of the sheet has its panel in the window, once.
    QSet<int> parts;
    for (const WindowPartDesign& part : form->window.parts) parts << part.part;
    EXPECT_EQ(parts.size(), form->parts());
    EXPECT_EQ(int(form->window.parts.size()), form->parts());
    EXPECT_EQ(int(form->checkOrder.size()), form->parts());
    EXPECT_LE(form->settings.partOffsets, 3) << "the settings dialog has rows for three parts";
  }
}

// A stored "Odpri" keeps its form whatever the order of the table: the
// values are the ones users have stored since the first version.
TEST(SheetFormTable, StartValuesKeepTheirForms) {
  const struct {
    int value;
    const char* form;
  } stored[] = {{1, "qr3"},  {2, "qr1"},      {3, "ocr2"},
                {4, "ocr3"}, {5, "ocr1-top"}, {6, "ocr1-bottom"}};
  for (const auto& s : stored) EXPECT_EQ(Form(s.form).launcher.startValue, s.value) << s.form;
}

}  // namespace
}  // namespace nalogar

/*
 * Writes the export command's help and version answers and runs the --codes mode. AnswerExportHelp
 * is called before a mode is chosen. When -h, --help or --version is among the arguments, it
 * writes the answer through WriteExportOutput and returns that exit code. Otherwise it returns
 * nothing and the caller goes on. The help is built in order: the usage lines handed in, the fixed
 * text on modes, one line per form, the fixed text on options and exit codes, and, when a manual
 * page is found, a line on how to open it.
 */
#include "export/ExportHelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/PurposeCodes.h"
#include "core/Version.h"
#include "export/ExportCommand.h"
#include "sheets/SheetForms.h"

namespace nalogar {
namespace {

// The text is in UTF-16 literals so its Slovenian letters survive; fromUtf16 turns it into a
// QString.
constexpr char16_t kModes[] =
    u"Izvoz plačilnih nalogov UPN programa Nalogar, brez oken.\n"
    u"\n"
    u"Načini:\n"
    u"  --payload          vsebina kode UPN QR vsakega naloga na standardni izhod\n"
    u"                     (bajti ISO-8859-2, kot gredo v simbol)\n"
    u"  --form OBRAZEC     listi obrazca v datoteko PDF, izpolnjeni tako, kot jih\n"
    u"                     natisne \"Tiskaj!\", z zamiki tiskanja iz nastavitev\n"
    u"                     uporabnika, ki ukaz zažene\n"
    u"  --check            preveri naloge, kot jih okno pred tiskanjem na obrazcu\n"
    u"                     --form (privzeto qr1): kar nalog zavrne, kontrolne cifre,\n"
    u"                     znake, ki jih koda QR ne more zapisati, in besedila, ki\n"
    u"                     ne gredo v svoje okence; ena vrstica na nalog in polje\n"
    u"                     na standardni izhod\n"
    u"  --codes            preglednica kod namena plačila (polje kodanamena), ena\n"
    u"                     koda z opisom na vrstico\n"
    u"\n";

// The exit codes it describes, 0, 1 and 2, are kExportOk, kExportWarned and kExportFailed.
constexpr char16_t kOptions[] =
    u"\n"
    u"Možnosti:\n"
    u"  --orders DATOTEKA  datoteka JSON s seznamom nalogov; \"-\" bere standardni\n"
    u"                     vhod\n"
    u"  --out DATOTEKA     datoteka PDF, ki nastane (ali .png: slika vsakega lista);\n"
    u"                     zamenja le navadno datoteko\n"
    u"  --background       izriše tudi prazen obrazec: cel nalog, ki ga zamiki\n"
    u"                     tiskanja ne premaknejo\n"
    u"  --history          zapiše izrisane liste v zgodovino tiskanja programa, v\n"
    u"                     bazo podatkov uporabnika, ki ukaz zažene (brez nje\n"
    u"                     ukaz ne pusti sledi)\n"
    u"  -h, --help         izpiše to pomoč\n"
    u"  --version          izpiše različico\n"
    u"\n"
    u"Izhodna koda je 0 ob uspehu, tudi kadar --form na standardni napaki opozori\n"
    u"na podatke naloga; 1, kadar --check pri katerem nalogu le opozori; 2 ob\n"
    u"napaki, ki jo pove ena vrstica na standardni napaki (na standardnem izhodu\n"
    u"takrat ni ničesar), in kadar --check kateri nalog zavrne.\n";

// "  qr1                enojni obrazec s kodo QR", one line per form.
QString FormLines() {
  QString lines = QStringLiteral(u"Obrazci (OBRAZEC):\n");
  for (const SheetForm* form : SheetForms()) {
    // The name is padded to 19 characters, so titles start in the same column as the mode
    // descriptions above. A longer name is not cut; it pushes its own title right.
    lines += QStringLiteral("  ") + form->name.leftJustified(19) + form->title + QLatin1Char('\n');
  }
  return lines;
}

}  // namespace

QString ManualLine(const QString& programFolder) {
  const QDir folder(programFolder);
  const QString name = QStringLiteral("nalogar-export");
  // Installed, the page is in <prefix>/share/man/man1 beside <prefix>/bin;
  // in a build folder, in data/ beside src/.
  for (const QString& relative :
       {QStringLiteral("../share/man/man1/"), QStringLiteral("../data/")}) {
    // The installed location is tried before the build folder, and the first page that exists
    // decides the line.
    const QFileInfo page(folder.filePath(relative + name + QStringLiteral(".1.gz")));
    if (!page.isFile()) continue;
    // man looks beside the folders of PATH: the program found there is this one.
    const QFileInfo onPath(QStandardPaths::findExecutable(name));
    // Plain "man nalogar-export" is offered only for the installed page, and only when the program
    // found on PATH resolves, through links, to this very program. Otherwise the line gives the
    // page's full path with "man -l".
    const bool found =
        relative.startsWith(QStringLiteral("../share")) && onPath.exists() &&
        onPath.canonicalFilePath() == QFileInfo(folder.filePath(name)).canonicalFilePath();
    return found ? QStringLiteral(u"Več: man %1\n").arg(name)
                 : QStringLiteral(u"Več: man -l %1\n").arg(page.canonicalFilePath());
  }
  // When no page exists, the help ends with the options text.
  return {};
}

int RunCodesMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err) {
  Q_UNUSED(arguments);
  // The codes are joined by line feeds, with one more at the end. The mode takes no options.
  return WriteExportOutput(out, err, (PurposeCodes().join(QLatin1Char('\n')) + '\n').toUtf8());
}

std::optional<int> AnswerExportHelp(const QStringList& arguments, const QStringList& usages,
                                    QIODevice& out, QIODevice& err) {
  // -h or --help is checked first, so it wins when --version is also given.
  if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
    QString help = QStringLiteral(u"Uporaba:\n");
    for (const QString& usage : usages) help += QStringLiteral("  ") + usage + '\n';
    help += QStringLiteral("  nalogar-export --help | --version\n\n");
    help += QString::fromUtf16(kModes) + FormLines() + QString::fromUtf16(kOptions) +
            ManualLine(QCoreApplication::applicationDirPath());
    return WriteExportOutput(out, err, help.toUtf8());
  }
  if (arguments.contains(QStringLiteral("--version"))) {
    return WriteExportOutput(
        out, err,
        QStringLiteral(u"nalogar-export (Nalogar), različica %1\n").arg(kVersionText).toUtf8());
  }
  // Nothing here means the caller goes on to choose a mode.
  return std::nullopt;
}

}  // namespace nalogar

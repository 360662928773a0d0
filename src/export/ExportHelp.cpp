#include "export/ExportHelp.h"

#include "core/Version.h"
#include "export/ExportCommand.h"

namespace nalogar {
namespace {

constexpr char16_t kDescription[] =
    u"Izvoz plačilnih nalogov UPN programa Nalogar, brez oken.\n"
    u"\n"
    u"Načini:\n"
    u"  --payload          vsebina kode UPN QR vsakega naloga na standardni izhod\n"
    u"                     (bajti ISO-8859-2, kot gredo v simbol)\n"
    u"  --form OBRAZEC     listi obrazca (imena so v uporabi zgoraj) v datoteko PDF,\n"
    u"                     izpolnjeni in zamaknjeni tako, kot jih natisne \"Tiskaj!\"\n"
    u"  --check            preveri kontrolne cifre računov in referenc ter znake,\n"
    u"                     ki jih koda QR ne more zapisati; ena vrstica na nalog in\n"
    u"                     polje na standardni izhod\n"
    u"Možnosti:\n"
    u"  --orders DATOTEKA  datoteka JSON s seznamom nalogov\n"
    u"  --out DATOTEKA     datoteka PDF, ki nastane\n"
    u"  --background       izriše tudi prazen obrazec, kot ga kaže predogled\n"
    u"  -h, --help         izpiše to pomoč\n"
    u"  --version          izpiše različico\n"
    u"\n"
    u"Izhodna koda je 0 ob uspehu in 2 ob napaki; napako pove ena vrstica na\n"
    u"standardni napaki, na standardnem izhodu takrat ni ničesar. --check vrne 1,\n"
    u"kadar preverjanje pri katerem nalogu opozarja.\n"
    u"Več: man nalogar-export\n";

}  // namespace

std::optional<int> AnswerExportHelp(const QStringList& arguments, const QStringList& usages,
                                    QIODevice& out, QIODevice& err) {
  if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
    QString help = QStringLiteral(u"Uporaba:\n");
    for (const QString& usage : usages) help += QStringLiteral("  ") + usage + '\n';
    help += QStringLiteral("  nalogar-export --help | --version\n\n");
    help += QString::fromUtf16(kDescription);
    return WriteExportOutput(out, err, help.toUtf8());
  }
  if (arguments.contains(QStringLiteral("--version"))) {
    return WriteExportOutput(
        out, err,
        QStringLiteral(u"nalogar-export (Nalogar), različica %1\n").arg(kVersionText).toUtf8());
  }
  return std::nullopt;
}

}  // namespace nalogar

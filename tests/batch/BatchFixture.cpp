#include "batch/BatchFixture.h"

#include <QDir>

namespace nalogar::test {

namespace {

// Notes every page as the output asks for it.
class Noting final : public report::PageRun {
 public:
  Noting(report::PageRun& run, QList<QStringList>& pages) : m_run(run), m_pages(pages) {}
  QString jobName() const override { return m_run.jobName(); }
  int pageCount() const override { return m_run.pageCount(); }
  using PageRun::page;
  const report::Report* page(int index, report::RenderMode mode, QString& error) override {
    const report::Report* page = m_run.page(index, mode, error);
    if (!page) return page;
    QStringList payers;
    for (const char* name : {"lPlNaslov1", "l2PlNaslov1", "l3PlNaslov1"}) {
      const report::ReportItem* item = page->find(QString::fromLatin1(name));
      if (item) payers << (item->enabled ? item->text : QString());
    }
    m_pages << payers;
    return page;
  }

 private:
  report::PageRun& m_run;
  QList<QStringList>& m_pages;
};

}  // namespace

report::OutputResult RecordingSink::preview(report::PageRun& run) {
  const bool print = printFromPreview.value(previews++, false);
  report::OutputResult result = write(run, {});
  result.pagesOut = print ? result.pagesOut : 0;
  return result;
}

report::OutputResult RecordingSink::print(report::PageRun& run,
                                          const report::PageProgress& progress) {
  ++jobs;
  if (onPrint) onPrint();
  report::OutputResult result = write(run, progress);
  result.printer = QStringLiteral("Tiskalnik");
  return result;
}

report::OutputResult RecordingSink::write(report::PageRun& run,
                                          const report::PageProgress& progress) {
  Noting noting(run, pages);
  return report::WritePdf(noting, QDir(m_folder).filePath(QStringLiteral("job.pdf")),
                          report::RenderMode::Paper, progress);
}

PayerEntry Payer(const QString& naziv, const char* kodanamena) {
  PayerEntry p;
  p.iban = QStringLiteral("056000000012333");
  p.naziv = naziv;
  p.naslov = QStringLiteral(u"Šmartinska cesta 12");
  p.kraj = QStringLiteral(u"Ljubljana");
  p.kodanamena = QString::fromLatin1(kodanamena);
  p.namen = QStringLiteral(u"Članarina");
  p.ref1 = QStringLiteral("SI00");
  p.ref2 = QStringLiteral("2025-") + naziv;
  p.znesek = Money::FromCents(2550);
  p.hasZnesek = true;
  return p;
}

QList<PayerEntry> Payers(const QString& names) {
  QList<PayerEntry> payers;
  for (const QString& name : names.split(QLatin1Char(' '))) payers << Payer(name);
  return payers;
}

AccountEntry Recipient() {
  return {7,
          QStringLiteral("029220012345670"),
          QStringLiteral(u"Društvo Žerjav"),
          QStringLiteral(u"Čopova ulica 3"),
          QStringLiteral(u"Maribor"),
          QString()};
}

}  // namespace nalogar::test

#pragma once

#include <QImage>
#include <QString>

#include <memory>
#include <optional>

#include "platform/report/ReportModel.h"
#include "platform/report/ReportRenderer.h"

class QPdfWriter;
class QPainter;
class QWidget;

namespace nalogar::report {

// A print that could not be done, with the message the user is shown.
struct PrintError {
  QString text;
};
// Nothing when the page went out.
using PrintResult = std::optional<PrintError>;

// A white A4 picture of the page at the given resolution.
QImage RenderToImage(const Report& report, double dpi, RenderMode mode = RenderMode::Paper);

// A PDF file of one or more A4 pages with zero margins. Fonts and other
// per-page set-up are kept for every page of the file.
class PdfOutput {
 public:
  PdfOutput(const QString& path, const QString& title, int dpi = 1200);
  ~PdfOutput();
  PdfOutput(const PdfOutput&) = delete;
  PdfOutput& operator=(const PdfOutput&) = delete;

  PrintResult addPage(const Report& report, RenderMode mode = RenderMode::Paper);
  // Closes the file; a failed output leaves no file behind.
  PrintResult finish();

 private:
  QString m_path;
  std::unique_ptr<QPdfWriter> m_writer;
  std::unique_ptr<QPainter> m_painter;
  std::unique_ptr<PageRenderer> m_renderer;
  int m_pages = 0;
  bool m_failed = false;
};

PrintResult WritePdf(const Report& report, const QString& path,
                     RenderMode mode = RenderMode::Paper);

// Straight to the default printer: full page, A4, zero margins, one copy,
// the report's title as the job name, no dialog.
PrintResult PrintToDefaultPrinter(const Report& report);

// The modal preview (normal state, 600 x 500, the page fitted to the
// window); the user may print from it, without the screen-only items.
// Returns when the window closes.
PrintResult ShowPreview(Report& report, QWidget* parent = nullptr);

// The seam through which print actions reach the preview and the printer.
class PrintSink {
 public:
  virtual ~PrintSink() = default;
  virtual PrintResult preview(Report& report) = 0;
  virtual PrintResult print(Report& report) = 0;
};

// The sink in use: the real preview and printer unless one is installed.
PrintSink& ActivePrintSink();
// Installs a sink (not owned); nullptr restores the real one.
void SetPrintSink(PrintSink* sink);

// A sink that writes each request as a PDF file into a folder:
// "preview-N.pdf" drawn as on the screen, "print-N.pdf" drawn as on paper.
class PdfFilePrintSink final : public PrintSink {
 public:
  explicit PdfFilePrintSink(QString folder) : m_folder(std::move(folder)) {}
  PrintResult preview(Report& report) override;
  PrintResult print(Report& report) override;
  const QStringList& files() const { return m_files; }
  int previews() const { return m_previews; }
  int prints() const { return m_prints; }

 private:
  PrintResult write(Report& report, const QString& stem, RenderMode mode);
  QString m_folder;
  QStringList m_files;
  int m_previews = 0;
  int m_prints = 0;
};

}  // namespace nalogar::report

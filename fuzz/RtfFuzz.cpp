// libFuzzer target for the RTF reader: any bytes must read without a crash,
// a sanitizer report or a hang, and the document must lay out.
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/rtf/RtfReader.h"

namespace {

// Image decoders warn about every broken picture; that is expected here.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "rtf-fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);  // fonts and image plugins need it
  qInstallMessageHandler(Quiet);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  nalogar::RtfDocument read = nalogar::ReadRtf(bytes);
  // Lay the document out as the print box does (189 mm at 96 pixels per inch).
  read.document->setTextWidth(715);
  (void)read.document->size();
  return 0;
}

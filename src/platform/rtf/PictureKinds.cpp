#include "platform/rtf/PictureKinds.h"

#include <QAbstractTextDocumentLayout>
#include <QObject>
#include <QPainter>
#include <QTextDocument>
#include <QTextObjectInterface>

namespace nalogar::rtf {

namespace {

// Draws pictures through the document's own picture drawing (the same
// sizes, the same pixels), with the painter told whether to keep them
// lossless: a PDF otherwise stores every picture as a JPEG.
class PictureDrawing final : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  PictureDrawing(QTextObjectInterface* own, QObject* parent) : QObject(parent), m_own(own) {}

  QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override {
    return m_own->intrinsicSize(document, position, format);
  }
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                  const QTextFormat& format) override {
    const bool lossless = painter->testRenderHint(QPainter::LosslessImageRendering);
    painter->setRenderHint(QPainter::LosslessImageRendering, format.boolProperty(kLosslessPicture));
    m_own->drawObject(painter, rect, document, position, format);
    painter->setRenderHint(QPainter::LosslessImageRendering, lossless);
  }

 private:
  QTextObjectInterface* m_own;
};

}  // namespace

void KeepPictureKinds(QTextDocument& document) {
  QAbstractTextDocumentLayout* layout = document.documentLayout();
  QTextObjectInterface* own = layout->handlerForObject(QTextFormat::ImageObject);
  if (!own || dynamic_cast<PictureDrawing*>(own)) return;
  layout->registerHandler(QTextFormat::ImageObject, new PictureDrawing(own, layout));
}

}  // namespace nalogar::rtf

#include "PictureKinds.moc"

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSizeF>
#include <QString>

namespace nalogar::rtf {

// A \pict group as it is read: its format, its sizes and its data.
class PictureData {
 public:
  enum class Format { None, Png, Jpeg, Unsupported };

  // Largest picture data kept (a bigger picture is dropped whole).
  static constexpr qsizetype kMaxBytes = 16 * 1024 * 1024;

  void SetFormat(Format format) { m_format = format; }
  // \picwgoal / \pichgoal (twips) and \picscalex / \picscaley (percent).
  void SetGoalWidth(int twips) { m_goalWidth = twips; }
  void SetGoalHeight(int twips) { m_goalHeight = twips; }
  void SetScaleX(int percent) { m_scaleX = percent; }
  void SetScaleY(int percent) { m_scaleY = percent; }

  // Hex digits of the group's text; anything else between them is ignored.
  void AppendHex(QByteArrayView text);
  // The raw bytes of \binN.
  void AppendBinary(QByteArrayView bytes);

  Format format() const { return m_format; }
  bool tooBig() const { return m_tooBig; }
  const QByteArray& bytes() const { return m_bytes; }
  int goalWidth() const { return m_goalWidth; }
  int goalHeight() const { return m_goalHeight; }
  int scaleX() const { return m_scaleX; }
  int scaleY() const { return m_scaleY; }

 private:
  bool Reserve(qsizetype more);

  Format m_format = Format::None;
  int m_goalWidth = 0;
  int m_goalHeight = 0;
  int m_scaleX = 100;
  int m_scaleY = 100;
  QByteArray m_bytes;
  int m_highNibble = -1;
  bool m_tooBig = false;
};

// A picture ready for the document: the image and its size on the page in
// pixels at 96 per inch. On failure the image is null and `problem` says why.
struct DecodedPicture {
  QImage image;
  QSizeF size;
  QString problem;
};

// Largest picture decoded, in pixels, so a hostile header cannot make us
// allocate gigabytes.
constexpr qint64 kMaxPicturePixels = 40'000'000;

DecodedPicture DecodePicture(const PictureData& picture);

}  // namespace nalogar::rtf

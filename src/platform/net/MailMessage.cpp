#include "platform/net/MailMessage.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace nalogar {

namespace {

QString OneLine(QString text) {
  text.replace(QRegularExpression("[\\r\\n]+"), " ");
  return text;
}

bool IsAscii(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() > 0x7e) return false;
  }
  return true;
}

// RFC 2047 encoded words of at most 75 characters, split between characters.
QByteArray EncodeHeaderText(const QString& text) {
  if (IsAscii(text)) return text.toLatin1();
  constexpr int kMaxBytes = 45;  // 60 characters of base64 plus the frame
  QList<QByteArray> words;
  QByteArray chunk;
  for (int i = 0; i < text.size();) {
    const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QByteArray bytes = text.mid(i, length).toUtf8();
    if (chunk.size() + bytes.size() > kMaxBytes) {
      words << chunk;
      chunk.clear();
    }
    chunk += bytes;
    i += length;
  }
  if (!chunk.isEmpty()) words << chunk;
  QByteArray result;
  for (const QByteArray& word : words) {
    if (!result.isEmpty()) result += "\r\n ";
    result += "=?utf-8?B?" + word.toBase64() + "?=";
  }
  return result;
}

QByteArray Base64Lines(const QByteArray& data) {
  const QByteArray encoded = data.toBase64();
  QByteArray result;
  for (int i = 0; i < encoded.size(); i += 76) result += encoded.mid(i, 76) + "\r\n";
  return result;
}

QByteArray NormaliseLineEnds(const QString& text) {
  QString result = text;
  result.replace("\r\n", "\n").replace('\r', '\n').replace('\n', "\r\n");
  return result.toUtf8();
}

QByteArray UtcOffset(const QDateTime& date) {
  const int minutes = date.offsetFromUtc() / 60;
  const int magnitude = minutes < 0 ? -minutes : minutes;
  return QString("%1%2%3")
      .arg(minutes < 0 ? '-' : '+')
      .arg(magnitude / 60, 2, 10, QChar('0'))
      .arg(magnitude % 60, 2, 10, QChar('0'))
      .toLatin1();
}

}  // namespace

bool IsPlainAddress(const QString& text) {
  static const QRegularExpression kAddress(
      "\\A[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
      "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+\\z");
  return kAddress.match(text).hasMatch();
}

QByteArray FormatMail(const MailMessage& message, const QDateTime& date) {
  const QLocale c = QLocale::c();
  QByteArray mail;
  mail += "Date: " + c.toString(date, "ddd, dd MMM yyyy hh:mm:ss ").toLatin1() + UtcOffset(date) +
          "\r\n";
  mail += "From: " + OneLine(message.from).toUtf8() + "\r\n";
  mail += "To: " + OneLine(message.to).toUtf8() + "\r\n";
  if (!message.replyTo.isEmpty() && IsPlainAddress(message.replyTo)) {
    mail += "Reply-To: " + message.replyTo.toLatin1() + "\r\n";
  }
  mail += "Subject: " + EncodeHeaderText(OneLine(message.subject)) + "\r\n";
  mail += "MIME-Version: 1.0\r\n";
  mail += "Content-Type: text/plain; charset=utf-8\r\n";
  mail += "Content-Transfer-Encoding: base64\r\n";
  mail += "\r\n";
  mail += Base64Lines(NormaliseLineEnds(message.body));
  return mail;
}

}  // namespace nalogar

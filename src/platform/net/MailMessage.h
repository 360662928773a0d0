#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace nalogar {

// One plain-text e-mail.
struct MailMessage {
  QString from;
  QString to;
  QString replyTo;  // left out when empty
  QString subject;
  QString body;
};

// True for one bare address ("ime@domena.si"): no display name, no list, no
// spaces or line breaks, so it can go into a header as it is.
bool IsPlainAddress(const QString& text);

// The message as it goes over the wire: headers with the subject encoded for
// mail headers, a UTF-8 text/plain body in base64 (lines of 76), CR LF line
// ends. Header values lose any line break, so no text can add a header.
QByteArray FormatMail(const MailMessage& message, const QDateTime& date);

}  // namespace nalogar

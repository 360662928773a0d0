"""SMTP server for the mail tests, on 127.0.0.1 only, with AUTH.

Usage: local_smtp_server.py OUT USER PASSWORD [CERT KEY] [--silent-after-data]
With CERT and KEY it offers STARTTLS and requires it before anything else;
without them it offers no TLS at all. Prints the port, then serves.
Every login attempt appends its mechanism to OUT/logins; every accepted
message is written to OUT/mail-N.json as read by Python's own mail parser.
With --silent-after-data it takes the whole message, writes OUT/data-N and
then never answers again on that connection (not even QUIT).
"""
import asyncio
import json
import logging
import os
import ssl
import sys
import warnings
from email import policy
from email.parser import BytesParser

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

# The server's own warnings about the deliberately weak test set-ups are noise here.
warnings.simplefilter("ignore")
logging.getLogger("mail.log").setLevel(logging.CRITICAL)

SILENT_AFTER_DATA = "--silent-after-data" in sys.argv
ARGS = [a for a in sys.argv[1:] if a != "--silent-after-data"]
OUT, USER, PASSWORD = ARGS[0], ARGS[1].encode(), ARGS[2].encode()
CONTEXT = None
if len(ARGS) > 4:
    CONTEXT = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    CONTEXT.load_cert_chain(ARGS[3], ARGS[4])


def authenticator(server, session, envelope, mechanism, data):
    with open(os.path.join(OUT, "logins"), "a") as f:
        f.write(mechanism + "\n")
    ok = isinstance(data, LoginPassword) and data.login == USER and data.password == PASSWORD
    return AuthResult(success=ok, handled=False)


class Handler:
    async def handle_DATA(self, server, session, envelope):
        if SILENT_AFTER_DATA:
            count = len([n for n in os.listdir(OUT) if n.startswith("data-")])
            with open(os.path.join(OUT, "data-%d" % count), "wb") as f:
                f.write(envelope.original_content)
            await asyncio.sleep(3600)
        message = BytesParser(policy=policy.default).parsebytes(envelope.content)
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": session.ssl is not None,
            "headers": [[name, str(value)] for name, value in message.items()],
            "content_type": message.get_content_type(),
            "charset": message.get_content_charset(),
            "body": message.get_payload(decode=True).decode("utf-8"),
            "raw": envelope.original_content.decode("utf-8", "replace"),
        }
        count = len([n for n in os.listdir(OUT) if n.startswith("mail-")])
        with open(os.path.join(OUT, "mail-%d.json" % count), "w", encoding="utf-8") as f:
            json.dump(record, f)
        return "250 OK"


async def main():
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(Handler(), hostname="smtp.test", tls_context=CONTEXT,
                     require_starttls=CONTEXT is not None, auth_required=True,
                     auth_require_tls=CONTEXT is not None, authenticator=authenticator),
        "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


asyncio.run(main())

"""HTTPS server for the network tests, on 127.0.0.1 only.

Usage: local_https_server.py ROOT CERT KEY
Prints the port it listens on, then serves. Each request looks its path up in
ROOT/routes.json (re-read every time, so a test can change the answers):
  {"/path": {"status": 200, "file": "body-1", "mode": "normal"}}
Modes: normal, nolength (no Content-Length, the end of the body is the end of
the connection), drop (close without an answer), hang (answer nothing for
"seconds"), redirect (to "location"), drip (the body in pieces of "chunk"
bytes every "interval" seconds, with a Content-Length unless "length" is
false), flood ("size" bytes as fast as the client takes them, announced
unless "length" is false), stall (the first "bytes" of the body, then
nothing for "seconds"). Unknown paths get a 404 page.
"""
import http.server
import json
import os
import ssl
import sys
import time

ROOT, CERT, KEY = sys.argv[1], sys.argv[2], sys.argv[3]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        try:
            with open(os.path.join(ROOT, "routes.json"), encoding="utf-8") as f:
                routes = json.load(f)
        except FileNotFoundError:
            routes = {}
        route = routes.get(self.path)
        if route is None:
            self.answer(404, b"<html><body>Not found</body></html>")
            return
        mode = route.get("mode", "normal")
        if mode == "drop":
            self.close_connection = True
            return
        if mode == "hang":
            time.sleep(route.get("seconds", 5))
            self.close_connection = True
            return
        if mode == "flood":
            self.flood(route)
            return
        body = b""
        if "file" in route:
            with open(os.path.join(ROOT, route["file"]), "rb") as f:
                body = f.read()
        if mode == "redirect":
            self.answer(route.get("status", 302), body, [("Location", route["location"])])
        elif mode == "nolength":
            self.send_response(route.get("status", 200))
            self.send_header("Connection", "close")
            self.end_headers()
            for start in range(0, len(body), 4096):
                self.wfile.write(body[start:start + 4096])
                self.wfile.flush()
                time.sleep(0.005)  # so the client sees the body arrive in parts
            self.close_connection = True
        elif mode == "drip":
            self.head(len(body) if route.get("length", True) else None)
            chunk = route.get("chunk", 1)
            for start in range(0, len(body), chunk):
                self.wfile.write(body[start:start + chunk])
                self.wfile.flush()
                time.sleep(route.get("interval", 1))
            self.close_connection = True
        elif mode == "stall":
            self.head(len(body))
            self.wfile.write(body[:route.get("bytes", 0)])
            self.wfile.flush()
            time.sleep(route.get("seconds", 5))
            self.close_connection = True
        else:
            self.answer(route.get("status", 200), body)

    def head(self, length):
        self.send_response(200)
        if length is None:
            self.send_header("Connection", "close")
        else:
            self.send_header("Content-Length", str(length))
        self.end_headers()

    def flood(self, route):
        size = route.get("size", 1 << 31)
        self.head(size if route.get("length", True) else None)
        block = bytes(range(256)) * 256
        sent = 0
        while sent < size:
            piece = block[:min(len(block), size - sent)]
            self.wfile.write(piece)
            sent += len(piece)
        self.close_connection = True

    def answer(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that hangs up on a flood or a drip is expected


server = Server(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(CERT, KEY)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()

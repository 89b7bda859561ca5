#!/usr/bin/env python3
"""HTTPS check acceptor: the local service of the demo and of the upload control's tests.

Listens on 127.0.0.1 on ephemeral ports, one listener per certificate:
  good       localhost certificate from the trusted test CA
  otherhost  certificate for another host name, from the trusted test CA
  untrusted  localhost certificate from a CA that nobody trusts
  tls12      the good certificate, TLS 1.2 at most, with only the AEAD suites of a current
             server (no CBC or SHA-1 suites)

Prints one line "ports good=P otherhost=P untrusted=P tls12=P" on standard output once
every listener accepts connections, then serves until SIGTERM.

The state folder (--dir) holds:
  config          read for every request; lines "status N", "body <%-encoded bytes>",
                  "mode length|chunked", "pieces N" (the body is written in N pieces,
                  each flushed on its own; in chunked mode each piece is one chunk),
                  "location <%-encoded text>" (a Location header with the answer)
  connections     the number of TCP connections accepted so far, over all listeners
  requests/N.txt  request N (from 1), written before the answer is sent, then
  requests/N.p<i> the bytes of its part i (from 1)
  count           the number of requests recorded so far

A request record has tab-separated lines whose fields are %-encoded:
  method M / path P / listener L / header NAME VALUE (each, in order) / body-size N /
  content-type T / parse-error TEXT (when the body is no multipart form) /
  part I NAME FILENAME CONTENT-TYPE SIZE DISPOSITION, where NAME, FILENAME and
  CONTENT-TYPE are "-" when absent and "=" followed by the text when present, and
  DISPOSITION is the part's Content-Disposition header as received.
The multipart body is parsed with the standard library's email package.

Acceptor mode (--save FOLDER) also keeps every check it receives, for comparing with what
was sent: request N's form goes to FOLDER/check-NNNNN/, with
  fields.tsv      one line "NAME<TAB>VALUE" per text part (values %-encoded)
  front.<ext>, rear.<ext>
                  the bytes of the check_front_file and check_back_file parts; <ext> is
                  the extension of the file name sent when it is 1 to 8 letters or digits,
                  else "bin" (the name sent is in fields.tsv and never used as a path)
and, unless the state folder's config says otherwise, each check is answered with
"ACCEPTED <checknum>" (a form without a micr or check_front_file part:
"REJECTED <reason>", status 400).
"""

import argparse
import re
import email.parser
import email.policy
import http.server
import os
import signal
import socket
import ssl
import sys
import threading
import time
import urllib.parse


def enc(text):
    if isinstance(text, str):
        text = text.encode("utf-8", "surrogateescape")
    return urllib.parse.quote_from_bytes(text, safe="")


def opt(text):
    return "-" if text is None else "=" + enc(text)


class State:
    def __init__(self, folder, save=None):
        self.folder = folder
        self.save = save
        self.lock = threading.Lock()
        self.connections = 0
        self.requests = 0
        os.makedirs(os.path.join(folder, "requests"), exist_ok=True)
        if save is not None:
            os.makedirs(save, exist_ok=True)
        self._write("connections", "0\n")
        self._write("count", "0\n")

    def _write(self, name, text):
        path = os.path.join(self.folder, name)
        with open(path + ".tmp", "w") as f:
            f.write(text)
        os.replace(path + ".tmp", path)

    def count_connection(self):
        with self.lock:
            self.connections += 1
            self._write("connections", "%d\n" % self.connections)

    def config(self, default=None):
        cfg = {"status": 200, "body": b"OK", "mode": "length", "pieces": 1, "location": None}
        try:
            with open(os.path.join(self.folder, "config"), "rb") as f:
                lines = f.read().decode("ascii").splitlines()
        except FileNotFoundError:
            if default is not None:
                cfg["status"], cfg["body"] = default
            return cfg
        for line in lines:
            key, _, value = line.partition(" ")
            if key == "status":
                cfg["status"] = int(value)
            elif key == "body":
                cfg["body"] = urllib.parse.unquote_to_bytes(value)
            elif key == "mode":
                cfg["mode"] = value
            elif key == "pieces":
                cfg["pieces"] = max(1, int(value))
            elif key == "location":
                cfg["location"] = urllib.parse.unquote(value)
        return cfg

    def record(self, lines, parts):
        with self.lock:
            self.requests += 1
            n = self.requests
            base = os.path.join(self.folder, "requests", str(n))
            for i, data in enumerate(parts, 1):
                with open("%s.p%d" % (base, i), "wb") as f:
                    f.write(data)
            with open(base + ".txt", "w") as f:
                f.write("".join(line + "\n" for line in lines))
            self._write("count", "%d\n" % n)
            return n


def extension(filename):
    """The extension of a file name sent with a part, when it is a plain one; else "bin"."""
    match = re.search(r"\.([A-Za-z0-9]{1,8})$", filename or "")
    return match.group(1).lower() if match else "bin"


def save_check(folder, n, fields, files):
    """Keeps one check's text parts and files in folder/check-NNNNN; returns the answer."""
    target = os.path.join(folder, "check-%05d" % n)
    os.makedirs(target, exist_ok=True)
    with open(os.path.join(target, "fields.tsv"), "w") as f:
        for name, value in fields:
            f.write("%s\t%s\n" % (enc(name), enc(value)))
    for name, side in (("check_front_file", "front"), ("check_back_file", "rear")):
        if name in files:
            filename, data = files[name]
            with open(os.path.join(target, "%s.%s" % (side, extension(filename))), "wb") as f:
                f.write(data)
    names = dict(fields)
    if "micr" not in names or "check_front_file" not in files:
        missing = "micr" if "micr" not in names else "check_front_file"
        return 400, ("REJECTED missing %s" % missing).encode()
    return 200, ("ACCEPTED %s" % names.get("checknum", "")).encode("utf-8", "surrogateescape")


def parse_form(content_type, body, form=None):
    """Parses a multipart/form-data body; returns (records, part bytes) or raises. With
    `form` (fields, files), also collects its text parts and files there."""
    parser = email.parser.BytesParser(policy=email.policy.HTTP)
    msg = parser.parsebytes(b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body)
    if not msg.is_multipart():
        raise ValueError("not a multipart body")
    if msg.defects:
        raise ValueError("defects: %s" % ", ".join(type(d).__name__ for d in msg.defects))
    records, blobs = [], []
    for i, part in enumerate(msg.iter_parts(), 1):
        if part.defects:
            raise ValueError("part %d defects: %s" % (i, ", ".join(type(d).__name__ for d in part.defects)))
        disposition = part.get("Content-Disposition")
        name = part.get_param("name", header="content-disposition") if disposition else None
        filename = part.get_param("filename", header="content-disposition") if disposition else None
        ctype = part.get("Content-Type")
        data = part.get_payload(decode=True) or b""
        raw = next((v for k, v in part.raw_items() if k.lower() == "content-disposition"), "")
        records.append("part\t%d\t%s\t%s\t%s\t%d\t%s" % (i, opt(name), opt(filename), opt(ctype),
                                                       len(data), enc(raw)))
        blobs.append(data)
        if form is not None and name is not None:
            if filename is None:
                form[0].append((name, data.decode("utf-8", "surrogateescape")))
            else:
                form[1][name] = (filename, data)
    return records, blobs


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):  # quiet
        pass

    def read_body(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            chunks = []
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip(), 16)
                if size == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    return b"".join(chunks)
                chunks.append(self.rfile.read(size))
                self.rfile.readline()
        return self.rfile.read(int(self.headers.get("Content-Length", "0")))

    def do_POST(self):
        self.handle_request(self.read_body())

    def do_GET(self):
        self.handle_request(b"")

    def handle_request(self, body):
        state = self.server.state
        lines = ["method\t" + enc(self.command), "path\t" + enc(self.path),
                 "listener\t" + enc(self.server.name)]
        for name, value in self.headers.raw_items():
            lines.append("header\t%s\t%s" % (enc(name), enc(value)))
        lines.append("body-size\t%d" % len(body))
        ctype = self.headers.get("Content-Type", "")
        lines.append("content-type\t" + enc(ctype))
        parts = []
        form = ([], {}) if state.save is not None else None
        parsed = False
        if ctype.lower().startswith("multipart/"):
            try:
                records, parts = parse_form(ctype, body, form)
                lines.extend(records)
                parsed = True
            except Exception as e:  # the test reads the reason
                lines.append("parse-error\t" + enc(str(e)))
        n = state.record(lines, parts)
        default = None
        if form is not None:
            default = save_check(state.save, n, *form) if parsed else (400, b"REJECTED no form")
        self.answer(state.config(default))

    def answer(self, cfg):
        body, pieces = cfg["body"], cfg["pieces"]
        self.send_response(cfg["status"])
        self.send_header("Content-Type", "text/plain")
        if cfg["location"] is not None:
            self.send_header("Location", cfg["location"])
        chunked = cfg["mode"] == "chunked"
        if chunked:
            self.send_header("Transfer-Encoding", "chunked")
        else:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.flush()
        step = max(1, -(-len(body) // pieces))
        for start in range(0, len(body), step):
            piece = body[start:start + step]
            if chunked:
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            else:
                self.wfile.write(piece)
            self.wfile.flush()
            if pieces > 1:
                time.sleep(0.002)  # let each piece reach the client on its own
        if chunked:
            self.wfile.write(b"0\r\n\r\n")
        self.wfile.flush()


class Listener(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, name, context, state):
        super().__init__(("127.0.0.1", 0), Handler)
        self.name, self.context, self.state = name, context, state

    def get_request(self):
        sock, addr = self.socket.accept()
        # Small writes (headers, then the body) go out at once rather than waiting for the
        # client's delayed acknowledgement.
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.state.count_connection()
        return sock, addr

    def finish_request(self, request, client_address):
        # The TLS handshake runs in the request's own thread; a failed one ends it quietly.
        try:
            tls = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            self.RequestHandlerClass(tls, client_address, self)
        finally:
            try:
                tls.close()
            except OSError:
                pass

    def handle_error(self, request, client_address):
        pass


def context(certs, name, max_version=None):
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(os.path.join(certs, name + ".pem"), os.path.join(certs, name + ".key"))
    if max_version is not None:
        ctx.maximum_version = max_version
        ctx.set_ciphers("ECDHE+AESGCM:ECDHE+CHACHA20")
    return ctx


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dir", required=True, help="state folder")
    ap.add_argument("--certs", required=True, help="folder made by make_certs.sh")
    ap.add_argument("--save", help="acceptor mode: keep each check received in this folder")
    args = ap.parse_args()
    state = State(args.dir, args.save)
    listeners = [
        Listener("good", context(args.certs, "localhost"), state),
        Listener("otherhost", context(args.certs, "otherhost"), state),
        Listener("untrusted", context(args.certs, "untrusted"), state),
        Listener("tls12", context(args.certs, "localhost", ssl.TLSVersion.TLSv1_2), state),
    ]
    for listener in listeners:
        threading.Thread(target=listener.serve_forever, daemon=True).start()
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    print("ports " + " ".join("%s=%d" % (l.name, l.server_address[1]) for l in listeners), flush=True)
    parent = os.getppid()
    while not stop.wait(0.5):
        if os.getppid() != parent:  # the test process is gone: do not outlive it
            break
    for listener in listeners:
        listener.shutdown()
        listener.server_close()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""HTTPS sink for the upload benchmark.

Listens on 127.0.0.1 on an ephemeral port with the certificate and key given, prints
"port P pid N" once it accepts connections (N: this process, which a launcher such as a
version manager's shim may not be), then serves until SIGTERM. Each request's body is
read in full (Content-Length) and dropped; the answer is 200 "accepted" when the whole body
arrived, 411 without a Content-Length and 400 when the connection ends early. Every
connection gets one request and is closed, as each upload opens its own.
"""

import argparse
import os
import signal
import socket
import ssl
import sys
import threading

CHUNK = 1 << 20


def answer(conn, status, text):
    body = text.encode()
    conn.sendall(b"HTTP/1.1 %d %s\r\nContent-Length: %d\r\nContent-Type: text/plain\r\n"
                 b"Connection: close\r\n\r\n%s" % (status, text.encode(), len(body), body))


def serve(context, raw):
    try:
        conn = context.wrap_socket(raw, server_side=True)
    except OSError:
        raw.close()
        return
    try:
        data = b""
        while b"\r\n\r\n" not in data:
            piece = conn.recv(CHUNK)
            if not piece:
                return
            data += piece
            if len(data) > 65536:
                answer(conn, 431, "headers too large")
                return
        head, rest = data.split(b"\r\n\r\n", 1)
        length = None
        for line in head.split(b"\r\n")[1:]:
            name, _, value = line.partition(b":")
            if name.strip().lower() == b"content-length":
                length = int(value.strip())
        if length is None:
            answer(conn, 411, "length required")
            return
        left = length - len(rest)
        buffer = bytearray(CHUNK)
        while left > 0:
            n = conn.recv_into(buffer, min(CHUNK, left))
            if n == 0:
                answer(conn, 400, "incomplete")
                return
            left -= n
        answer(conn, 200, "accepted")
    except (OSError, ValueError):
        pass
    finally:
        conn.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    args = parser.parse_args()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    listener = socket.create_server(("127.0.0.1", 0), backlog=64)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    print("port %d pid %d" % (listener.getsockname()[1], os.getpid()), flush=True)
    while True:
        raw, _ = listener.accept()
        threading.Thread(target=serve, args=(context, raw), daemon=True).start()


if __name__ == "__main__":
    main()

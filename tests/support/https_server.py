"""An HTTPS server for tests of transfers. Prints its port and its certificate's path, and ends with standard input.

/status/N   answers with that status, and points to /echo for a redirect
/cookie     sets a cookie
/gzip       answers "unpacked", compressed
/bomb       answers 2 MB of gzip that unpack to 2 GB of zeros
/bomb-then-wait sends the first 128 KB of that bomb, which unpack to 128 MB, under the length of the whole, and
            waits: a client that stops at its limit ends, and one that reads on waits for its time-out
/big/N      answers N MB of zeros, then prints "big" and how many bytes it sent before the client went
/to-http/P  redirects to P on a plain HTTP server beside this one
/hang       prints a line and never answers
/half       breaks off in the middle of its answer
any other   answers with the request as it arrived
"""

import functools
import gzip
import http.server
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import zlib

MEGABYTE = bytes(1 << 20)


@functools.cache
def bomb(megabytes=2048):
    """Every megabyte compresses on its own to the same block, so the whole is quick to make."""
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
    block = deflate.compress(MEGABYTE) + deflate.flush(zlib.Z_FULL_FLUSH)
    check = 0
    for _ in range(megabytes):
        check = zlib.crc32(MEGABYTE, check)
    header = b"\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff"
    return header + block * megabytes + deflate.flush() + struct.pack("<II", check, (megabytes << 20) & 0xFFFFFFFF)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def answer(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.path.startswith("/status/"):
            self.send(int(self.path.rsplit("/", 1)[1]), b"status", {"Location": "/echo"})
        elif self.path == "/cookie":
            self.send(200, b"", {"Set-Cookie": "flavour=plum"})
        elif self.path == "/gzip":
            self.send(200, gzip.compress(b"unpacked"), {"Content-Encoding": "gzip"})
        elif self.path == "/bomb":
            self.send(200, bomb(), {"Content-Encoding": "gzip"})
        elif self.path == "/bomb-then-wait":
            self.send_response(200)
            self.send_header("Content-Length", len(bomb()))
            self.send_header("Content-Encoding", "gzip")
            self.end_headers()
            self.wfile.write(bomb()[: 128 << 10])
            self.wfile.flush()
            threading.Event().wait()
        elif self.path.startswith("/big/"):
            megabytes = int(self.path.rsplit("/", 1)[1])
            self.send(200, b"", {"Content-Length": megabytes << 20})
            sent = 0
            try:
                for _ in range(megabytes):
                    self.wfile.write(MEGABYTE)
                    sent += len(MEGABYTE)
            finally:
                print("big", sent, flush=True)
        elif self.path.startswith("/to-http/"):
            target = f"http://127.0.0.1:{self.server.plain_port}/{self.path.split('/', 2)[2]}"
            self.send(302, b"", {"Location": target})
        elif self.path == "/half":
            self.send(200, b"half", {"Content-Length": 8})
            self.close_connection = True
        elif self.path == "/hang":
            print("hanging", flush=True)
            threading.Event().wait()
        else:
            self.send(200, f"{self.command} {self.path}\n{self.headers}".encode() + body, {})

    do_GET = do_POST = do_PUT = do_DELETE = answer

    def send(self, status, body, headers):
        self.send_response(status)
        for name, value in {"Content-Length": len(body), **headers}.items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *_):
        pass


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, *_):
        """Clients that refuse the certificate or give up are what the tests are about."""


def main():
    with tempfile.TemporaryDirectory(prefix="vantor-test-") as folder:
        certificate, key = f"{folder}/certificate.pem", f"{folder}/key.pem"
        subprocess.run(
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj /CN=test".split()
            + ["-addext", "subjectAltName=IP:127.0.0.1", "-out", certificate, "-keyout", key],
            check=True,
            capture_output=True,
        )
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(certificate, key)

        plain = Server(("127.0.0.1", 0), Handler)
        threading.Thread(target=plain.serve_forever, daemon=True).start()
        server = Server(("127.0.0.1", 0), Handler)
        server.plain_port = plain.plain_port = plain.server_port
        server.socket = tls.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        print(server.server_port, certificate, sep="\n", flush=True)
        sys.stdin.read()


if __name__ == "__main__":
    main()

"""An HTTPS server for tests of transfers. Prints its port and its certificate's path, and ends with standard input.

/status/N   answers with that status, and points to /echo for a redirect
/cookie     sets a cookie
/gzip       answers "unpacked", compressed
/hang       prints a line and never answers
/half       breaks off in the middle of its answer
any other   answers with the request as it arrived
"""

import gzip
import http.server
import ssl
import subprocess
import sys
import tempfile
import threading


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

        server = Server(("127.0.0.1", 0), Handler)
        server.socket = tls.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        print(server.server_port, certificate, sep="\n", flush=True)
        sys.stdin.read()


if __name__ == "__main__":
    main()

"""HTTPS on loopback: hands posts to the API or the test controls, and serves the pictures."""

import json
import socketserver
import ssl
import sys
from http.server import BaseHTTPRequestHandler

from .deployment import HOST
from .wire import Response, parse_request

MAX_BODY = 32 << 20
CONTROL_PREFIX = "_test/"
# Marks a test's own calls, which are neither recorded nor tampered with.
ARRANGING_HEADER = "X-Vantor-Arranging"


class HttpsServer(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True
    request_queue_size = 128

    api = None
    controls = None

    def __init__(self, port, deployment):
        super().__init__((HOST, port), Exchange)
        self.port = self.server_address[1]
        self._tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        self._tls.load_cert_chain(deployment.certificate, deployment.private_key)

    def get_request(self):
        connection, address = super().get_request()
        # The handshake is left to the connection's thread, so that a silent client holds up nobody.
        return self._tls.wrap_socket(connection, server_side=True, do_handshake_on_connect=False), address

    def handle_error(self, request, client_address):
        client_left = isinstance(sys.exception(), (ConnectionError, ssl.SSLError))
        if not client_left:
            super().handle_error(request, client_address)


class Exchange(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def do_GET(self):
        path = self.path.removeprefix("/")
        if self._is_under_test():
            self._send(self.server.controls.download(path))
        else:
            self._send(self.server.api.pictures.serve(path))

    def do_POST(self):
        length = self.headers.get("Content-Length", "0")
        if not length.isdecimal() or int(length) > MAX_BODY:
            return self._send(Response(status=413))
        path, body = self.path.removeprefix("/"), self.rfile.read(int(length))
        if self.server.controls and path.startswith(CONTROL_PREFIX):
            return self._send(self.server.controls.command(path.removeprefix(CONTROL_PREFIX), json.loads(body or "{}")))

        request = parse_request(path, self.headers.get("Content-Type", ""), body)
        if self._is_under_test():
            self._send(self.server.controls.answer(request))
        else:
            self._send(Response.of(self.server.api.answer(request)))

    def log_message(self, *_):
        pass

    def _is_under_test(self):
        return self.server.controls and ARRANGING_HEADER not in self.headers

    def _send(self, response):
        """Hangs up without a word when there is no response."""
        # One request a connection: a client would quietly repeat a request that dies on a reused one.
        self.close_connection = True
        if response is None:
            return
        self.send_response(response.status)
        self.send_header("Content-Type", response.content_type)
        if response.encoding:
            self.send_header("Content-Encoding", response.encoding)
        self.send_header("Content-Length", str(len(response.body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(response.body)

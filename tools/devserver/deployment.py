"""The secrets of one development deployment, made on first use in its state folder."""

import os
import secrets
import shlex
import subprocess
from pathlib import Path

HOST = "127.0.0.1"


def base_url(port):
    return f"https://{HOST}:{port}/"


class Deployment:
    def __init__(self, folder):
        self.folder = Path(folder).resolve()
        self.folder.mkdir(mode=0o700, parents=True, exist_ok=True)
        self.salt = self._secret("sign-salt", secrets.token_hex(8))
        self.settings_key = self._secret("settings-key", secrets.token_hex(12))
        # The app wants 6 to 16 characters with a letter and a digit.
        made_password = f"demo{secrets.randbelow(10**8):08}"
        self.demo_password = self._secret("demo-password", os.environ.get("VANTOR_DEMO_PASSWORD") or made_password)
        self.certificate = self.folder / "certificate.pem"
        self.private_key = self.folder / "private-key.pem"
        if not (self.certificate.exists() and self.private_key.exists()):
            self._make_certificate()

    def last_port(self):
        """The port of the latest server on this folder, 0 before the first."""
        path = self.folder / "port"
        return int(path.read_text() or 0) if path.exists() else 0

    def environment(self, port=None):
        """The settings with which the app reaches the server."""
        url = base_url(port or self.last_port())
        return {
            "VANTOR_API_URL": url,
            "VANTOR_SECOND_URL": url + "second/",
            "VANTOR_SIGN_SALT": self.salt,
            "VANTOR_SETTINGS_KEY": self.settings_key,
            "VANTOR_CA_FILE": str(self.certificate),
        }

    def publish(self, port):
        """Remembers the port, and writes the app's settings as a file that a shell can source."""
        self._write("port", str(port))
        lines = [f"{name}={shlex.quote(value)}\n" for name, value in self.environment(port).items()]
        self._write("environment", "".join(lines))

    def _secret(self, name, first_value):
        if not (self.folder / name).exists():
            self._write(name, first_value)
        return (self.folder / name).read_text().strip()

    def _write(self, name, text):
        with open(self.folder / name, "w", opener=lambda path, flags: os.open(path, flags, 0o600)) as file:
            file.write(text)

    def _make_certificate(self):
        command = ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
        command += ["-days", "3650", "-subj", "/CN=Vantor development server", "-addext", f"subjectAltName=IP:{HOST}"]
        command += ["-keyout", self.private_key, "-out", self.certificate]
        subprocess.run(command, check=True, capture_output=True)

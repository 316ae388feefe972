"""The web build's server: the site's files with their types, nothing outside the site's folder."""
import os
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVE = os.path.join(ROOT, "tools", "web", "serve.py")


class ServeTest(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.TemporaryDirectory()
        self.site = os.path.join(self.top.name, "site")
        os.mkdir(self.site)
        for name, data in (("velmora.wasm", b"\0asm"), ("index.html", b"<!doctype html>")):
            with open(os.path.join(self.site, name), "wb") as f:
                f.write(data)
        with open(os.path.join(self.top.name, "secret.txt"), "w") as f:
            f.write("not for the web")
        self.server = subprocess.Popen([sys.executable, "-B", SERVE, self.site, "--port", "0"],
                                       stdout=subprocess.PIPE, text=True)
        line = self.server.stdout.readline()
        self.address = line.split("Velmora is at ")[1].split()[0]

    def tearDown(self):
        self.server.kill()
        self.server.wait()
        self.server.stdout.close()
        self.top.cleanup()

    def test_files_come_with_their_types_and_nothing_outside_the_site(self):
        cases = [("velmora.wasm", 200, "application/wasm"), ("", 200, "text/html; charset=utf-8"),
                 ("../secret.txt", 404, None), ("%2e%2e/secret.txt", 404, None), ("missing.js", 404, None)]
        for path, status, kind in cases:
            with self.subTest(path=path):
                try:
                    with urllib.request.urlopen(self.address + path, timeout=10) as r:
                        got, got_kind, body = r.status, r.headers.get("Content-Type"), r.read()
                except urllib.error.HTTPError as e:
                    got, got_kind, body = e.code, None, b""
                self.assertEqual(got, status)
                if kind:
                    self.assertEqual(got_kind, kind)
                self.assertNotIn(b"not for the web", body)


if __name__ == "__main__":
    unittest.main()

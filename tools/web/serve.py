#!/usr/bin/env python3
"""Serves the web build's site folder over HTTP (standard library only).

    serve.py FOLDER [--host ADDR] [--port N]

Static files with the right types (application/wasm for the game), nothing cached by the browser
between builds, and nothing outside FOLDER.
"""
import argparse
import functools
import http.server
import socket
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".html": "text/html; charset=utf-8",
    ".json": "application/json",
    ".txt": "text/plain; charset=utf-8",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that closes a page mid-download resets its connection: nothing went wrong here.
        if isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            return
        super().handle_error(request, client_address)


def network_addresses():
    """This machine's addresses a phone on the same network can reach (no packet is sent)."""
    found = []
    for probe in ("10.255.255.255", "192.168.255.255", "172.31.255.255"):
        try:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
                s.connect((probe, 1))
                ip = s.getsockname()[0]
        except OSError:
            continue
        if ip not in found and not ip.startswith("127."):
            found.append(ip)
    return found


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("folder")
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--verbose", action="store_true")
    a = ap.parse_args()
    handler = functools.partial(Handler, directory=a.folder)
    family = socket.AF_INET6 if ":" in a.host else socket.AF_INET
    Server.address_family = family
    try:
        server = Server((a.host, a.port), handler)
    except OSError as e:
        sys.exit(f"serve.py: cannot listen on {a.host}:{a.port}: {e.strerror}")
    server.verbose = a.verbose
    host, port = server.server_address[:2]
    shown = f"[{host}]" if family == socket.AF_INET6 else host
    if host in ("0.0.0.0", "::"):
        others = network_addresses()
        if others:
            for ip in others:
                print(f"Velmora is at http://{ip}:{port}/ (open it on a phone on the same network)", flush=True)
        else:
            print(f"Velmora is at http://{shown}:{port}/ on every address of this machine", flush=True)
    else:
        print(f"Velmora is at http://{shown}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Serves the browser build on 127.0.0.1 and prints its address.

Usage: web/serve.py FOLDER [--port N]   (N = 0 picks a free port)

A file with a brotli (.br) or gzip (.gz) copy beside it is sent as that copy, with
Content-Encoding, to a browser that accepts it. Files asked for with the build's version in the
address (?v=..., as the page asks for everything) may be kept by the browser for good; the
page itself and anything asked for without a version is checked again on every load.
"""

import argparse
import functools
import http.server
import os
import sys
import urllib.parse

# How a browser says which encodings it takes, in our order of preference.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        if "v" in query:
            # The version is in the address: a new build has a new address.
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            # The page and unversioned files are checked again, never an old copy used.
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        # The folder's page, as the base class would send it, compressed too.
        if os.path.isdir(path) and urllib.parse.urlsplit(self.path).path.endswith("/"):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        accepted = [part.split(";")[0].strip()
                    for part in self.headers.get("Accept-Encoding", "").split(",")]
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(path + suffix):
                return self.send_encoded(path, path + suffix, encoding)
        return super().send_head()

    def send_encoded(self, path, copy, encoding):
        try:
            f = open(copy, "rb")
        except OSError:
            return super().send_head()
        stat = os.fstat(f.fileno())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", self.date_time_string(int(os.stat(path).st_mtime)))
        self.end_headers()
        return f

    def log_message(self, format, *args):
        sys.stderr.write("serve: " + (format % args) + "\n")


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build on 127.0.0.1.")
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8000)
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        host, port = server.server_address[:2]
        print(f"Hollowmere is served at http://{host}:{port}/  (Ctrl+C stops)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())

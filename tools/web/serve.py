"""Serves the built site on this machine only (127.0.0.1), as a static host would: the right types for the
game's files, compressed with gzip where the browser takes it, revalidated on every load by a tag of each file's content.

  serve.py SITE_DIR [PORT]      (PORT 0 picks a free port; the first line printed names the address)
"""

import gzip
import hashlib
import http.server
import os
import socketserver
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".json": "application/json",
}
# Already compressed: sent as they are.
STORED = {".png", ".ogg"}


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = "."
    cache = {}  # path -> ((mtime, size), raw bytes, gzip bytes, tag)

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(self.site, path.lstrip("/")))
        if not full.startswith(self.site + os.sep) or not os.path.isfile(full):
            self.send_error(404)
            return
        raw, packed, tag = self.read(full)
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return
        suffix = os.path.splitext(full)[1]
        zipped = packed is not None and "gzip" in self.headers.get("Accept-Encoding", "")
        data = packed if zipped else raw
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(suffix, "application/octet-stream"))
        self.send_header("Content-Length", str(len(data)))
        self.send_header("ETag", tag)
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if zipped:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        if body:
            self.wfile.write(data)

    def read(self, full):
        """The file's bytes, gzipped bytes (None for a stored type) and a tag of its content."""
        stat = os.stat(full)
        hit = self.cache.get(full)
        if hit and hit[0] == (stat.st_mtime_ns, stat.st_size):
            return hit[1:]
        with open(full, "rb") as f:
            raw = f.read()
        packed = None if os.path.splitext(full)[1] in STORED else gzip.compress(raw, 6)
        tag = '"%s"' % hashlib.sha256(raw).hexdigest()[:20]
        self.cache[full] = ((stat.st_mtime_ns, stat.st_size), raw, packed, tag)
        return raw, packed, tag


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve.py SITE_DIR [PORT]")
    SiteHandler.site = os.path.realpath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    with Server(("127.0.0.1", port), SiteHandler) as server:
        print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()

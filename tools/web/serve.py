#!/usr/bin/env python3
"""Serves the browser build (build/web) on 127.0.0.1 and prints its address.

Every file goes gzip-compressed to a browser that accepts it (the game's .wasm and its content
shrink to about a third); the compressed copy is made once per file version and kept in memory.
Usage: serve.py FOLDER [--port N]   (port 0 picks a free one; the address line names it)
"""
import argparse
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".json": "application/json",
}


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    cache = {}
    lock = threading.Lock()

    def log_message(self, format, *args):  # quiet: the tests read stdout
        pass

    def do_GET(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path == "/":
            path = "/korvane.html"
        # Only files directly in the served folder: no way up or into other folders.
        name = os.path.basename(path)
        full = os.path.join(self.root, name)
        if path != "/" + name or name.startswith(".") or not os.path.isfile(full):
            self.send_error(404)
            return
        stat = os.stat(full)
        body = None
        encoding = None
        if "gzip" in self.headers.get("Accept-Encoding", ""):
            key = (full, stat.st_mtime_ns, stat.st_size)
            with self.lock:
                body = self.cache.get(key)
                if body is None:
                    with open(full, "rb") as f:
                        body = gzip.compress(f.read(), compresslevel=9, mtime=0)
                    self.cache[key] = body
            encoding = "gzip"
        else:
            with open(full, "rb") as f:
                body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        self.wfile.write(body)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    Handler.root = os.path.abspath(args.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print(f"Korvane is served at http://127.0.0.1:{server.server_address[1]}/korvane.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())

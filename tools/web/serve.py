#!/usr/bin/env python3
"""Serves the browser build on this machine only: `serve.py [DIR] [--port N]`.

Files go out gzipped when the browser accepts it, as a real web server would send them (the
data packages gain little: they are mostly Ogg and PNG, which are compressed already).
With --port 0 a free port is chosen; the address is printed either way (first line of output).
"""
import argparse
import functools
import gzip
import http.server
import os
import sys

COMPRESSED = {'.wasm', '.js', '.html', '.css', '.json', '.svg', '.data'}
TYPES = {'.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream',
         '.json': 'application/json', '.html': 'text/html; charset=utf-8', '.css': 'text/css'}


class Handler(http.server.SimpleHTTPRequestHandler):
    """A static file handler with gzip, exact types and no caching between builds."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    # Gzipped bodies, by path and modification time: each file is compressed once.
    cache = {}

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        ext = os.path.splitext(path)[1]
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
            ext = '.html'
        if ext not in COMPRESSED or 'gzip' not in self.headers.get('Accept-Encoding', '') \
                or not os.path.isfile(path):
            return super().do_GET()
        stamp = os.stat(path).st_mtime_ns
        body = self.cache.get((path, stamp))
        if body is None:
            with open(path, 'rb') as f:
                body = gzip.compress(f.read(), 6, mtime=0)
            self.cache[(path, stamp)] = body
        self.send_response(200)
        self.send_header('Content-Type', self.extensions_map.get(ext, 'application/octet-stream'))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        if os.environ.get('CUPID_SERVE_LOG'):
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('dir', nargs='?', default='build-web')
    parser.add_argument('--port', type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, 'index.html')):
        sys.exit(f'{args.dir}/index.html is missing: build the browser version first (make web)')
    handler = functools.partial(Handler, directory=args.dir)
    with http.server.ThreadingHTTPServer(('127.0.0.1', args.port), handler) as server:
        print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
        print('Open that address in a browser to play; Ctrl+C stops the server.', file=sys.stderr, flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()

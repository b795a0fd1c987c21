// A small static server for the web build: node web/serve.mjs FOLDER [PORT].
// Listens on 127.0.0.1 only, sends the right MIME types (application/wasm for the
// module), gzip where the browser accepts it (compressed once, kept in memory), and
// the cross-origin isolation headers that the game's threads (SharedArrayBuffer) need.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

/** Serves `root` on 127.0.0.1:`port`; resolves to the listening server. */
export function serve(root, port) {
  const base = resolve(root);
  const gzipped = new Map();  // path -> { mtimeMs, body }

  async function compressed(path, info) {
    const cached = gzipped.get(path);
    if (cached && cached.mtimeMs === info.mtimeMs) return cached.body;
    const body = gzipSync(await readFile(path), { level: 6 });
    gzipped.set(path, { mtimeMs: info.mtimeMs, body });
    return body;
  }

  const server = createServer(async (request, response) => {
    const headers = {
      "Cross-Origin-Opener-Policy": "same-origin",
      "Cross-Origin-Embedder-Policy": "require-corp",
      "Cache-Control": "no-cache",
    };
    try {
      const url = new URL(request.url, "http://127.0.0.1");
      let path = normalize(join(base, decodeURIComponent(url.pathname)));
      if (path !== base && !path.startsWith(base + sep)) throw Object.assign(new Error("outside"), { code: "ENOENT" });
      let info = await stat(path);
      if (info.isDirectory()) {
        path = join(path, "index.html");
        info = await stat(path);
      }
      headers["Content-Type"] = TYPES[extname(path)] || "application/octet-stream";
      let body;
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        body = await compressed(path, info);
        headers["Content-Encoding"] = "gzip";
      } else {
        body = await readFile(path);
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch (error) {
      const missing = error.code === "ENOENT" || error.code === "ENOTDIR" || error instanceof URIError;
      response.writeHead(missing ? 404 : 500, { ...headers, "Content-Type": "text/plain" });
      response.end(missing ? "not found\n" : "server error\n");
    }
  });
  return new Promise((resolvePromise, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolvePromise(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port = "8080"] = process.argv.slice(2);
  if (!root) {
    console.error("usage: node web/serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const server = await serve(root, Number(port));
  console.log(`Serving ${resolve(root)} on http://127.0.0.1:${server.address().port}/`);
}

// A plain web server with the page's files and no backend: every call to it is left without an
// answer, as a server that hangs or a network that drops packets would leave it.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { join, normalize } from 'node:path';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

export async function startSilentSite(pageFolder) {
  const open = new Set();
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET') {
      open.add(response);
      return;
    }
    const path = normalize(request.url === '/' ? '/index.html' : request.url.split('?')[0]);
    try {
      const body = await readFile(join(pageFolder, path));
      const type = TYPES[path.slice(path.lastIndexOf('.'))] ?? 'application/octet-stream';
      response.writeHead(200, { 'Content-Type': type }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    async close() {
      for (const response of open) response.destroy();
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

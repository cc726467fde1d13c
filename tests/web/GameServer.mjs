// zintra-server serving the built page and a title of its own on a free loopback port, in a
// temporary folder; stopped by its pid. `call` speaks the backend protocol to it, as a player would.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const TITLE_ID = 'WEBT';

export async function startGameServer(serverProgram, pageFolder) {
  const folder = mkdtempSync(join(tmpdir(), 'zintra-web-server-'));
  const ready = join(folder, 'ready');
  const server = spawn(serverProgram, ['serve', '--listen', '127.0.0.1:0', '--title-id', TITLE_ID, '--quiet',
    '--secret-key-file', join(folder, 'key'), '--db', join(folder, 'title.sqlite3'), '--web', pageFolder,
    '--ready-file', ready], { stdio: ['ignore', 'ignore', 'inherit'] });
  const exited = new Promise((resolve) => server.on('exit', resolve));
  for (const end = Date.now() + 30000; !existsSync(ready); await new Promise((r) => setTimeout(r, 50))) {
    if (Date.now() > end || server.exitCode !== null) {
      server.kill('SIGTERM');
      throw new Error(`zintra-server did not start (exit ${server.exitCode})`);
    }
  }
  const url = readFileSync(ready, 'utf8').trim() + '/';
  return {
    url,
    // The call's result (the envelope's data); throws with the envelope of an error.
    async call(operation, request, ticket) {
      const headers = { 'Content-Type': 'application/json' };
      if (ticket) headers['X-Authorization'] = ticket;
      const answer = await fetch(url + operation, { method: 'POST', headers, body: JSON.stringify(request) });
      const envelope = await answer.json();
      if (envelope.code !== 200) throw new Error(`${operation}: ${JSON.stringify(envelope)}`);
      return envelope.data;
    },
    async close() {
      server.kill('SIGTERM');
      await exited;
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

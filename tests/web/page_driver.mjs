// The browser build seen through the page's hooks: the server, Debian's Chromium, the game's
// state and widgets, and the player's gestures. Shared by the browser test and the whole-run
// player.
import { spawn, execFileSync } from 'node:child_process';

// Serves buildDir on a free port of 127.0.0.1: { server, url }.
export function startServer(buildDir) {
  const server = spawn('python3', ['tools/web/serve.py', buildDir, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (chunk) => resolve({ server, url: String(chunk).trim().split('\n')[0] }));
    server.once('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

// Chromium from the machine: $CHROMIUM, else the first on PATH. Never a downloaded one.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no Chromium on PATH: install Debian\'s chromium (make test-web does)');
}

export const CHROMIUM_ARGS = ['--autoplay-policy=user-gesture-required', '--disable-gpu', '--disable-quic',
  '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];

export const state = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._cupid_state())));
export const widget = (page, name) => page.evaluate((n) =>
  JSON.parse(Module.UTF8ToString(Module.ccall('cupid_widget', 'number', ['string'], [n]))), name);

export async function waitFor(page, what, test, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    last = await state(page);
    if (test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; the game: ${JSON.stringify(last)}`);
}

export async function tap(page, rect) {
  await page.mouse.click(rect.x + rect.w / 2, rect.y + rect.h / 2);
}

export async function clickWidget(page, name) {
  const w = await widget(page, name);
  if (!w || !w.visible) throw new Error(`${name} is not on show (${JSON.stringify(w)}; the game: ${JSON.stringify(await state(page))})`);
  await tap(page, w.rect);
}

// Presses Enter until no overlay is up (popups, dialogs that have a default button).
export async function dismissOverlays(page, keep = () => false) {
  for (let i = 0; i < 80; ++i) {
    const s = await state(page);
    if (s.overlays.length === 0 || keep(s)) return s;
    await page.keyboard.press('Enter');
    await page.waitForTimeout(250);
  }
  throw new Error(`overlays stay up: ${JSON.stringify(await state(page))}`);
}

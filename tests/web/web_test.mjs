// Plays the browser build in headless Chromium, as a new player would, and measures it:
//   node tests/web/web_test.mjs [BUILD_DIR]      (default build-web; run from the source root)
// The first-launch about dialog, the title, the opening skit, setup, staffing an event and
// ending day 1, the report; a reload that continues the same day with the same scores and
// keeps the collection and the settings; audio after the first tap; the canvas at several
// window sizes and pixel ratios. Any page or console error fails it. Screenshots of each step
// go to BUILD_DIR/shots/, and the figures measured (times against their budgets) are printed
// at the end.
import { chromium } from 'playwright-core';
import { mkdirSync, existsSync } from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import { startServer as serve, findChromium, CHROMIUM_ARGS, state, widget, waitFor, clickWidget, dismissOverlays }
  from './page_driver.mjs';

const buildDir = path.resolve(process.argv[2] || 'build-web');
const shotsDir = path.join(buildDir, 'shots');
mkdirSync(shotsDir, { recursive: true });

// What the page must stay within (bytes, milliseconds).
const BUDGET = {
  beforeTitleGzip: 6 * 1024 * 1024,
  totalGzip: 12 * 1024 * 1024,
  firstFrameMs: 3000,
  workP99Ms: 8,
  workMaxMs: 33,
};

const failures = [];
const figures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}
function note(what) {
  figures.push(what);
  console.log(`     ${what}`);
}
// Times are measured against their budget and reported, never failed on: they depend on the
// machine (the sizes and the frames at rest do not, and are checked).
function measure(value, limit, what) {
  note(`${what}: ${value} (budget ${limit}: ${parseFloat(value) <= limit ? 'within' : 'OVER'})`);
}

// --- the server and the browser ------------------------------------------------------------

const { server, url } = await serve(buildDir);
const browser = await chromium.launch({
  executablePath: findChromium(),
  // Audio waits for the first gesture, as in a browser at its default settings.
  args: CHROMIUM_ARGS,
});

// A page of a fresh profile (its own IndexedDB) that fails the test on any error.
async function openPage(context) {
  const page = await context.newPage();
  page.on('pageerror', (error) => check(false, `no page error (${error.message})`));
  page.on('console', (message) => {
    if (message.type() === 'error') check(false, `no console error (${message.text()})`);
  });
  return page;
}

// --- the game, seen through the page's hooks -----------------------------------------------

async function shot(page, name) {
  await page.waitForTimeout(400);
  await page.screenshot({ path: path.join(shotsDir, `${name}.png`) });
}

const topOverlay = (s) => s.overlays[s.overlays.length - 1] || '';

// Main-loop calls, timed; a call "works" when it presented a frame, and is a first frame when
// the screen or its overlays differ from the call before.
async function startFrameMeter(page) {
  await page.evaluate(() => {
    const meter = { calls: [], t0: 0, presented: 0, view: '' };
    window.cupidMeter = meter;
    const look = () => JSON.parse(Module.UTF8ToString(Module._cupid_state()));
    Module.preMainLoop = () => {
      const s = look();
      meter.presented = s.presented;
      meter.view = s.screen + '/' + s.overlays.join('/');
      meter.t0 = performance.now();
    };
    Module.postMainLoop = () => {
      const ms = performance.now() - meter.t0;
      const s = look();
      const view = s.screen + '/' + s.overlays.join('/');
      meter.calls.push({ ms, worked: s.presented !== meter.presented, first: view !== meter.view, view });
    };
  });
}
const takeFrames = (page) => page.evaluate(() => {
  const calls = window.cupidMeter.calls;
  window.cupidMeter.calls = [];
  return calls;
});

function percentile(values, p) {
  if (values.length === 0) return 0;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// A screen waiting for the player composes nothing.
async function checkRest(page, where) {
  await page.waitForTimeout(1500);
  const before = (await state(page)).presented;
  await page.waitForTimeout(1500);
  const after = (await state(page)).presented;
  check(after === before, `${where}: no frame composed while it waits (${after - before})`);
}

// --- the run -------------------------------------------------------------------------------

async function firstVisit(context) {
  const page = await openPage(context);
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt !== undefined, null, { timeout: 60000 });
  const firstFrameMs = await page.evaluate(() => Module.firstFrameAt);
  measure(firstFrameMs.toFixed(0), BUDGET.firstFrameMs, 'navigation to the title\'s first frame, ms');
  const beforeTitle = await page.evaluate((at) => performance.getEntriesByType('resource')
    .concat(performance.getEntriesByType('navigation'))
    .filter((e) => e.responseEnd <= at)
    .reduce((sum, e) => sum + e.transferSize, 0), firstFrameMs);
  check(beforeTitle <= BUDGET.beforeTitleGzip, `download before the title within 6 MB (${(beforeTitle / 1048576).toFixed(2)} MB)`);
  note(`downloaded before the title: ${(beforeTitle / 1048576).toFixed(2)} MB`);
  await startFrameMeter(page);

  // The first launch shows the about dialog over the title.
  let s = await waitFor(page, 'the about dialog', (x) => x.screen === 'StartScreen' && x.overlays.length > 0);
  await shot(page, '01_about');
  const audioBefore = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  s = await dismissOverlays(page);
  await waitFor(page, 'the music', (x) => x.music === 'main', 30000);
  check(true, 'the title music plays once the music has arrived');
  const audioAfter = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  check(audioAfter === 'running', `audio runs after the first key (${audioBefore} -> ${audioAfter})`);
  await checkRest(page, 'the title');
  await shot(page, '02_title');

  // A tap on the title starts the opening skit; taps go through it to the setup screen.
  await page.mouse.click(640, 600);
  await waitFor(page, 'the opening skit', (x) => x.overlays.length > 0);
  await page.waitForTimeout(2500);
  await shot(page, '03_opening_skit');
  // The line is typed; the cue breathes a few times, then the skit rests until a tap.
  await page.waitForTimeout(4500);
  await checkRest(page, 'the opening skit');
  // A quick reader: a tap a little over half a second after the last.
  for (let i = 0; i < 120; ++i) {
    s = await state(page);
    if (s.screen === 'SetupScreen' && s.overlays.length === 0) break;
    await page.mouse.click(640, 600);
    await page.waitForTimeout(600);
  }
  s = await waitFor(page, 'the setup screen', (x) => x.screen === 'SetupScreen' && x.overlays.length === 0);
  await shot(page, '04_setup');
  await clickWidget(page, 'ConfirmBtn');
  s = await waitFor(page, 'the game screen', (x) => x.screen === 'GameScreen' && x.in_run);
  await page.waitForTimeout(800);
  await shot(page, '05_first_team');
  s = await dismissOverlays(page);
  await checkRest(page, 'the game screen');
  await shot(page, '06_day1');

  // Staffing one event: its tag, then townspeople from the hand until the confirm takes it.
  const tags = await widget(page, 'TagLayer');
  check(tags && tags.children.length > 0, `day 1 has events (${tags ? tags.children.length : 0})`);
  // A tap on a person in the hand places them in the selected event's next free slot (or
  // says why not); the event whose slots fill first is confirmed.
  const full = (x) => x.events.find((e) => e.slots > 0 && e.filled === e.slots);
  let confirmed = false;
  for (const tag of tags.children) {
    await page.mouse.click(tag.rect.x + tag.rect.w / 2, tag.rect.y + tag.rect.h / 2);
    await page.waitForTimeout(700);
    const hand = await widget(page, 'HandBox');
    for (const person of hand.children) {
      if (full(await state(page))) break;
      await page.mouse.click(person.rect.x + person.rect.w / 2, person.rect.y + person.rect.h / 2);
      await page.waitForTimeout(400);
    }
    if (full(await state(page))) {
      await shot(page, '07_staffed');
      await clickWidget(page, 'ConfirmArrangeBtn');
      await page.waitForTimeout(800);
      confirmed = (await state(page)).events.some((e) => e.confirmed);
      break;
    }
    await page.keyboard.press('Escape');
    await page.waitForTimeout(400);
  }
  check(confirmed, 'one event staffed and confirmed');
  await dismissOverlays(page);
  if (!(await widget(page, 'NextDayBtn')).visible) {
    await page.keyboard.press('Escape');  // leaves the event, back to the town
    await page.waitForTimeout(800);
  }

  // End the day; the report comes up.
  await clickWidget(page, 'NextDayBtn');
  s = await waitFor(page, 'the report', (x) => x.overlays.length > 0, 10000);
  await page.waitForTimeout(2500);
  await shot(page, '08_report');
  s = await dismissOverlays(page);
  s = await waitFor(page, 'day 2', (x) => x.day === 2);
  await page.waitForTimeout(800);
  s = await dismissOverlays(page);
  check(s.day === 2, `day 1 ended (now day ${s.day}, 心动 ${s.love}, 怨力 ${s.hate})`);
  await shot(page, '09_day2');

  const calls = await takeFrames(page);
  const working = calls.filter((c) => c.worked && !c.first);
  const work = working.map((c) => c.ms);
  const p99 = percentile(work, 99);
  const max = Math.max(0, ...work);
  const firsts = calls.filter((c) => c.first).map((c) => c.ms);
  note(`main-loop calls that did work at 1280x720: ${work.length} of ${calls.length}, median ${percentile(work, 50).toFixed(2)} ms; ${firsts.length} first frames of a screen or overlay, longest ${Math.max(0, ...firsts).toFixed(2)} ms`);
  measure(p99.toFixed(2), BUDGET.workP99Ms, 'p99 of working main-loop calls outside first frames, ms');
  measure(max.toFixed(2), BUDGET.workMaxMs, 'longest working main-loop call outside first frames, ms');
  if (process.env.CUPID_SLOW_FRAMES) {
    for (const c of [...working].sort((a, b) => b.ms - a.ms).slice(0, 25)) console.log(`     ${c.ms.toFixed(2)} ms  ${c.view}`);
    const buckets = {};
    for (const c of working) buckets[Math.floor(c.ms)] = (buckets[Math.floor(c.ms)] || 0) + 1;
    console.log(`     ms histogram: ${JSON.stringify(buckets)}`);
    const slowViews = {};
    for (const c of working.filter((x) => x.ms >= 6)) slowViews[c.view] = (slowViews[c.view] || 0) + 1;
    console.log(`     views of calls of 6 ms and more: ${JSON.stringify(slowViews)}`);
  }

  // Everything saved before leaving.
  await page.evaluate(() => Module.playerFilesSaved());
  const total = await page.evaluate(() => performance.getEntriesByType('resource')
    .concat(performance.getEntriesByType('navigation'))
    .reduce((sum, e) => sum + e.transferSize, 0));
  check(total <= BUDGET.totalGzip, `whole download within 12 MB (${(total / 1048576).toFixed(2)} MB)`);
  note(`downloaded in all: ${(total / 1048576).toFixed(2)} MB`);
  return { page, day: s.day, love: s.love, hate: s.hate };

}

// The player's files as the game sees them: name -> text.
const playerFiles = (page) => page.evaluate(() => {
  const dir = '/home/web_user/.local/share/cupid-intern';
  const files = {};
  for (const name of Module.FS.readdir(dir)) {
    if (name !== '.' && name !== '..') files[name] = Module.FS.readFile(`${dir}/${name}`, { encoding: 'utf8' });
  }
  return files;
});

async function secondVisit(page, before) {
  const kept = await playerFiles(page);
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.firstFrameAt !== undefined, null, { timeout: 60000 });
  const back = await playerFiles(page);
  const names = Object.keys(kept).sort();
  check(names.includes('cupid_save.json') && names.includes('cupid_meta.cfg'), `the save and the settings were written (${names.join(', ')})`);
  check(names.every((n) => back[n] === kept[n]), `every player file comes back unchanged after a reload (${names.join(', ')})`);
  let s = await waitFor(page, 'the title again', (x) => x.screen === 'StartScreen');
  check(s.overlays.length === 0, 'the about dialog is not shown twice (the first-launch mark was kept)');
  check(s.has_save, 'the run was kept');
  await shot(page, '10_title_again');
  await clickWidget(page, 'btn_load');
  await waitFor(page, 'the question before continuing', (x) => x.overlays.length > 0, 5000);
  await page.keyboard.press('Enter');
  s = await waitFor(page, 'the continued run', (x) => x.screen === 'GameScreen' && x.in_run);
  check(s.day === before.day && s.love === before.love && s.hate === before.hate,
    `继续游戏 continues day ${before.day} with 心动 ${before.love}, 怨力 ${before.hate} (got day ${s.day}, ${s.love}, ${s.hate})`);
  await page.waitForTimeout(800);
  await shot(page, '11_continued');
}

async function sizes(context) {
  for (const [w, h, ratio] of [[960, 450, 1], [1280, 720, 1], [1920, 1080, 1], [1280, 720, 2]]) {
    const ctx = ratio === 1 ? context : await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: ratio });
    const page = ratio === 1 ? (context.pages()[0]) : await openPage(ctx);
    if (ratio === 1) await page.setViewportSize({ width: w, height: h });
    else {
      await page.goto(url);
      await page.waitForFunction(() => window.Module && Module.firstFrameAt !== undefined, null, { timeout: 60000 });
    }
    await page.waitForTimeout(1200);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      // The far corner is drawn too (a frame of the wrong size leaves it transparent).
      const corner = c.getContext('2d').getImageData(c.width - 2, c.height - 2, 1, 1).data[3];
      return { cssW: r.width, cssH: r.height, w: c.width, h: c.height, corner };
    });
    check(canvas.corner === 255, `the picture reaches the far corner of a ${w}x${h} window at pixel ratio ${ratio}`);
    check(Math.abs(canvas.cssW - w) < 1 && Math.abs(canvas.cssH - h) < 1,
      `the canvas fills a ${w}x${h} window (${canvas.cssW}x${canvas.cssH})`);
    check(canvas.w === Math.round(w * ratio) && canvas.h === Math.round(h * ratio),
      `at pixel ratio ${ratio} the canvas draws ${w * ratio}x${h * ratio} pixels (${canvas.w}x${canvas.h})`);
    await shot(page, `12_size_${w}x${h}@${ratio}x`);
    if (ratio !== 1) await ctx.close();
  }
}

// On a slow line the page shows how much has arrived.
async function slowLoading() {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await openPage(context);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 20, downloadThroughput: 2 * 1024 * 1024, uploadThroughput: 1024 * 1024 });
  await page.goto(url);
  await page.waitForFunction(() => /\d+%/.test(document.getElementById('loader-status').textContent)
    && parseInt(document.getElementById('loader-status').textContent.replace(/\D+/g, ''), 10) >= 20, null, { timeout: 30000 });
  const status = await page.evaluate(() => document.getElementById('loader-status').textContent);
  check(/正在载入… \d+%/.test(status), `a slow download shows its progress ("${status}")`);
  await page.screenshot({ path: path.join(shotsDir, '00_loading.png') });
  await context.close();
}

// Browsers that refuse what the game needs: a clear message, or play without keeping progress.
async function refusals() {
  const noStorage = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await noStorage.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('denied', 'SecurityError'); } });
  });
  let page = await openPage(noStorage);
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt !== undefined, null, { timeout: 60000 });
  const notice = await page.evaluate(() => ({
    shown: !document.getElementById('notice').hidden, text: document.getElementById('notice').textContent,
  }));
  check(notice.shown && notice.text.includes('不会保留'), `without storage the game plays and says progress will not be kept ("${notice.text}")`);
  await shot(page, '13_no_storage');
  await noStorage.close();

  const noWasm = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await noWasm.addInitScript(() => { delete window.WebAssembly; });
  page = await openPage(noWasm);
  await page.goto(url);
  await page.waitForTimeout(1000);
  const problem = await page.evaluate(() => ({
    shown: !document.getElementById('problem').hidden, text: document.getElementById('problem-message').textContent,
  }));
  check(problem.shown && problem.text.includes('WebAssembly'), `without WebAssembly the page says so in Chinese ("${problem.text.slice(0, 30)}…")`);
  await shot(page, '14_no_webassembly');
  await noWasm.close();
}

try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const first = await firstVisit(context);
  await secondVisit(first.page, first);
  await sizes(context);
  await slowLoading();
  await refusals();
} catch (error) {
  check(false, `the run completes (${error.message})`);
} finally {
  await browser.close();
  server.kill();
}

console.log(`\n${figures.join('\n')}`);
if (failures.length > 0) {
  console.log(`\n${failures.length} check(s) failed; screenshots in ${shotsDir}`);
  process.exit(1);
}
console.log(`\nthe browser build plays; screenshots in ${shotsDir}`);

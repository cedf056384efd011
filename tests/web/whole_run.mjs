// Plays a whole run of the browser build in headless Chromium, as a player would with the
// mouse, and keeps a screenshot of every morning, report and ending for eyes:
//   node tests/web/whole_run.mjs [BUILD_DIR] [WIDTHxHEIGHT ...]   (default build-web 1920x1080)
// Each day it staffs the events it can (townspeople from the hand, then a card when one is
// held, so none expires), confirms them and ends the day, answering every popup with its
// default. Any page or console error, or a run that stops short of an ending, fails it.
import { chromium } from 'playwright-core';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { startServer, findChromium, CHROMIUM_ARGS, state, widget, waitFor, tap, clickWidget }
  from './page_driver.mjs';

const buildDir = path.resolve(process.argv[2] || 'build-web');
const sizes = (process.argv.length > 3 ? process.argv.slice(3) : ['1920x1080']).map((s) => s.split('x').map(Number));
const errors = [];

async function shot(page, dir, name) {
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(dir, `${name}.png`) });
}

// Answers every popup with its default; a choice with none (the recruitment) takes the first.
async function answerPopups(page, keep = () => false) {
  for (let i = 0; i < 80; ++i) {
    const s = await state(page);
    if (s.overlays.length === 0 || keep(s)) return s;
    if (s.overlays[s.overlays.length - 1] === 'JoinOverlay') await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await page.waitForTimeout(250);
  }
  throw new Error(`overlays stay up: ${JSON.stringify(await state(page))}`);
}

// Staffs one event from its tag: people until its slots are full, then a card if it takes one.
async function staff(page, tag) {
  await tap(page, tag.rect);
  await page.waitForTimeout(700);
  const confirmed = (x) => x.events.filter((e) => e.confirmed).length;
  const before = confirmed(await state(page));
  const people = await widget(page, 'HandBox');
  for (const person of people ? people.children : []) {
    const s = await state(page);
    if (s.events.some((e) => !e.confirmed && e.slots > 0 && e.filled === e.slots)) break;
    await tap(page, person.rect);
    await page.waitForTimeout(350);
  }
  const s = await state(page);
  for (const card of s.hand) {
    const w = await widget(page, card);
    if (!w || !w.visible) continue;
    await tap(page, w.rect);
    await page.waitForTimeout(350);
    break;
  }
  const confirm = await widget(page, 'ConfirmArrangeBtn');
  if (confirm && confirm.visible) {
    await tap(page, confirm.rect);
    await page.waitForTimeout(700);
  }
  const after = await state(page);
  if (after.overlays.length > 0) await answerPopups(page);
  // Back on the town, whatever the panel did.
  if (!(await widget(page, 'NextDayBtn')).visible) {
    await page.keyboard.press('Escape');
    await page.waitForTimeout(600);
  }
  return confirmed(after) > before;
}

async function playRun(browser, url, [width, height]) {
  const dir = path.join(buildDir, 'whole_run', `${width}x${height}`);
  mkdirSync(dir, { recursive: true });
  const context = await browser.newContext({ viewport: { width, height } });
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(`${width}x${height}: page error ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`${width}x${height}: console ${m.text()}`); });
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.firstFrameAt !== undefined, null, { timeout: 60000 });
  await waitFor(page, 'the title', (x) => x.screen === 'StartScreen');
  await answerPopups(page);
  await page.mouse.click(width / 2, height * 0.8);
  // Taps where the setup screen has no button, through the opening to the setup.
  for (let i = 0; i < 200; ++i) {
    const s = await state(page);
    if (s.screen === 'SetupScreen' && s.overlays.length === 0) break;
    await page.mouse.click(width * 0.03, height * 0.03);
    await page.waitForTimeout(300);
  }
  await page.waitForTimeout(800);
  await shot(page, dir, 'setup');
  await clickWidget(page, 'ConfirmBtn');
  await waitFor(page, 'the game screen', (x) => x.screen === 'GameScreen' && x.in_run);
  let s = await answerPopups(page);
  const days = [];
  for (let guard = 0; guard < 40 && s.screen === 'GameScreen'; ++guard) {
    await page.waitForTimeout(600);
    const day = s.day;
    await shot(page, dir, `day${String(day).padStart(2, '0')}_morning`);
    const tags = await widget(page, 'TagLayer');
    let staffed = 0;
    for (const tag of (tags ? tags.children : []).slice(0, 3)) {
      staffed += (await staff(page, tag)) ? 1 : 0;
    }
    await clickWidget(page, 'NextDayBtn');
    s = await waitFor(page, 'the report', (x) => x.overlays.length > 0 || x.screen !== 'GameScreen', 10000);
    await page.waitForTimeout(1500);
    await shot(page, dir, `day${String(day).padStart(2, '0')}_report`);
    s = await answerPopups(page, (x) => x.screen === 'EndingScreen');
    s = await waitFor(page, 'the next morning or the ending',
      (x) => x.screen === 'EndingScreen' || (x.day > day && x.overlays.length === 0) || x.overlays.length > 0, 20000);
    s = await answerPopups(page, (x) => x.screen === 'EndingScreen');
    const after = await state(page);
    days.push(`${day}:${staffed}`);
    console.log(`${width}x${height} day ${day}: staffed ${staffed}, 心动 ${after.love}, 怨力 ${after.hate}`);
    s = after;
  }
  s = await waitFor(page, 'the ending screen', (x) => x.screen === 'EndingScreen', 60000);
  await page.waitForTimeout(1500);
  await shot(page, dir, 'ending');
  for (let i = 0; i < 6; ++i) {
    await page.keyboard.press('PageDown');
    await page.waitForTimeout(300);
  }
  await shot(page, dir, 'ending_foot');
  console.log(`${width}x${height}: ${s.endings.join(', ') || 'no ending recorded'} after ${days.length} days; shots in ${dir}`);
  await context.close();
  return s;
}

const { server, url } = await startServer(buildDir);
const browser = await chromium.launch({ executablePath: findChromium(), args: CHROMIUM_ARGS });
let failed = false;
try {
  for (const size of sizes) {
    const end = await playRun(browser, url, size);
    if (end.screen !== 'EndingScreen') failed = true;
  }
} catch (e) {
  console.log(`FAIL ${e.message}`);
  failed = true;
} finally {
  await browser.close();
  server.kill();
}
for (const e of errors) console.log(`FAIL ${e}`);
process.exit(failed || errors.length > 0 ? 1 : 0);

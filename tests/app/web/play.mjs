// Plays the web build in headless Chromium through touch, as a phone would: the page loads,
// boots, the first level's free screws are tapped with touch events where the game's camera
// shows them, the won panel's next-level button is tapped, and after a reload the game
// resumes at level 2. Any error in the page's console fails it.
//
//   node play.mjs SITE_DIR [--screenshot FILE.png] [--figures LEVEL [--page WxH@RATIO]]
//
// The page is a phone's, 390x844 at device pixel ratio 3. --screenshot keeps a picture of it;
// --figures LEVEL instead only opens that level and prints the time to the first frame and the
// frame times, on that page or the one --page gives (540x960@1 is the desktop window's).
import { chromium } from 'playwright-core';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';

const args = process.argv.slice(2);
const site = args[0];
const option = (name) => {
  const at = args.indexOf(name);
  return at > 0 ? args[at + 1] : undefined;
};
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`usage: node play.mjs SITE_DIR [--screenshot FILE.png] [--figures LEVEL]` +
                `\n(no index.html in ${site})`);
  process.exit(2);
}

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The folder as a static site on 127.0.0.1, with a neutral remote-config.json beside it (the
// page asks for one; a missing file would be a 404 in the console).
function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (name === '/remote-config.json' && !fs.existsSync(file)) {
      response.writeHead(200, { 'content-type': 'application/json' });
      response.end('{}');
      return;
    }
    if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'content-type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/setup installs it)');
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function state(page) {
  return page.evaluate(() =>
    typeof Module !== 'undefined' && Module._vellmark_test_state && Module.calledRun
      ? JSON.parse(Module.UTF8ToString(Module._vellmark_test_state()))
      : { phase: 'loading' });
}

async function waitFor(page, what, test, seconds = 120) {
  const until = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < until) {
    last = await state(page);
    if (last.phase === 'failed') throw new Error(`the game failed while waiting for ${what}`);
    if (test(last)) return last;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)}`);
}

// Canvas pixels (top left) to the page's CSS pixels, where touches land.
async function toPage(page, point) {
  return page.evaluate(([x, y]) => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return { x: box.left + x * box.width / canvas.width, y: box.top + y * box.height / canvas.height };
  }, point);
}

// A finger down and up at a point, sliding `slide` CSS pixels on the way.
async function touchTap(cdp, at, slide = 0) {
  const point = (dx) => [{ x: at.x + dx, y: at.y + dx, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  if (slide) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(slide) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

function pageSize(text = '390x844@3') {
  const match = /^(\d+)x(\d+)@(\d+(?:\.\d+)?)$/.exec(text);
  if (!match) throw new Error(`--page wants WxH@RATIO, not ${text}`);
  return { width: Number(match[1]), height: Number(match[2]), ratio: Number(match[3]) };
}

async function open(browser, url, size = pageSize()) {
  const context = await browser.newContext({
    viewport: { width: size.width, height: size.height }, deviceScaleFactor: size.ratio,
    isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
    if (process.env.VELLMARK_WEB_VERBOSE) console.log(`page: ${message.text()}`);
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  return { context, page, errors, cdp: await context.newCDPSession(page) };
}

async function playFirstLevel(page, cdp) {
  let taps = 0;
  for (let s = await state(page); !s.finished; s = await state(page)) {
    if (s.freeScrews.length > 0) {
      // Every other tap slides a few pixels, as a thumb does: still a tap.
      await touchTap(cdp, await toPage(page, s.freeScrews[0]), taps % 2 ? 3 : 0);
      ++taps;
      if (taps > 200) throw new Error('200 taps and the first level is not won');
    }
    await sleep(250);
  }
  return taps;
}

// The won panel slides in; its button is tapped once it has kept still for a second, and
// tapped again, as a player would, if a tap during the coins' flight did not take.
async function tapNextLevel(page, cdp) {
  let still = 0, last = '', taps = 0;
  for (const until = Date.now() + 180000; Date.now() < until; await sleep(100)) {
    const s = await state(page);
    if (s.levelsLoaded >= 2) return taps;
    const where = JSON.stringify(s.next);
    still = s.next && where === last ? still + 1 : 0;
    last = where;
    if (still >= 10) {
      await touchTap(cdp, await toPage(page, s.next));
      ++taps;
      still = -20;  // two seconds for the next level to come in
    }
  }
  throw new Error('the won panel\'s next-level button never took a tap');
}

async function figures(browser, base, level) {
  const { context, page, errors } =
      await open(browser, `${base}/?level=${level}`, pageSize(option('--page')));
  const s = await waitFor(page, `level ${level}`, (s) => s.phase === 'playing' && s.frameStepMs > 0);
  // A second window of frames, on the standing board.
  await sleep(3000);
  const t = await state(page);
  console.log(JSON.stringify({ level: t.level, firstFrameMs: s.firstFrameMs,
                               frameStepMs: t.frameStepMs, frameIntervalMs: t.frameIntervalMs,
                               canvas: t.canvas, consoleErrors: errors }));
  await context.close();
}

async function play(browser, base, screenshot) {
  const { page, cdp, errors } = await open(browser, base);
  let s = await waitFor(page, 'the first level', (s) => s.phase === 'playing');
  if (s.level !== 1) throw new Error(`a new player starts at level ${s.level}, not 1`);
  console.log(`first frame at ${s.firstFrameMs.toFixed(0)} ms; canvas ${s.canvas.join('x')}`);
  const taps = await playFirstLevel(page, cdp);
  console.log(`level 1 won after ${taps} touch taps`);
  const nextTaps = await tapNextLevel(page, cdp);
  s = await waitFor(page, 'level 2', (s) => s.level === 2 && s.levelsLoaded === 2);
  console.log(`level 2 after ${nextTaps} tap(s) on the next-level button`);
  // The game copies the save folder to IndexedDB in the frame it changed; a few frames on,
  // with no copy under way, the progress is there.
  await sleep(1000);
  await waitFor(page, 'the save copied to IndexedDB', (s) => !s.storageCopying && s.storageCopies > 0, 30);
  await page.reload();
  s = await waitFor(page, 'the game after the reload', (s) => s.phase === 'playing');
  if (s.level !== 2) throw new Error(`after the reload the game is at level ${s.level}, not 2`);
  console.log('after the reload the game resumes at level 2');
  if (screenshot) {
    await sleep(2000);
    await page.screenshot({ path: screenshot });
    console.log(`screenshot: ${screenshot}`);
  }
  if (errors.length) throw new Error(`the page's console has errors:\n${errors.join('\n')}`);
}

const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: chromiumPath(),
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
         '--no-first-run', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
});
let code = 0;
try {
  if (option('--figures')) await figures(browser, base, Number(option('--figures')));
  else await play(browser, base, option('--screenshot'));
  console.log('ok');
} catch (error) {
  console.error(`FAILED: ${error.message}`);
  code = 1;
} finally {
  await browser.close();
  server.close();
}
process.exit(code);

// Plays the web build in headless Chromium through touch, as a phone would: the page loads
// from an empty IndexedDB and boots, and six levels in a row are won by tapping, with touch
// events, the free screws where the game's camera shows them. At each win the won panel must
// cover the screen and the pixels where the game reports its next-level button must be the
// button's colour; the button is tapped there. One reload mid-level must start the same level
// again, one on a won panel must resume at the next. A second tab opened while the first plays
// must say that the game is open in another tab and never touch its IndexedDB, and the first
// must go on and keep its progress. At the start of the last level the shop is opened from its
// top-bar button and the cheapest look the gold allows is bought through its row's button: the
// look must be in use and the top bar's gold down by its price. Any error in either page's
// console fails it.
// It prints a line per level: the screws tapped, the button's check, what followed.
//
//   node play.mjs SITE_DIR [--screenshot FILE.png] [--won-shots DIR]
//                          [--figures LEVEL [--page WxH@RATIO]]
//
// The page is a phone's, 390x844 at device pixel ratio 3. --screenshot keeps a picture of it
// at the end, --won-shots DIR the screenshot each won panel was checked on (won-N.png);
// --figures LEVEL instead only opens that level and prints the time to the first frame, the
// frame times of the standing board and the frame intervals while screws are tapped out (the
// board in motion, drawn every frame), on that page or the one --page gives (540x960@1 is the
// desktop window's).
import { chromium } from 'playwright-core';
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';

const args = process.argv.slice(2);
const site = args[0];
const option = (name) => {
  const at = args.indexOf(name);
  return at > 0 ? args[at + 1] : undefined;
};
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`usage: node play.mjs SITE_DIR [--screenshot FILE.png] [--won-shots DIR] ` +
                `[--figures LEVEL [--page WxH@RATIO]]` +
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

// The first state that passes the test; past the time, an error, or null when `mustHappen` is
// false.
async function waitFor(page, what, test, seconds = 120, mustHappen = true) {
  const until = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < until) {
    last = await state(page);
    if (last.phase === 'failed') throw new Error(`the game failed while waiting for ${what}`);
    if (test(last)) return last;
    await sleep(50);
  }
  if (!mustHappen) return null;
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

// Runs in every page before its own scripts: counts the IndexedDB databases it opens and the
// records it writes or removes, on window.vellmarkStoreCalls.
function countStoreCalls() {
  const calls = { opens: 0, writes: 0 };
  window.vellmarkStoreCalls = calls;
  const wrap = (proto, name, key) => {
    const original = proto[name];
    proto[name] = function (...args) {
      ++calls[key];
      return original.apply(this, args);
    };
  };
  wrap(IDBFactory.prototype, 'open', 'opens');
  wrap(IDBFactory.prototype, 'deleteDatabase', 'writes');
  for (const name of ['put', 'add', 'delete', 'clear']) wrap(IDBObjectStore.prototype, name, 'writes');
}

const storeCalls = (page) => page.evaluate(() => window.vellmarkStoreCalls);

// A page of the context at the address, its console's errors gathered in `errors`.
async function openPage(context, url, errors) {
  const page = await context.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
    if (process.env.VELLMARK_WEB_VERBOSE) console.log(`page: ${message.text()}`);
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  return page;
}

async function open(browser, url, size = pageSize()) {
  const context = await browser.newContext({
    viewport: { width: size.width, height: size.height }, deviceScaleFactor: size.ratio,
    isMobile: true, hasTouch: true,
  });
  await context.addInitScript(countStoreCalls);
  const errors = [];
  const page = await openPage(context, url, errors);
  return { context, page, errors, cdp: await context.newCDPSession(page) };
}

const near = (a, b, within = 2) =>
    Math.abs(a[0] - b[0]) <= within && Math.abs(a[1] - b[1]) <= within;

// Taps free screws until the level is won, or until `stopAfter` of them have come out. A tap
// waits for its screw to start out (it leaves the free ones) before the next, as a player
// watches; a tap that did not take is tapped again.
async function playLevel(page, cdp, stopAfter = Infinity) {
  let taps = 0, out = 0;
  for (let s = await state(page); !s.finished && out < stopAfter; s = await state(page)) {
    if (s.freeScrews.length === 0) {
      await sleep(50);
      continue;
    }
    const at = s.freeScrews[0];
    // Every other tap slides a few pixels, as a thumb does: still a tap.
    await touchTap(cdp, await toPage(page, at), taps % 2 ? 3 : 0);
    if (++taps > 200) throw new Error(`200 taps and level ${s.level} is not won`);
    const started = (t) => t.finished || !t.freeScrews.some((p) => near(p, at));
    const gone = await waitFor(page, 'the tapped screw to start out', started, 3, false);
    if (gone) ++out;
  }
  return taps;
}

// The pixels of the page as it is drawn, RGBA, with its size (device pixels).
async function grab(page, file) {
  const png = await page.screenshot(file ? { path: file } : {});
  return decodePng(png);
}

// The 8-bit RGB(A), non-interlaced PNG a screenshot is, to RGBA pixels.
function decodePng(png) {
  let at = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const kind = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0)
        throw new Error(`a screenshot PNG of a kind not read here (depth ${body[8]}, ` +
                        `type ${type})`);
    } else if (kind === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const channels = type === 6 ? 4 : 3, stride = width * channels;
  const rows = Buffer.alloc(stride * height), pixels = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? rows[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      rows[y * stride + x] = value & 255;
    }
  }
  for (let i = 0; i < width * height; ++i) {
    for (let c = 0; c < 3; ++c) pixels[i * 4 + c] = rows[i * channels + c];
    pixels[i * 4 + 3] = channels === 4 ? rows[i * channels + 3] : 255;
  }
  return { width, height, pixels };
}

// Hue in degrees, saturation and value (0..1) of a colour with channels 0..1.
function hsv([r, g, b]) {
  const max = Math.max(r, g, b), min = Math.min(r, g, b), d = max - min;
  let hue = 0;
  if (d > 0 && max === r) hue = 60 * (((g - b) / d + 6) % 6);
  else if (d > 0 && max === g) hue = 60 * ((b - r) / d + 2);
  else if (d > 0) hue = 60 * ((r - g) / d + 4);
  return { hue, saturation: max > 0 ? d / max : 0, value: max };
}

// The Next Level button's face: its Image's tint in the game scene, on the white of its sprite.
function nextButtonColour() {
  const file = new URL('../../../content/scenes/Game.json', import.meta.url);
  const scene = JSON.parse(fs.readFileSync(file));
  const find = (node) => {
    if (node && typeof node === 'object') {
      if (node.id === 'nextButton') return node;
      for (const value of Object.values(node)) {
        const found = find(value);
        if (found) return found;
      }
    }
    return null;
  };
  const image = find(scene)?.components.find((c) => c.type === 'Image');
  if (!image) throw new Error('the game scene has no nextButton with an Image');
  return hsv(image.color);
}

// Whether a pixel is the button's colour: its hue and saturation, and not far darker (the
// button's lip and its pressed tint are the same hue, darker).
function isButtonColour(colour, face) {
  const hueOff = Math.abs(((colour.hue - face.hue + 540) % 360) - 180);
  return hueOff <= 15 && Math.abs(colour.saturation - face.saturation) <= 0.2 &&
         colour.value >= face.value * 0.55;
}

// Samples a grid over the middle of the rectangle (canvas pixels), clear of the pill's round
// ends; the label's white letters cover some of it, so most, not all, must be the button's.
function buttonPixels(shot, rect, scale, face) {
  let hits = 0, count = 0;
  const seen = [];
  for (let fy = 0.2; fy <= 0.801; fy += 0.1) {
    for (let fx = 0.25; fx <= 0.751; fx += 0.05) {
      const x = Math.round((rect[0] + fx * rect[2]) * scale.x + scale.left);
      const y = Math.round((rect[1] + fy * rect[3]) * scale.y + scale.top);
      ++count;
      if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
      const i = (y * shot.width + x) * 4;
      const colour = hsv([0, 1, 2].map((c) => shot.pixels[i + c] / 255));
      seen.push(colour);
      if (isButtonColour(colour, face)) ++hits;
    }
  }
  const median = (key) => seen.map((c) => c[key]).sort((a, b) => a - b)[seen.length >> 1] ?? NaN;
  return { hits, count, hue: median('hue'), saturation: median('saturation'),
           value: median('value') };
}

// Canvas pixels to the screenshot's device pixels.
async function screenScale(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect(), ratio = window.devicePixelRatio;
    return { x: box.width * ratio / canvas.width, y: box.height * ratio / canvas.height,
             left: box.left * ratio, top: box.top * ratio, css: [canvas.width, canvas.height],
             ratio };
  });
}

const rectText = (r) => `[${r.map((v) => Math.round(v)).join(',')}]`;

// Waits for the won panel to come in and keep still, then checks that it covers the screen,
// that the button's rectangle is on it and takes a tap, and that the pixels there are the
// button's. A failure keeps a screenshot and says what the hook said.
async function checkWonPanel(page, win, face) {
  let still = 0, last = '', s;
  for (const until = Date.now() + 30000; still < 6; await sleep(100)) {
    s = await state(page);
    const where = JSON.stringify([s.wonPanel, s.nextRect, s.next]);
    // Until the entrance's delay is over, the panel is up at a scale of nothing.
    const grown = s.nextRect && s.nextRect[2] >= 1 && s.nextRect[3] >= 1;
    still = s.wonPanel && grown && where === last ? still + 1 : 0;
    last = where;
    if (Date.now() > until) break;
  }
  const shotFile = path.join(os.tmpdir(), `vellmark-web-win-${win}.png`);
  const fail = async (why) => {
    await grab(page, shotFile);
    throw new Error(`win ${win}: ${why}; the hook said ${JSON.stringify(s)}; ` +
                    `screenshot ${shotFile}`);
  };
  if (still < 6) {
    await fail(!s.wonPanel ? 'no won panel 30 s after the win'
               : !s.nextRect ? 'the won panel is up without its next-level button'
               : 'the won panel never kept still');
  }
  const [w, h] = s.canvas, rect = s.nextRect, panel = s.wonPanel;
  if (!near(panel, [0, 0]) || !near(panel.slice(2), [w, h]))
    await fail(`the won panel is at ${rectText(panel)}, not over the ${w}x${h} screen`);
  if (rect[0] < 0 || rect[1] < 0 || rect[0] + rect[2] > w || rect[1] + rect[3] > h)
    await fail(`the button's rectangle ${rectText(rect)} is not all on the ${w}x${h} screen`);
  // The button takes taps once the coins have landed.
  const centre = [rect[0] + rect[2] / 2, rect[1] + rect[3] / 2];
  s = (await waitFor(page, 'the button to take taps', (t) => t.next, 10, false)) ||
      (await state(page));
  if (!s.next || !near(s.next, centre) || !near(s.nextRect, rect))
    await fail('a tap at the button\'s centre would not reach it');
  const keep = option('--won-shots');
  const shot = await grab(page, keep && path.join(keep, `won-${win}.png`));
  const found = buttonPixels(shot, rect, await screenScale(page), face);
  const line = `${found.hits}/${found.count} pixels button-coloured ` +
               `(median hue ${found.hue.toFixed(0)}°, saturation ${found.saturation.toFixed(2)}; ` +
               `the button's ${face.hue.toFixed(0)}°, ${face.saturation.toFixed(2)})`;
  if (found.hits < found.count * 0.5)
    await fail(`at the button's rectangle ${rectText(rect)} only ${line}`);
  return { centre, text: `Next Level at ${rectText(rect)}: ${line}` };
}

// Taps the button where it is drawn until the next level loads; a tap while the coins still
// fly may not take, and a player taps again.
async function tapNextLevel(page, cdp, centre) {
  const loaded = (await state(page)).levelsLoaded;
  for (let taps = 1; taps <= 4; ++taps) {
    await touchTap(cdp, await toPage(page, centre));
    const next = await waitFor(page, 'the next level', (s) => s.levelsLoaded > loaded, 4, false);
    if (next) return taps;
  }
  throw new Error('four taps on the next-level button and no next level');
}

// A reload once IndexedDB holds what the game stored: no copy under way for a few frames.
async function reload(page) {
  let idle = 0;
  for (const until = Date.now() + 30000; idle < 4 && Date.now() < until; await sleep(100)) {
    const s = await state(page);
    idle = !s.storageCopying && s.storageCopies > 0 ? idle + 1 : 0;
  }
  if (idle < 4) throw new Error('the save was never copied to IndexedDB');
  await page.reload();
  return waitFor(page, 'the game after the reload', (s) => s.phase === 'playing' && s.freeScrews);
}

// What a later tab shows while the game is open in another: this text, on top of its page.
const kOpenElsewhere =
    'Vellmark is open in another tab. Play there, or close it and reload this page.';

// The later tab's page must show the text, drawn where its box is on screen (the light
// letters on the dark page), and must never have opened or written IndexedDB.
async function checkSecondTab(page, when) {
  const s = await state(page);
  if (s.phase !== 'elsewhere') throw new Error(`${when}: the second tab is ${s.phase}`);
  const shown = await page.evaluate(() => {
    const line = document.getElementById('status'), box = line.getBoundingClientRect();
    const style = getComputedStyle(line);
    return { text: line.textContent, box: [box.left, box.top, box.width, box.height],
             visible: style.visibility === 'visible' && style.display !== 'none' &&
                      Number(style.opacity) > 0,
             view: [innerWidth, innerHeight], ratio: devicePixelRatio };
  });
  if (shown.text !== kOpenElsewhere || !shown.visible)
    throw new Error(`${when}: the second tab shows "${shown.text}"` +
                    (shown.visible ? '' : ', not visibly'));
  const [x, y, w, h] = shown.box;
  if (w < 1 || h < 1 || x < 0 || y < 0 || x + w > shown.view[0] || y + h > shown.view[1])
    throw new Error(`${when}: the second tab's message is at ${rectText(shown.box)}, off its page`);
  const shot = await grab(page);
  let light = 0;
  for (let py = Math.round(y * shown.ratio); py < Math.round((y + h) * shown.ratio); ++py) {
    for (let px = Math.round(x * shown.ratio); px < Math.round((x + w) * shown.ratio); ++px) {
      const i = (py * shot.width + px) * 4;
      if (shot.pixels[i] > 160 && shot.pixels[i + 1] > 140) ++light;
    }
  }
  if (light < 200)
    throw new Error(`${when}: only ${light} light pixels where the second tab's message is`);
  const calls = await storeCalls(page);
  if (calls.opens !== 0 || calls.writes !== 0)
    throw new Error(`${when}: the second tab opened IndexedDB ${calls.opens} time(s) and ` +
                    `wrote it ${calls.writes} time(s)`);
  return light;
}

async function figures(browser, base, level) {
  const { context, page, errors } =
      await open(browser, `${base}/?level=${level}`, pageSize(option('--page')));
  const s = await waitFor(page, `level ${level}`, (s) => s.phase === 'playing' && s.frameStepMs > 0);
  // A second window of frames, on the standing board.
  await sleep(3000);
  const t = await state(page);
  // Then a board in motion, drawn every frame: the page's own frame times while screws are
  // tapped out one after another.
  await page.evaluate(() => {
    window.__frameTimes = [];
    const tick = (at) => { window.__frameTimes.push(at); window.__frameTick = requestAnimationFrame(tick); };
    window.__frameTick = requestAnimationFrame(tick);
  });
  const cdp = await context.newCDPSession(page);
  await playLevel(page, cdp, kMovingScrews);
  const times = await page.evaluate(() => { cancelAnimationFrame(window.__frameTick); return window.__frameTimes; });
  const m = await state(page);
  const intervals = times.slice(1).map((at, i) => at - times[i]).sort((a, b) => a - b);
  const at = (share) => Number(intervals[Math.floor(share * (intervals.length - 1))].toFixed(2));
  console.log(JSON.stringify({ level: t.level, firstFrameMs: s.firstFrameMs,
                               frameStepMs: t.frameStepMs, frameIntervalMs: t.frameIntervalMs,
                               moving: { frames: intervals.length, medianMs: at(0.5), p90Ms: at(0.9),
                                         frameStepMs: m.frameStepMs },
                               canvas: t.canvas, consoleErrors: errors }));
  await context.close();
}

// Screws tapped out while the figures mode times a board in motion.
const kMovingScrews = 6;

// Plays kLevels levels in a row from a new player's start by touch. At each win the won panel
// must be on screen with its button drawn where the hook reports it; the button is tapped
// there. Level 4's won panel is reloaded and the game must resume at level 5, as the win
// stored it; level 5 is reloaded after two screws are out and must start again. So the first
// page shows four won panels in a row, and the last two more.
// Level 3 is played with a second tab of the game open beside the first.
const kLevels = 6, kReloadMidLevel = 5, kReloadWonPanel = 4, kSecondTabLevel = 3;
// Level 2 is played after the daily board, opened at its start.
const kDailyLevel = 2;

// The top bar as a player reads it at a level's start: its label names the level and its gold
// is a whole number in plain digits that grew with every win (a phone once showed "2e+02").
async function checkTopBar(page, level, goldBefore) {
  const s = await waitFor(page, `level ${level}'s top bar`,
                          (s) => s.level === level && s.topBar && s.topBar.level !== null &&
                                 s.topBar.gold !== null, 10);
  if (s.topBar.level !== `Level ${level}`)
    throw new Error(`the top bar reads "${s.topBar.level}" on level ${level}`);
  if (!/^\d+$/.test(s.topBar.gold))
    throw new Error(`the top bar's gold reads "${s.topBar.gold}", not a whole number`);
  const gold = Number(s.topBar.gold);
  if (level > 1 && !(gold > goldBefore))
    throw new Error(`the top bar's gold is ${gold} after the win, as before it (${goldBefore})`);
  return gold;
}

// The player opens the shop, buys the cheapest look the gold covers and closes the shop, each
// tapped where the hook says a tap would press it. The gold left.
async function buyInShop(page, cdp, gold) {
  let s = await waitFor(page, 'the shop button', (s) => s.shop && s.shop.button, 10);
  await touchTap(cdp, await toPage(page, s.shop.button));
  // Open once it has slid in and keeps still: every look the gold covers takes a tap, at the
  // same points for a few polls in a row.
  const affordable = (s) => s.shop.rows.filter((r) => r.state === 'for sale' && r.price <= gold);
  let last = '', still = 0;
  s = await waitFor(page, 'the shop to open and keep still with a tap for every look the gold covers',
                    (s) => {
                      const ready = s.shop.open && affordable(s).length &&
                                    affordable(s).every((r) => r.tap);
                      const where = JSON.stringify(s.shop.rows.map((r) => r.tap));
                      still = ready && where === last ? still + 1 : 0;
                      last = where;
                      return still >= 5;
                    }, 10);
  const look = affordable(s).reduce((a, b) => (b.price < a.price ? b : a));
  for (const row of s.shop.rows.filter((r) => r.state === 'for sale' && r.price > gold))
    if (row.tap) throw new Error(`${row.look} costs ${row.price} and takes a tap with ${gold} gold`);
  await touchTap(cdp, await toPage(page, look.tap));
  s = await waitFor(page, `${look.look} in use`, (s) =>
    s.shop.rows.some((r) => r.look === look.look && r.state === 'in use'), 10);
  if (Number(s.shop.gold) !== gold - look.price)
    throw new Error(`the top bar shows ${s.shop.gold} gold after ${look.look} (${look.price}) ` +
                    `was bought with ${gold}`);
  await touchTap(cdp, await toPage(page, s.shop.close));
  await waitFor(page, 'the shop to close', (s) => !s.shop.open, 10);
  console.log(`shop: bought ${look.look} for ${look.price} gold; ${gold - look.price} left`);
  return gold - look.price;
}

// The player opens the daily board from its top-bar button, where the hook says a tap presses
// it: the panel follows the worker's making, then the board is played in place of the level,
// labelled "Daily". Its win pays the daily reward, and Next Level comes back to `level`. The
// gold after it.
async function playDaily(page, cdp, level, gold, face) {
  let s = await waitFor(page, 'the Daily button', (s) => s.daily && s.daily.button, 10);
  await touchTap(cdp, await toPage(page, s.daily.button));
  s = await waitFor(page, 'the Daily panel', (s) => s.daily.open, 10);
  const caption = s.daily.caption, streak = s.daily.streak;
  s = await waitFor(page, 'the daily board', (s) => s.topBar.level === 'Daily' && !s.daily.open, 300);
  const taps = await playLevel(page, cdp);
  const check = await checkWonPanel(page, 'daily', face);
  await tapNextLevel(page, cdp, check.centre);
  s = await waitFor(page, `level ${level} again`, (s) => s.topBar.level === `Level ${level}` &&
                    !s.finished, 10);
  const after = Number(s.topBar.gold);
  if (after !== gold + 50)
    throw new Error(`the daily win took the gold from ${gold} to ${after}, not by its 50`);
  console.log(`daily: the panel said "${caption}" and "${streak}"; ${taps} screws tapped; ` +
              `won; ${check.text}; back to level ${level} with ${after} gold`);
  return after;
}

async function play(browser, base, screenshot) {
  const face = nextButtonColour();
  const { context, page, cdp, errors } = await open(browser, base);
  let s = await waitFor(page, 'the first level', (s) => s.phase === 'playing');
  if (s.level !== 1) throw new Error(`a new player starts at level ${s.level}, not 1`);
  const scale = await screenScale(page);
  if (scale.css[0] !== s.canvas[0] || scale.css[1] !== s.canvas[1])
    throw new Error(`the game's screen ${s.canvas.join('x')} is not the canvas's ` +
                    `${scale.css.join('x')}`);
  console.log(`first frame at ${s.firstFrameMs.toFixed(0)} ms; canvas ${s.canvas.join('x')} ` +
              `at device pixel ratio ${scale.ratio}`);
  let gold = await checkTopBar(page, 1, 0);
  for (let level = 1; level <= kLevels; ++level) {
    let taps = 0, note = '', secondTab = null;
    if (level === kSecondTabLevel) {
      secondTab = await openPage(context, base, errors);
      await waitFor(secondTab, 'the second tab to find the game open', (t) => t.phase === 'elsewhere');
      await checkSecondTab(secondTab, 'the second tab at its start');
      // The player goes back to the first tab; in the background its frames would be held back.
      await page.bringToFront();
    }
    if (level === kLevels) gold = await buyInShop(page, cdp, gold);
    if (level === kDailyLevel) gold = await playDaily(page, cdp, level, gold, face);
    if (level === kReloadMidLevel) {
      taps += await playLevel(page, cdp, 2);
      const left = (await state(page)).screwsLeft;
      s = await reload(page);
      if (s.level !== level)
        throw new Error(`a reload during level ${level} resumes at level ${s.level}`);
      note = `; reloaded after ${taps} taps with ${left} screws in: level ${level} again, ` +
             `${s.screwsLeft} screws in`;
    }
    taps += await playLevel(page, cdp);
    const check = await checkWonPanel(page, level, face);
    if (secondTab) {
      const light = await checkSecondTab(secondTab, `the second tab after level ${level}'s win`);
      const firstCalls = await storeCalls(page);
      if (firstCalls.writes === 0) throw new Error('the first tab never wrote IndexedDB');
      await secondTab.close();
      note += `; a second tab beside it said it is open elsewhere (${light} light pixels) and ` +
              `never touched IndexedDB (the first wrote it ${firstCalls.writes} times)`;
    }
    let after;
    if (level === kReloadWonPanel) {
      s = await reload(page);
      if (s.level !== level + 1)
        throw new Error(`a reload on level ${level}'s won panel resumes at level ${s.level}, ` +
                        `not ${level + 1}`);
      after = `reloaded on the won panel: resumes at level ${s.level}`;
    } else {
      const nextTaps = await tapNextLevel(page, cdp, check.centre);
      s = await waitFor(page, `level ${level + 1}`, (s) => s.level === level + 1 && !s.finished, 10);
      after = `tapped there (${nextTaps} tap${nextTaps > 1 ? 's' : ''}): level ${s.level}`;
    }
    gold = await checkTopBar(page, level + 1, gold);
    console.log(`level ${level}: ${taps} screws tapped${note}; won; ${check.text}; ${after}; ` +
                `top bar: ${gold} gold`);
  }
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

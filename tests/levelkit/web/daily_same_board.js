// The browser build's daily board against the desktop program's: the web build's vellmark.js
// and .wasm run in --make-daily mode, as a Web Worker runs them (the module's arguments, its
// print, the board read from its FS once "daily done" is printed), for each day of one week,
// and the board's bytes must be the desktop program's for the same date.
//
//   node --no-experimental-fetch daily_same_board.js SITE_DIR VELLMARK
// (with a date and a file after them, it is one such worker: the web build's board to the file)
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const vm = require('vm');

const [site, program, oneDate, oneOut] = process.argv.slice(2);
const week = ['2027-01-04', '2027-01-05', '2027-01-06', '2027-01-07', '2027-01-08',
              '2027-01-09', '2027-01-10'];

// One module instance makes one board, in a node process of its own as in a fresh worker:
// prints its lines to stdout and writes the board to `out`.
function webBoardHere(date, out) {
  globalThis.require = require;
  globalThis.__dirname = site;
  globalThis.__filename = path.join(site, 'vellmark.js');
  globalThis.Module = {
    arguments: ['--make-daily', date, '--out', '/daily.json'],
    locateFile: (file) => path.join(site, file),
    print: (line) => {
      console.log(line);
      if (line === 'daily done /daily.json')
        fs.writeFileSync(out, globalThis.Module.FS.readFile('/daily.json'));
    },
    printErr: (line) => console.error(line),
  };
  vm.runInThisContext(fs.readFileSync(path.join(site, 'vellmark.js'), 'utf8'),
                      {filename: 'vellmark.js'});
}

function webBoard(date, folder) {
  const out = path.join(folder, date + '.web.json');
  const printed = childProcess.execFileSync(
      process.execPath, ['--no-experimental-fetch', __filename, site, program, date, out],
      {stdio: ['ignore', 'pipe', 'inherit']});
  return {lines: printed.toString().split('\n'), text: fs.readFileSync(out)};
}

function desktopBoard(date, folder) {
  const out = path.join(folder, date + '.json');
  childProcess.execFileSync(program, ['--make-daily', date, '--out', out], {stdio: 'pipe'});
  return fs.readFileSync(out);
}

async function main() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vellmark-daily-web-'));
  let failed = 0;
  try {
    for (const date of week) {
      const web = webBoard(date, folder);
      const desktop = desktopBoard(date, folder);
      const progress = web.lines.filter((l) => /^daily progress \d+ \d+$/.test(l)).length;
      const same = web.text.equals(desktop);
      if (!same || progress < 1) ++failed;
      console.log(`${date}: ${web.text.length} bytes, ${progress} tries, ` +
                  (same ? 'the same as the desktop board' : 'DIFFERS from the desktop board'));
    }
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
  process.exit(failed === 0 ? 0 : 1);
}

if (oneDate)
  webBoardHere(oneDate, oneOut);
else
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });

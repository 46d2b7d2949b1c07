// The daily board's Web Worker: a second instance of the game's module, started with
// --make-daily, which draws nothing. Its progress lines go to the page as they come, then the
// board read from its file system, or why it failed.
'use strict';
onmessage = function(event) {
  var out = '/daily.json';
  self.Module = {
    arguments: ['--make-daily', event.data.date, '--out', out],
    print: function(line) {
      if (line.indexOf('daily progress ') === 0) postMessage({progress: line});
      if (line === 'daily done ' + out)
        postMessage({done: self.Module.FS.readFile(out, {encoding: 'utf8'})});
    },
    printErr: function(line) {
      var failed = 'daily failed: ';
      if (line.indexOf(failed) === 0) postMessage({failed: line.slice(failed.length)});
    },
    onAbort: function(what) { postMessage({failed: 'the maker stopped: ' + what}); }
  };
  importScripts('vellmark.js');
};

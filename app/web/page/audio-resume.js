// Browsers start audio suspended until a user gesture. Emscripten's OpenAL resumes on the
// first touchstart, but mobile browsers count only the end of a touch (or a click, a key) as
// a gesture, so each of those resumes it too. A Web Worker (the daily board's) has no page.
if (typeof document !== 'undefined') ['touchend', 'pointerup', 'click', 'keydown'].forEach(function(type) {
  document.addEventListener(type, function() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx && context.audioCtx.state === 'suspended')
        context.audioCtx.resume();
    }
  }, true);
});

// The automation language in the page: window.spinner.command(line) runs one
// line of commands against the running game and resolves with what they
// printed (dump, print, or the error line) once they have run, waits
// included. Commands run one line after another. Nothing happens unless a
// caller (a test, a person at the console) calls it.
(function() {
  var queue = Promise.resolve();
  function run(line) {
    return new Promise(function(resolve) {
      function ready() { return Module.calledRun && Module._spinner_web_command; }
      function start() {
        if (!ready()) return setTimeout(start, 20);
        var text = String(line), size = lengthBytesUTF8(text) + 1, copy = _malloc(size);
        stringToUTF8(text, copy, size);
        var queued = Module._spinner_web_command(copy);
        _free(copy);
        if (!queued) return resolve(UTF8ToString(Module._spinner_web_output()));
        // At least one frame runs before the answer, so that the commands took effect.
        requestAnimationFrame(function wait() {
          if (!Module._spinner_web_idle()) return requestAnimationFrame(wait);
          resolve(UTF8ToString(Module._spinner_web_output()));
        });
      }
      start();
    });
  }
  window.spinner = {
    command: function(line) {
      var answer = queue.then(function() { return run(line); });
      queue = answer;
      return answer;
    }
  };
})();

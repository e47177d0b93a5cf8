// The browser driver's arguments: the page's address names the script
// (driver.html?script=NAME, fetched from beside the page) and, optionally, the
// frame step (&dt=SECONDS). The script runs to its end in one go under the
// virtual clock; the dumps and screenshots it writes stay in the in-memory
// file system, where the test reads them. The exit status is printed as
// "tarnwick-driver: exit N".
(function () {
  var query = new URLSearchParams(window.location.search);
  var name = query.get('script');
  var script = null;
  var args = [];
  if (name) {
    var request = new XMLHttpRequest();
    request.open('GET', name, false);  // before main(): nothing else to wait for
    request.send(null);
    if (request.status === 200) {
      script = request.responseText;
      args = ['--script', '/script.txt'];
    } else {
      console.error('tarnwick-driver: cannot fetch the script ' + name + ' (' + request.status + ')');
    }
  }
  if (query.get('dt')) args = ['--dt', query.get('dt')].concat(args);
  Module.arguments = args;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (script !== null) FS.writeFile('/script.txt', script);
    FS.mkdirTree('/out');
  });
  // main() has returned by postRun; its status is in EXITSTATUS. The runtime
  // stays (no atexit clean-up after the GL context is gone) so the test can
  // read the files.
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () { console.log('tarnwick-driver: exit ' + EXITSTATUS); });
})();

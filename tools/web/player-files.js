// Runs before the program starts: the player's folders (progress and
// settings) live in the browser's storage (IndexedDB), loaded into the
// in-memory file system before main() reads them. The program hands them back
// after each write (Platform::PersistPlayerFiles).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folders = ['/Data/Text', '/home/web_user/.config/tarnwick'];
  folders.forEach(function (folder) {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
  });
  addRunDependency('player-files');
  FS.syncfs(true, function (error) {
    if (error) console.error('tarnwick: cannot load the player files: ' + error);
    removeRunDependency('player-files');
  });
});

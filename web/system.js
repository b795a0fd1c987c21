// Linked into the web build: what the browser's C library lacks or must answer otherwise.
mergeInto(LibraryManager.library, {
  // The game sizes its worker pools by the core count, and each of its threads is a web
  // worker started with the page (PTHREAD_POOL_SIZE): at most four cores are reported,
  // so the page stays quick to start and the pool is never exhausted.
  emscripten_num_logical_cores: function() {
    return Math.max(1, Math.min(4, navigator["hardwareConcurrency"] || 1));
  },
  // A page starts no processes: the desktop opener fails cleanly (ENOSYS).
  posix_spawnp: function() {
    return 52;
  },
});

// The page around the game: the loading bar while the data downloads, the saved data
// folder kept in IndexedDB, the large fonts fetched when a text needs them, and a small
// API for a host site and the browser test.
"use strict";

(function() {
  const DATA = "/data";
  const fill = document.getElementById("loading-fill");
  const loading = document.getElementById("loading");
  const label = document.getElementById("loading-text");

  function showProgress(done, total) {
    const percent = total > 0 ? Math.round(100 * done / total) : 0;
    fill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
  }

  // The data folder: loaded from IndexedDB before the game starts, written back after
  // each of the game's file writes (one copy at a time, one more if writes came meanwhile).
  let syncing = false;
  let again = false;
  function syncData() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function(error) {
      syncing = false;
      if (error) console.warn("saving the data folder failed: " + error);
      window.dispatchEvent(new CustomEvent("atelier-saved"));
      if (again) { again = false; syncData(); }
    });
  }

  function mountData() {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    Module.addRunDependency("data-folder");
    FS.syncfs(true, function(error) {
      if (error) console.warn("the saved data folder could not be read: " + error);
      Module.removeRunDependency("data-folder");
    });
  }

  // The CJK and Korean fonts (about 10 MB) are not in the first download: the game asks
  // for them when a text first needs one, and lays its texts out again once they are in.
  const fontsAsked = new Set();
  let fontFiles = null;  // Fonts/index.json: name -> file
  async function fetchFont(name) {
    if (fontsAsked.has(name)) return;
    fontsAsked.add(name);
    try {
      fontFiles = fontFiles || fetch("Fonts/index.json").then((response) => response.json());
      const file = (await fontFiles)[name];
      if (!file) return;  // a font the page does not hold back: none to fetch
      const response = await fetch("Fonts/" + file);
      if (!response.ok) throw new Error(response.status);
      FS.writeFile("/Resources/Fonts/" + file, new Uint8Array(await response.arrayBuffer()));
      Module.ccall("atelier_fonts_added", null, [], []);
    } catch (error) {
      fontsAsked.delete(name);  // asked again by the next text that needs it
      fontFiles = null;
      console.warn("fetching the font " + name + " failed: " + error);
    }
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: ["--resources", "/Resources", "--data-dir", DATA],
    preRun: [mountData],
    print: function(text) { console.log(text); },
    // The game logs every level to stderr as "[level] text"; its errors stay errors here.
    printErr: function(text) {
      if (text.startsWith("[error]")) console.error(text);
      else if (text.startsWith("[warning]")) console.warn(text);
      else console.log(text);
    },
    // "Downloading data... (12/34)" while the packaged resources arrive.
    setStatus: function(text) {
      const match = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (match) showProgress(Number(match[1]), Number(match[2]));
      label.textContent = text.replace(/\s*\(.*\)$/, "");
    },
    onRuntimeInitialized: function() {
      showProgress(1, 1);
      loading.classList.add("done");
      window.atelier.startedAt = performance.now();
    },
    atelierSyncData: syncData,
    atelierFetchFont: fetchFont,
  };

  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState === "hidden" && window.FS) syncData();
  });
  // The phone's back gesture is the game's back key: each one is turned into Escape and
  // the page keeps an entry of its own on top of the history for the next one.
  history.pushState({atelier: true}, "");
  window.addEventListener("popstate", function() {
    for (const type of ["keydown", "keyup"]) {
      window.dispatchEvent(new KeyboardEvent(type, {key: "Escape", code: "Escape", bubbles: true}));
    }
    history.pushState({atelier: true}, "");
  });
  // A page that should not scroll or zoom gets no chance to.
  document.addEventListener("gesturestart", function(event) { event.preventDefault(); });

  // The game's drawable pixels from the bottom-left as CSS pixels from the canvas's top-left.
  function cssPoint(x, y) {
    const canvas = Module.canvas;
    const scale = canvas.width / canvas.clientWidth;
    return [x / scale, (canvas.height - y) / scale];
  }

  window.atelier = {
    /** Calls a registered action of a scene object: the host's answers to the game. */
    sendMessage: function(target, component, action, text) {
      return Module.ccall("atelier_send_message", "number", ["string", "string", "string", "string"],
                          [target, component, action, text || ""]) === 1;
    },
    /** [x, y] of an object in CSS pixels from the canvas's top-left, or null. */
    tapPoint: function(path) {
      const point = JSON.parse(Module.ccall("atelier_tap_point", "string", ["string"], [path]));
      return point && cssPoint(point[0], point[1]);
    },
    /** {left, top, right, bottom} of an interface object in CSS pixels from the canvas's
     * top-left, or null. */
    screenRect: function(path) {
      const rect = JSON.parse(Module.ccall("atelier_screen_rect", "string", ["string"], [path]));
      if (!rect) return null;
      const [left, bottom] = cssPoint(rect[0], rect[1]);
      const [right, top] = cssPoint(rect[2], rect[3]);
      return {left, top, right, bottom};
    },
    /** True while the data folder is being copied to IndexedDB. */
    savingData: function() { return syncing; },
    /** The game state as the desktop harness dumps it. */
    state: function() {
      return JSON.parse(Module.ccall("atelier_state", "string", [], []));
    },
  };
})();

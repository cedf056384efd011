// The page around the game: it checks the browser can run it, shows the download's progress,
// keeps the player's files in IndexedDB, fetches the music once the title shows, and says
// clearly what went wrong when something does.
(function () {
  'use strict';

  // Where the game keeps the player's files ($HOME/.local/share/cupid-intern).
  const PLAYER_DIR = '/home/web_user/.local/share/cupid-intern';
  const TEXT = {
    loading: '正在载入…',
    starting: '正在准备小镇…',
    noWasm: '这个浏览器不支持 WebAssembly，无法运行《实习丘比特》。请换用新版的 Chrome、Edge、Firefox 或 Safari 打开本页。',
    failedDownload: '游戏文件没能下载完整。请检查网络后刷新页面重试。',
    crashed: '游戏遇到了意外的问题，需要刷新页面。已保存的进度不会丢失。',
    noStorage: '这个浏览器窗口不允许保存数据（例如无痕模式）：可以照常游戏，但关闭页面后进度不会保留。',
  };
  const NOTICE_SECONDS = 7;

  const loader = document.getElementById('loader');
  const fill = document.getElementById('loader-fill');
  const statusLine = document.getElementById('loader-status');
  const canvas = document.getElementById('canvas');

  // Replaces the page with a message (the game cannot go on).
  function showProblem(text) {
    document.getElementById('problem-message').textContent = text;
    document.getElementById('problem').hidden = false;
    loader.hidden = true;
    canvas.style.visibility = 'hidden';
  }

  // A line over the game that fades by itself.
  function showNotice(text) {
    const notice = document.getElementById('notice');
    notice.textContent = text;
    notice.hidden = false;
    notice.style.opacity = '1';
    setTimeout(() => { notice.style.opacity = '0'; }, NOTICE_SECONDS * 1000);
    setTimeout(() => { notice.hidden = true; }, NOTICE_SECONDS * 1000 + 700);
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showProblem(TEXT.noWasm);
    return;
  }

  // --- progress: the program and the data package, by bytes -------------------------------
  const parts = { wasm: { loaded: 0, total: 0 }, data: { loaded: 0, total: 0 } };
  let started = false;
  function showProgress() {
    if (started) return;
    const loaded = parts.wasm.loaded + parts.data.loaded;
    const total = parts.wasm.total + parts.data.total;
    const percent = total > 0 ? Math.min(100, Math.floor((loaded * 100) / total)) : 0;
    fill.style.width = percent + '%';
    loader.setAttribute('aria-valuenow', String(percent));
    statusLine.textContent = percent >= 100 ? TEXT.starting : TEXT.loading + ' ' + percent + '%';
  }

  // The program's bytes, counted as they arrive.
  async function fetchWithProgress(url, part) {
    const response = await fetch(url);
    if (!response.ok || !response.body) throw new Error(url + ': ' + response.status);
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      part.loaded += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(part.loaded);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  // --- the player's files ------------------------------------------------------------------
  let storageWorks = true;
  let syncing = false;
  let syncAgain = false;
  const syncWaiters = [];

  function storageLost() {
    if (!storageWorks) return;
    storageWorks = false;
    showNotice(TEXT.noStorage);
  }

  function indexedDbOffered() {
    try {
      return typeof indexedDB !== 'undefined' && indexedDB !== null;
    } catch (e) {
      return false;
    }
  }

  // Copies the player's files to IndexedDB; calls while one copy runs make one more after it.
  function persistPlayerFiles() {
    if (!storageWorks) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) storageLost();
      if (syncAgain) {
        syncAgain = false;
        persistPlayerFiles();
      } else {
        while (syncWaiters.length > 0) syncWaiters.shift()();
      }
    });
  }

  // Mounts the player's folder on IndexedDB and reads it back before the game starts.
  function mountPlayerFiles() {
    const FS = Module.FS;
    FS.mkdirTree(PLAYER_DIR);
    if (!indexedDbOffered()) {
      storageLost();
      return;
    }
    try {
      FS.mount(FS.filesystems.IDBFS, {}, PLAYER_DIR);
    } catch (e) {
      storageLost();
      return;
    }
    Module.addRunDependency('player-files');
    FS.syncfs(true, (error) => {
      if (error) storageLost();
      Module.removeRunDependency('player-files');
    });
  }

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && started) persistPlayerFiles();
  });
  window.addEventListener('pagehide', () => { if (started) persistPlayerFiles(); });

  // --- music, after the title --------------------------------------------------------------
  let musicRequested = false;
  let musicArrived = false;
  function fetchMusic() {
    if (musicRequested) return;
    musicRequested = true;
    addScript('cupid-music.js');
  }

  function addScript(src) {
    const script = document.createElement('script');
    script.src = src;
    script.async = false;
    script.onerror = () => { if (!started) showProblem(TEXT.failedDownload); };
    document.body.appendChild(script);
  }

  // --- the module ----------------------------------------------------------------------------
  const Module = {
    canvas,
    preRun: [mountPlayerFiles],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // emcc's data packages report "Downloading data... (loaded/total)".
    setStatus: (text) => {
      const m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (m && !musicRequested) {
        parts.data.loaded = Number(m[1]);
        parts.data.total = Number(m[2]);
        showProgress();
      }
    },
    // The music package's files are in place once its dependency is gone.
    monitorRunDependencies: (left) => {
      if (musicRequested && !musicArrived && left === 0 && Module.calledRun) {
        musicArrived = true;
        Module._cupid_music_arrived();
      }
    },
    instantiateWasm: (imports, receive) => {
      fetchWithProgress('cupid-intern.wasm', parts.wasm)
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module))
        .catch((error) => {
          console.error(error);
          showProblem(TEXT.failedDownload);
        });
      return {};
    },
    // The first call of the main loop comes after the title's first frame.
    preMainLoop: () => {
      if (started) return;
      started = true;
      Module.firstFrameAt = performance.now();
      loader.hidden = true;
      canvas.focus();
      fetchMusic();
    },
    onAbort: () => showProblem(TEXT.crashed),
    persistPlayerFiles,
    // Resolves once every change so far is in IndexedDB (for tests and a clean reload).
    playerFilesSaved: () => new Promise((resolve) => {
      if (!syncing) resolve(); else syncWaiters.push(resolve);
    }),
    storageWorks: () => storageWorks,
  };
  window.Module = Module;

  window.addEventListener('error', (event) => {
    if (!started && event.target && event.target.tagName === 'SCRIPT') showProblem(TEXT.failedDownload);
  }, true);

  // The sizes, so that the bar can count bytes; then the data package and the program.
  fetch('cupid-sizes.json')
    .then((response) => (response.ok ? response.json() : {}))
    .catch(() => ({}))
    .then((sizes) => {
      parts.wasm.total = sizes.wasm || 0;
      parts.data.total = sizes.data || 0;
      showProgress();
      addScript('cupid-data.js');
      addScript('cupid-intern.js');
    });
})();
